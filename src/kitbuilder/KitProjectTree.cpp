/*
 * Turns a kit into a value tree and back, the form used for saving and for the snapshots that
 * restore takes. Each sound stores its lane as a session of one lane and one bar, so the session
 * reader and writer do that work. The raw file names are the source for the layers: saving derives
 * the layer switches from them, and loading rebuilds paths and switches through bindRawFiles.
 * Reading fills a separate project and hands it over only at the end, after columns and sounds
 * have been matched up.
 */
#include "core/CoverFields.h"
#include "core/OutsideNames.h"
#include "core/SessionReader.h"
#include "core/SessionValues.h"
#include "core/SessionState.h"
#include "core/SessionWriter.h"
#include "core/XmlText.h"
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/KitProject.h"

namespace dusker::kit
{
namespace
{
const juce::Identifier builtKitTag { "BUILT_KIT" }, categoryTag { "CATEGORY" }, soundTag { "SOUND" };
constexpr const char* builtPrefix = "user.built.";

juce::ValueTree sessionOfLane (const Lane& lane)
{
    SessionState session;
    // The session must hold this lane alone, because the reader takes the first lane it finds.
    session.pattern.lanes.clear();
    session.pattern.lanes.push_back (lane);
    session.pattern.bars = 1;
    return writeSession (session);
}

SoundKind kindFromText (const juce::String& text)
{
    SoundKind kind = SoundKind::perc;
    // Set again on failure, so the result doesn't depend on what the lookup left in kind.
    if (! soundKindFromId (text, kind))
        kind = SoundKind::perc;
    return kind;
}

juce::uint32 colourFromText (const juce::var& value)
{
    const auto text = value.toString();
    // The text is hexadecimal ARGB, such as "ffe2553d". It is read as 64 bits because values with
    // full alpha exceed a signed 32-bit int. Empty text gives the colour of the default PERCS
    // column.
    return (juce::uint32) (text.isEmpty() ? 0xff9d7854 : text.getHexValue64());
}
} // namespace

std::unique_ptr<juce::XmlElement> readKitXml (const juce::File& file)
{
    return readXmlFile (file, maxKitXmlBytes);
}

juce::ValueTree BuiltSound::toValueTree() const
{
    juce::ValueTree tree (soundTag);
    tree.setProperty ("id", id, nullptr);
    tree.setProperty ("name", name, nullptr);
    tree.setProperty ("category", category, nullptr);
    if (asIs)
        tree.setProperty ("asIs", true, nullptr);
    // Without a look its amount and slots aren't saved, and reading brings back 0.7 and 0.
    if (look >= 0)
    {
        tree.setProperty ("look", look, nullptr);
        tree.setProperty ("lookAmount", lookAmount, nullptr);
        // The cast keeps all 32 bits and the reader reverses it: 0x80000000 is stored as
        // -2147483648 and comes back unchanged.
        tree.setProperty ("lookSlots", (int) lookSlots, nullptr);
    }
    for (int i = 0; i < 3; ++i)
    {
        if (raw[(size_t) i].isNotEmpty())
            tree.setProperty ("raw" + juce::String (i), raw[(size_t) i], nullptr);
        if (label[(size_t) i].isNotEmpty())
            tree.setProperty ("label" + juce::String (i), label[(size_t) i], nullptr);
    }
    // Works on a copy, since saving must not change the sound. Slot 0 is the main sample, so
    // raw[1] and raw[2] switch layers 0 and 1.
    auto copy = lane;
    copy.ns = raw[0].isEmpty();
    copy.layerOn[0] = raw[1].isNotEmpty();
    copy.layerOn[1] = raw[2].isNotEmpty();
    tree.appendChild (sessionOfLane (copy), nullptr);
    return tree;
}

bool BuiltSound::fromValueTree (const juce::ValueTree& tree, BuiltSound& out)
{
    const auto soundId = tree.getProperty ("id").toString();
    // The id is what restore matches sounds by, so a sound without one is refused before out is
    // touched.
    if (soundId.isEmpty())
        return false;
    out.id = soundId;
    out.name = tree.getProperty ("name").toString();
    out.category = tree.getProperty ("category").toString();
    out.asIs = (bool) tree.getProperty ("asIs", false);
    out.look = (int) tree.getProperty ("look", -1);
    out.lookAmount = sessionvalue::readFloat (tree, "lookAmount", 0.7f, 0.0, 1.0);
    out.lookSlots = (std::uint32_t) (int) tree.getProperty ("lookSlots", 0);
    for (int i = 0; i < 3; ++i)
    {
        out.raw[(size_t) i] = tree.getProperty ("raw" + juce::String (i)).toString();
        out.label[(size_t) i] = tree.getProperty ("label" + juce::String (i)).toString();
    }
    // The first child that reads as a session with a lane supplies the lane. If there is none the
    // call fails with out already partly filled, so the caller must discard it.
    for (const auto& child : tree)
    {
        SessionState session;
        if (readSession (child, session) && ! session.pattern.lanes.empty())
        {
            out.lane = session.pattern.lanes.front();
            return true;
        }
    }
    return false;
}

void BuiltSound::bindRawFiles (BuiltSound& sound, const juce::File& kitFolder)
{
    const auto rawFolder = kitFolder.getChildFile ("raw");
    auto& lane = sound.lane;
    for (int i = 0; i < 3; ++i)
    {
        // Names come from a file that may have been shared: only a plain name inside "raw"
        // is followed, anything else is an empty layer.
        auto& name = sound.raw[(size_t) i];
        // Cleared in the sound itself, so the rejected name is also dropped from the next save.
        if (name.isNotEmpty() && ! outside::isPlainFileName (name))
            name = {};
        // A new reference replaces whatever the stored lane held, so its own sample paths aren't
        // followed for these three layers.
        SampleRef ref;
        ref.isExternal = name.isNotEmpty();
        if (ref.isExternal)
            ref.externalPath = outside::fileInside (rawFolder, name).getFullPathName();
        if (i == 0)
        {
            lane.sample = ref;
            lane.ns = name.isEmpty();
            lane.name = sound.name;
        }
        else
        {
            // Slots 1 and 2 map to layers 0 and 1, hence the minus one.
            lane.layerRefs[(size_t) i - 1] = ref;
            lane.layerOn[(size_t) i - 1] = name.isNotEmpty();
            lane.layerNames[(size_t) i - 1] = sound.label[(size_t) i];
        }
    }
}

juce::ValueTree KitProject::toValueTree() const
{
    juce::ValueTree tree (builtKitTag);
    tree.setProperty ("version", 1, nullptr);
    tree.setProperty ("id", id, nullptr);
    tree.setProperty ("name", name, nullptr);
    if (producer.isNotEmpty())
        tree.setProperty ("producer", producer, nullptr);
    if (art.isNotEmpty())
        tree.setProperty ("art", art, nullptr);
    if (coverDesign.isNotEmpty())
        tree.setProperty ("coverDesign", coverDesign, nullptr);
    // A negative hue means none is set; 0 is a real hue and is saved.
    if (coverHue >= 0.0f)
        tree.setProperty ("coverHue", coverHue, nullptr);
    if (coverRoll != 0)
        tree.setProperty ("coverRoll", coverRoll, nullptr);
    tree.setProperty ("takes", takes, nullptr);

    for (const auto& column : categories)
    {
        juce::ValueTree child (categoryTag);
        child.setProperty ("id", column.id, nullptr);
        child.setProperty ("name", column.name, nullptr);
        child.setProperty ("one", column.one, nullptr);
        // Widened from unsigned, so a colour with full alpha stays positive and is written as
        // eight digits, without a run of leading f's.
        child.setProperty ("colour", juce::String::toHexString ((juce::int64) column.colour), nullptr);
        // Kinds numbered above 50 are saved as unknown; 50 itself is still saved as it is.
        const auto plays = (int) column.plays > 50 ? SoundKind::unknown : column.plays;
        child.setProperty ("plays", soundKindId (plays), nullptr);
        if (column.takes)
            child.setProperty ("takes", true, nullptr);
        tree.appendChild (child, nullptr);
    }
    for (const auto& sound : sounds)
        tree.appendChild (sound->toValueTree(), nullptr);
    return tree;
}

bool KitProject::fromValueTree (const juce::ValueTree& tree, KitProject& out, const juce::File& kitFolder)
{
    if (! tree.hasType (builtKitTag))
        return false;
    // out is replaced only at the end, so each early return leaves the caller's project unchanged.
    KitProject read { Empty {} };
    read.id = tree.getProperty ("id").toString();
    // A missing id reads as empty text and fails this test too.
    if (! read.id.startsWith (builtPrefix))
        return false;
    read.name = tree.getProperty ("name", "UNTITLED KIT").toString();
    read.producer = tree.getProperty ("producer").toString();
    // Like a sound's raw names, the picture must be a plain name inside "art".
    read.art = tree.getProperty ("art").toString();
    if (! outside::isPlainFileName (read.art))
        read.art = {};
    const auto cover = readCoverFields (tree);
    read.coverDesign = cover.coverDesign;
    read.coverHue = cover.coverHue;
    read.coverRoll = cover.coverRoll;
    read.takes = (int) tree.getProperty ("takes", 0);

    for (const auto& child : tree)
    {
        if (child.hasType (categoryTag))
        {
            KitCategory column;
            column.id = child.getProperty ("id").toString();
            // Sounds find their column by id, so a column without one is skipped.
            if (column.id.isEmpty())
                continue;
            column.name = child.getProperty ("name").toString();
            // A missing singular is derived from the name, but one stored as empty stays empty,
            // and newSoundName then uses "SOUND".
            column.one = child.hasProperty ("one") ? child.getProperty ("one").toString() : singular (column.name);
            column.colour = colourFromText (child.getProperty ("colour"));
            column.plays = kindFromText (child.getProperty ("plays").toString());
            // Either the flag or the reserved id marks a recordings column.
            column.takes = (bool) child.getProperty ("takes", false) || column.id == takesId;
            read.categories.push_back (column);
        }
        else if (child.hasType (soundTag))
        {
            auto sound = std::make_unique<BuiltSound>();
            // A sound that can't be read is left out, and the rest of the kit still loads.
            if (BuiltSound::fromValueTree (child, *sound))
            {
                BuiltSound::bindRawFiles (*sound, kitFolder);
                read.sounds.push_back (std::move (sound));
            }
        }
    }

    // Runs before the sounds are matched, so that takesId names a real column when it is needed as
    // the last resort.
    read.ensureRecordings();
    juce::String fallback;
    for (const auto& column : read.categories)
        if (! column.takes)
        {
            fallback = column.id;
            break;
        }
    // Waits until all children are read, so a sound may come before its column in the tree. With
    // columns takes, kicks and snares, a sound naming an unknown column lands in kicks; with takes
    // alone, it lands there.
    for (auto& sound : read.sounds)
        if (read.findCategory (sound->category) == nullptr)
            sound->category = fallback.isNotEmpty() ? fallback : juce::String (takesId);

    out = std::move (read);
    return true;
}
} // namespace dusker::kit
