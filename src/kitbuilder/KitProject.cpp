/*
 * Holds the kit's columns and sounds, and makes, names, finds, removes and restores them. A sound
 * belongs to its column by id only, so removing a column must remove its sounds as well. makeSound
 * takes the kind and colour from the column and the name from newSoundName. Sounds live in their
 * own heap objects and keep their addresses as the list changes, while columns are stored by value
 * and move when their list grows. restore reads a snapshot into a second project before replacing
 * this one.
 */
#include "kitbuilder/KitProject.h"
#include "core/OutsideNames.h"
#include "core/InsertedModules.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "kitbuilder/KitNaming.h"

namespace dusker::kit
{
namespace
{
constexpr std::uint32_t addedColours[] = { 0xffe08a4a, 0xff6bb589, 0xff81d3fd, 0xffd94673, 0xffe2d284 };

bool isDefaultId (const juce::String& id)
{
    for (const auto& column : defaultCategories())
        if (column.id == id)
            return true;
    return false;
}

bool sameName (const juce::String& stored, const juce::String& candidate)
{
    // Only the stored name is trimmed here, so " Kick 01 " blocks the candidate "KICK 01".
    return stored.trim().equalsIgnoreCase (candidate);
}
} // namespace

const std::vector<KitCategory>& defaultCategories()
{
    static const std::vector<KitCategory> columns {
        { "kicks", "KICKS", "KICK", 0xffe2553d, SoundKind::kick, false },
        { "snares", "SNARES", "SNARE", 0xff3fb6a4, SoundKind::snare, false },
        { "claps", "CLAPS", "CLAP", 0xff5a9bc7, SoundKind::clap, false },
        { "hats", "HI-HATS", "HAT", 0xffe0aa3c, SoundKind::closedHat, false },
        { "open", "OPEN HATS", "OPEN HAT", 0xff8fa347, SoundKind::openHat, false },
        { "percs", "PERCS", "PERC", 0xff9d7854, SoundKind::perc, false },
        { "foley", "FOLEY", "FOLEY", 0xffc46a92, SoundKind::sfx, false },
        { "vox", "VOX", "VOX", 0xffc797fd, SoundKind::vox, false },
        { "ambiance", "AMBIANCE", "AMBIANCE", 0xff8cbbbe, SoundKind::ambiance, false },
    };
    return columns;
}

KitCategory recordingsCategory()
{
    return { takesId, "RECORDINGS", "TAKE", 0xff8c8170, SoundKind::perc, true };
}

BuiltSound::BuiltSound() : id (newHexId()) {}

bool BuiltSound::isBlank() const noexcept
{
    return raw[0].isEmpty() && raw[1].isEmpty() && raw[2].isEmpty();
}

int BuiltSound::rawCount() const noexcept
{
    int n = 0;
    for (const auto& r : raw)
        n += r.isNotEmpty() ? 1 : 0;
    return n;
}

bool BuiltSound::isEdited() const noexcept
{
    // A look of -1 means none, so 0 already counts as an edit.
    if (look >= 0 || insertedModules (lane) != 0 || lane.eq.isShaping())
        return true;
    for (const auto& eq : lane.layerEq)
        if (eq.isShaping())
            return true;
    return lane.saturate > 0.0f || lane.dust > 0.0f || lane.reverb > 0.0f;
}

KitProject::KitProject() : KitProject (Empty {})
{
    // Recordings come first, at index 0, and the defaults follow in their table order.
    categories.push_back (recordingsCategory());
    for (const auto& column : defaultCategories())
        categories.push_back (column);
}

// fromValueTree and peekBuiltKit reject an id without this prefix.
KitProject::KitProject (Empty) : id ("user.built." + newHexId()) {}

BuiltSound* KitProject::findSound (const juce::String& soundId) const
{
    for (const auto& sound : sounds)
        if (sound->id == soundId)
            return sound.get();
    return nullptr;
}

KitCategory* KitProject::findCategory (const juce::String& categoryId)
{
    for (auto& column : categories)
        if (column.id == categoryId)
            return &column;
    return nullptr;
}

const KitCategory* KitProject::findCategory (const juce::String& categoryId) const
{
    // The cast only shares the search; the overload it calls changes nothing.
    return const_cast<KitProject*> (this)->findCategory (categoryId);
}

int KitProject::categoryIndex (const juce::String& categoryId) const
{
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].id == categoryId)
            return (int) i;
    return -1;
}

std::vector<BuiltSound*> KitProject::soundsIn (const juce::String& categoryId) const
{
    std::vector<BuiltSound*> list;
    for (const auto& sound : sounds)
        if (sound->category == categoryId)
            list.push_back (sound.get());
    return list;
}

int KitProject::countIn (const juce::String& categoryId) const
{
    return (int) soundsIn (categoryId).size();
}

juce::String KitProject::newSoundName (const juce::String& categoryId) const
{
    const auto* column = findCategory (categoryId);
    // A missing column or an empty singular gives names built on "SOUND".
    auto base = titleCase (column != nullptr && column->one.isNotEmpty() ? column->one : juce::String ("SOUND"));
    for (int n = 1; n <= 9999; ++n)
    {
        // The lowest free number wins, across all columns and ignoring case: with 01 and 03 taken,
        // the next sound gets 02. After 9999 the bare base is returned, even if it is taken.
        const auto candidate = base + " " + twoDigits (n);
        bool taken = false;
        for (const auto& sound : sounds)
            taken = taken || sound->name.equalsIgnoreCase (candidate);
        if (! taken)
            return candidate;
    }
    return base;
}

juce::String KitProject::uniqueName (const juce::String& wanted, const juce::String& excludeId) const
{
    // The excluded id lets a sound being renamed keep its own name. An empty id excludes none of
    // the sounds made here, since each is given an id.
    return numberedName (wanted, [&] (const juce::String& candidate) {
        for (const auto& sound : sounds)
            if (sound->id != excludeId && sameName (sound->name, candidate))
                return true;
        return false;
    });
}

juce::String KitProject::uniqueCategoryName (const juce::String& wanted, const juce::String& excludeId) const
{
    return numberedName (wanted, [&] (const juce::String& candidate) {
        for (const auto& column : categories)
            if (column.id != excludeId && sameName (column.name, candidate))
                return true;
        return false;
    });
}

juce::String KitProject::nextTakeName()
{
    // The count doesn't drop when a take is removed, so a removed take's number isn't handed out
    // again: with takes at 2, the next is "TAKE 03" even if "TAKE 02" is gone. Only loading or
    // restoring sets it otherwise.
    ++takes;
    return "TAKE " + twoDigits (takes);
}

BuiltSound* KitProject::makeSound (const juce::String& categoryId, int index)
{
    auto sound = std::make_unique<BuiltSound>();
    sound->category = categoryId;
    sound->name = newSoundName (categoryId);
    if (const auto* column = findCategory (categoryId))
    {
        auto& lane = sound->lane;
        // This replaces the whole lane, so the name, colour and flags must be set after it. With
        // an unknown column the sound keeps its default lane.
        lane = makeLane (roleForKind (validSoundKind (column->plays)));
        lane.name = sound->name;
        lane.colour = column->colour;
        lane.hand.on = false;
        lane.ns = true;
        lane.retrig = 0;
    }

    // Taken before the pointer is moved into the list; it stays valid until the sound is removed.
    auto* made = sound.get();
    auto at = sounds.end();
    if (index >= 0)
    {
        int seen = 0;
        // The index counts only this column's sounds, and seen grows only on a match. With kick A,
        // snare B and kick C, index 1 in kicks skips A and B and inserts before C; index 2 finds
        // no place and appends, as a negative index does.
        for (auto it = sounds.begin(); it != sounds.end(); ++it)
            if ((*it)->category == categoryId && seen++ == index)
            {
                at = it;
                break;
            }
    }
    sounds.insert (at, std::move (sound));
    return made;
}

void KitProject::removeSound (const juce::String& soundId)
{
    // Pointers to the removed sound, such as those from findSound, dangle after this.
    sounds.erase (std::remove_if (sounds.begin(), sounds.end(), [&] (const auto& s) { return s->id == soundId; }),
                  sounds.end());
}

std::uint32_t KitProject::nextCategoryColour() const
{
    // Only added columns still present count, and the five colours repeat: with six of them, 6 % 5
    // = 1 picks the second colour.
    int c = 0;
    for (const auto& column : categories)
        if (! column.takes && ! isDefaultId (column.id))
            ++c;
    return addedColours[c % 5];
}

KitCategory* KitProject::addCategory (const juce::String& wanted)
{
    KitCategory column;
    column.id = newHexId();
    column.name = uniqueCategoryName (wanted, {});
    column.one = singular (splitTrailingNumber (column.name));
    column.colour = nextCategoryColour();
    categories.push_back (column);
    // Points into the vector, so the next column added or removed may invalidate it, unlike a
    // BuiltSound pointer.
    return &categories.back();
}

void KitProject::removeCategory (const juce::String& categoryId)
{
    // The recordings column must stay, because loading falls back on it for sounds without a
    // column.
    if (categoryId == takesId)
        return;
    // The column's sounds go with it, so none is left naming a column that doesn't exist.
    sounds.erase (std::remove_if (sounds.begin(), sounds.end(), [&] (const auto& s) { return s->category == categoryId; }),
                  sounds.end());
    categories.erase (std::remove_if (categories.begin(), categories.end(),
                                      [&] (const auto& c) { return c.id == categoryId; }),
                      categories.end());
}

void KitProject::ensureRecordings()
{
    if (auto* column = findCategory (takesId))
    {
        // A column that has the id but not the flag is repaired in place and keeps its name and
        // position.
        column->takes = true;
        return;
    }
    categories.insert (categories.begin(), recordingsCategory());
}

double KitProject::maxSecondsFor (const juce::String& categoryId) const
{
    if (categoryId == takesId)
        return 20.0;
    if (const auto* column = findCategory (categoryId))
        if (column->takes || (soundKindRow (column->plays).flags & kindflag::ambient) != 0)
            return 20.0;
    return 12.0;
}

bool KitProject::restore (const juce::ValueTree& snapshot, const juce::File& kitFolder)
{
    // Read aside first, so a snapshot that can't be read leaves the project as it was.
    KitProject read { Empty {} };
    if (! fromValueTree (snapshot, read, kitFolder))
        return false;

    std::vector<std::unique_ptr<BuiltSound>> reused;
    for (auto& fresh : read.sounds)
    {
        // A sound with a known id gets the snapshot's content moved into its existing object, so
        // pointers to it stay valid. With A and B here and B and C in the snapshot, B keeps its
        // object, C arrives in a new one and A is freed.
        auto old = std::find_if (sounds.begin(), sounds.end(), [&] (const auto& s) { return s->id == fresh->id; });
        if (old != sounds.end())
        {
            auto kept = std::move (*old);
            // Taking the old entry out means a repeated id in the snapshot finds no second match
            // and gets an object of its own.
            sounds.erase (old);
            *kept = std::move (*fresh);
            reused.push_back (std::move (kept));
        }
        else
            reused.push_back (std::move (fresh));
    }
    // The order is the snapshot's, not the one the project had.
    read.sounds = std::move (reused);
    *this = std::move (read);
    return true;
}

juce::File childFile (const juce::File& folder, const juce::String& text)
{
    // An id that cleans to nothing names no folder, not a shared one.
    const auto name = outside::plainFileName (text);
    return name.isEmpty() ? juce::File() : outside::fileInside (folder, name);
}

juce::String rawFileName (const juce::String& name)
{
    const auto stem = outside::plainFileName (name.toLowerCase().replaceCharacter (' ', '-'));
    // The random part lets takes of the same name have separate files.
    return (stem.isNotEmpty() ? stem : juce::String ("take")) + "-" + juce::Uuid().toString().substring (0, 8) + ".wav";
}
} // namespace dusker::kit
