/*
 * Exports a kit as a zip that holds WAV files in folders, a cover and a pack file. A request is
 * first built from a builder project or a user kit, which settles names, groups, lanes, source
 * files and cover. exportKitFiles then renders all sounds in memory, writes them to a hidden
 * staging folder and zips that to the destination as its last step. FileBuilder runs this on its
 * own thread, one request at a time; a generation counter, raised by each request or cancel, stops
 * the running export and keeps its outcome from being published.
 */
#include "kitbuilder/KitExport.h"
#include "library/JpegFile.h"
#include "core/OutsideNames.h"
#include "core/LaneFactory.h"
#include "core/OwnFolders.h"
#include "core/RoleTables.h"
#include "kitbuilder/KitBuilderService.h"
#include "library/PackFormat.h"
#include "library/PackWriter.h"
#include "kitbuilder/KitCovers.h"
#include <map>
#include <set>
#include "core/FileReplace.h"

namespace dusker::kit
{
namespace
{
constexpr const char* licence = "Royalty free in your own music. No resale or redistribution as sounds; no AI training.";

// firstRole is used for the folder's colour; the samples themselves are matched through
// folderOfRole.
struct RoleFolder
{
    const char* name;
    Role firstRole;
};

// Index order; they are filled in fillOrder.
const RoleFolder roleFolders[] = {
    { "KICKS", Role::kick }, { "SNARES", Role::snare }, { "HATS", Role::closedHat }, { "CYMBALS", Role::ride },
    { "TOMS", Role::tom }, { "SHAKERS", Role::shaker }, { "PERCS", Role::perc }, { "RIMS", Role::rim },
    { "CLAPS", Role::clap }, { "BELLS", Role::cowbell }, { "FX", Role::fx }, { "AMBIANCE", Role::ambiance },
};
// Holds indexes into roleFolders, so claps (8) follow snares and toms (4) come after bells. Each
// index has to appear exactly once: a missing one would leave that folder's samples out of the
// export, a repeated one would export them twice.
constexpr int fillOrder[] = { 0, 1, 8, 2, 3, 6, 7, 5, 9, 4, 10, 11 };

int folderOfRole (Role role)
{
    return std::max (0, roleGroupOf (role)); // a role from outside files with the kicks
}

juce::String keepIdCharacters (const juce::String& text)
{
    return text.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._");
}

// Lane for a sample that is already finished: it starts from the defaults of the kind's role, then
// switches hand off and zeroes level and retrig.
Lane plainLane (SoundKind kind, const juce::String& name)
{
    auto lane = makeLane (roleForKind (validSoundKind (kind)));
    lane.name = name;
    lane.hand.on = false;
    lane.level = 0.0f;
    lane.retrig = 0;
    return lane;
}

juce::String trimmedName (const juce::String& name)
{
    return name.trim().isEmpty() ? juce::String ("Untitled Kit") : name.trim();
}

// The file must exist and lie in the kit's own folder or in one of the allowed ones, compared by
// canonical path. An empty own folder is skipped rather than compared.
bool isAllowedFile (const juce::File& file, const juce::File& ownFolder, const juce::Array<juce::File>& allowed)
{
    if (! file.existsAsFile())
        return false;
    if (ownFolder != juce::File() && isCanonicallyInside (file, ownFolder))
        return true;
    for (const auto& folder : allowed)
        if (isCanonicallyInside (file, folder))
            return true;
    return false;
}

bool writeImage (const juce::Image& image, const juce::File& file, bool jpeg)
{
    if (jpeg)
        return writeJpegFile (image, 0.92f, file);
    FileReplacement replacement (file);
    {
        auto out = replacement.createStream();
        if (out == nullptr || ! juce::PNGImageFormat().writeImageToStream (image, *out))
            return false;
    }
    return replacement.commit();
}
} // namespace

// One lower-case letter from a to z is enough to leave the text untouched. Otherwise "HI-HAT 2"
// becomes "Hi-Hat 2". A digit counts as part of a word, so "808KICK" becomes "808kick".
juce::String titleCaseIfAllCaps (const juce::String& text)
{
    if (text.containsAnyOf ("abcdefghijklmnopqrstuvwxyz"))
        return text;
    juce::String out;
    bool wordStart = true;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        out << juce::String::charToString (wordStart ? juce::CharacterFunctions::toUpperCase (c)
                                                     : juce::CharacterFunctions::toLowerCase (c));
        wordStart = ! juce::CharacterFunctions::isLetterOrDigit (c);
    }
    return out;
}

// Keeps ASCII letters and digits and turns each run of anything else into one underscore, with
// none at either end: "Kick (Deep) 01!" becomes "Kick_Deep_01". Text with nothing to keep becomes
// "Sound", so the result is not empty.
juce::String soundFileName (const juce::String& text)
{
    juce::String out;
    bool lastWasJoin = false;
    const auto titled = titleCaseIfAllCaps (text);
    for (auto p = titled.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 128 && juce::CharacterFunctions::isLetterOrDigit (c))
        {
            out << juce::String::charToString (c);
            lastWasJoin = false;
        }
        else if (out.isNotEmpty() && ! lastWasJoin)
        {
            out << "_";
            lastWasJoin = true;
        }
    }
    while (out.endsWith ("_"))
        out = out.dropLastCharacters (1);
    return out.isEmpty() ? juce::String ("Sound") : out;
}

// Unlike soundFileName this keeps spaces, hyphens and underscores, and drops other characters
// without a replacement. Dots and slashes go too, so the result is a single folder name.
juce::String categoryFolderName (const juce::String& text)
{
    const auto kept = titleCaseIfAllCaps (text)
                          .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_")
                          .trim();
    return kept.isEmpty() ? juce::String ("Sounds") : kept;
}

// The parts are cleaned separately and then joined: kit "DUSTY TAPE" with prefix "LAB" gives
// "Lab_Dusty_Tape". A blank prefix adds no underscore.
juce::String exportBaseName (const juce::String& kitName, const juce::String& prefix)
{
    const auto part = soundFileName (kitName.trim().isEmpty() ? juce::String ("Untitled Kit") : kitName);
    return prefix.trim().isEmpty() ? part : soundFileName (prefix) + "_" + part;
}

juce::String exportName (const juce::String& kitName)
{
    return exportBaseName (kitName, {});
}

// Collects what the export needs from the project. Sounds that can't be exported as they stand,
// the blank ones, are left out, and so is the column of takes.
std::shared_ptr<KitFileRequest> exportRequestFromProject (const KitBuilderService& service, const KitFileOptions& options,
                                                          const juce::File& destination)
{
    const auto& project = service.getProject();
    auto request = std::make_shared<KitFileRequest>();
    request->name = trimmedName (project.name);
    request->creator = options.creator;
    // Keeps what follows the last dot of the project id, so "user.ab12" becomes "built.ab12".
    request->id = "built." + keepIdCharacters (project.id.fromLastOccurrenceOf (".", false, false));
    request->bitDepth = options.bitDepth;
    request->destination = destination;
    const auto rawFolder = service.kitFolder().getChildFile ("raw");

    std::vector<std::uint32_t> colours;
    for (const auto& column : project.categories)
    {
        if (column.takes)
            continue;
        // The colour is noted even if the column turns out to be empty, so the drawn cover shows
        // it while the groups don't.
        colours.push_back (column.colour);
        int count = 0;
        for (const auto* built : project.soundsIn (column.id))
        {
            if (built->isBlank())
                continue;
            KitFileSound sound;
            // This is the index the column's group will get. It holds because the group is
            // appended right after this loop, and only if a sound was added, so empty columns
            // leave no gap in the numbering.
            sound.group = (int) request->groups.size();
            sound.name = built->name;
            sound.id = built->id;
            sound.kind = validSoundKind (column.plays);
            // An as-is sound takes over just its sample settings and NORM from its lane; the rest
            // is a plain lane, so its other lane settings don't reach the export.
            if (built->asIs)
            {
                sound.input.lane = plainLane (sound.kind, built->name);
                sound.input.lane.sample = built->lane.sample;
                // NORMALIZE is how an as-is sound plays and prints: the export renders it too.
                sound.input.lane.norm = built->lane.norm;
            }
            else
                sound.input.lane = built->lane;
            sound.input.asIs = built->asIs;
            sound.input.sampleRate = options.sampleRate;
            sound.input.maxSeconds = (soundKindRow (sound.kind).flags & kindflag::ambient) != 0 ? 20.0 : 12.0;
            // An as-is sound has its audio in layer 0 alone. A stored name that is not a plain
            // file name leaves its layer without a file, which later does not count as a read
            // failure.
            for (size_t i = 0; i < 3; ++i)
                if ((i == 0 || ! built->asIs) && outside::isPlainFileName (built->raw[i]))
                    sound.rawFiles[i] = outside::fileInside (rawFolder, built->raw[i]);
            request->sounds.push_back (std::move (sound));
            ++count;
        }
        if (count > 0)
            request->groups.push_back ({ column.name, column.colour, -1, count });
    }
    // The name must be set before this, as the drawn cover uses it for its title.
    request->setCover (service.artworkFile(), options.coverPainter, colours);
    return request;
}

// Sorts a user kit's samples into the fixed role folders by passing over the whole sample list
// once per folder. Samples whose file is gone are left out and not reported.
std::shared_ptr<KitFileRequest> exportRequestFromUserKit (const UserKit& kit, const KitFileOptions& options,
                                                          const juce::File& destination)
{
    auto request = std::make_shared<KitFileRequest>();
    request->name = trimmedName (kit.name);
    request->creator = options.creator;
    request->bitDepth = options.bitDepth;
    request->destination = destination;
    if (kit.source == "phone")
    {
        // The smallest sample id stands for the kit, so the id does not depend on the order of the
        // samples. It changes only if the smallest id does.
        juce::String smallest;
        for (const auto& s : kit.samples)
            if (smallest.isEmpty() || s.id < smallest)
                smallest = s.id;
        request->id = "phone." + keepIdCharacters (smallest);
    }
    else
        request->id = "kit." + keepIdCharacters (kit.id.startsWith ("user.") ? kit.id.substring (5) : kit.id);

    // juce::File expects an absolute path and would resolve a relative one against the working
    // directory, so paths are tested before a file is made from them.
    const juce::File ownFolder = juce::File::isAbsolutePath (kit.folder) ? juce::File (kit.folder) : juce::File();
    for (int folder : fillOrder)
    {
        int count = 0;
        for (const auto& sample : kit.samples)
        {
            // The user's kind override goes first, then a valid role override, then the sample's
            // own kind, and its stored role last.
            Role role = sample.role;
            if (sample.kindOverride != SoundKind::unknown)
                role = roleForKind (sample.kindOverride);
            else if (isValidRole ((Role) sample.override))
                role = (Role) sample.override;
            else if (sample.kind != SoundKind::unknown)
                role = roleForKind (sample.kind);
            if (folderOfRole (role) != folder)
                continue;
            // A kit's samples may lie wherever they were added from; the export carries them all.
            const juce::File file = juce::File::isAbsolutePath (sample.path) ? juce::File (sample.path) : juce::File();
            if (! file.existsAsFile())
                continue;

            KitFileSound sound;
            sound.group = (int) request->groups.size();
            sound.name = sample.name.isNotEmpty() ? sample.name : file.getFileNameWithoutExtension();
            sound.id = sample.id;
            // Same precedence as for the role above, so folder and kind agree. Loop flag and tempo
            // are carried over only when nothing is overridden, except that an override to loop
            // sets the flag itself.
            if (sample.kindOverride != SoundKind::unknown)
            {
                sound.kind = sample.kindOverride;
                sound.loop = sample.kindOverride == SoundKind::loop;
            }
            else if (isValidRole ((Role) sample.override))
                sound.kind = defaultSoundKind ((Role) sample.override);
            else
            {
                sound.kind = sample.kind;
                sound.loop = sample.loop;
                sound.bpm = sample.kbpm;
            }
            // A kind still unknown is derived from the role that chose the folder.
            if (sound.kind == SoundKind::unknown)
                sound.kind = defaultSoundKind (role);
            sound.input.lane = plainLane (sound.kind, sound.name);
            sound.input.sampleRate = options.sampleRate;
            sound.input.maxSeconds = 20.0;
            sound.rawFiles[0] = file;
            request->sounds.push_back (std::move (sound));
            ++count;
        }
        if (count > 0)
            request->groups.push_back ({ roleFolders[folder].name, roleColour (roleFolders[folder].firstRole), folder, count });
    }
    std::vector<std::uint32_t> colours;
    // These groups all hold at least one sound, so the drawn cover has no tile for an empty
    // folder.
    for (const auto& group : request->groups)
        colours.push_back (group.colour);
    const juce::File art = juce::File::isAbsolutePath (kit.artwork) ? juce::File (kit.artwork) : juce::File();
    request->setCover (isAllowedFile (art, ownFolder, options.allowedFolders) ? art : juce::File(), options.coverPainter,
                       colours);
    return request;
}

// Always leaves a square cover: the given picture if it decodes within 8192 pixels a side,
// otherwise a drawn one. coverIsPicture later selects JPEG for the first and PNG for the second.
void KitFileRequest::setCover (const juce::File& picture, const CoverPainter& painter,
                               const std::vector<std::uint32_t>& colours)
{
    const auto image = picture != juce::File() ? loadBoundedPicture (picture, 8192) : juce::Image();
    if (image.isValid())
    {
        // The shorter side is held between 1000 and 3000: 1600 x 1200 gives 1200, 640 x 480 is
        // enlarged to 1000 and 5000 x 4000 is reduced to 3000. fillDestination then covers the
        // square, and what overhangs on the longer side is cut off.
        const int side = juce::jlimit (1000, 3000, std::min (image.getWidth(), image.getHeight()));
        cover = juce::Image (juce::Image::ARGB, side, side, true);
        juce::Graphics g (cover);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageWithin (image, 0, 0, side, side, juce::RectanglePlacement::fillDestination);
        coverIsPicture = true;
        return;
    }
    cover = drawKitCover (3000, name, painter, colours);
    coverIsPicture = false;
}

// A painter takes over the whole picture, title included. Without one, a grid of nine tiles and a
// title band are drawn.
juce::Image drawKitCover (int s, const juce::String& title, const CoverPainter& painter,
                          const std::vector<std::uint32_t>& colours)
{
    juce::Image image (juce::Image::ARGB, s, s, true);
    juce::Graphics g (image);
    if (painter != nullptr)
    {
        painter (g, { 0, 0, s, s });
        return image;
    }
    g.fillAll (juce::Colour (0xff2a2219));
    // Margins, gaps and tiles fill the side exactly: at 3000 the margin is 240, the gap 75 and a
    // tile 790, and 2 x 240 + 2 x 75 + 3 x 790 is 3000.
    const float m = 0.08f * s, gap = 0.025f * s, t = (s - 2.0f * m - 2.0f * gap) / 3.0f;
    for (int i = 0; i < 9; ++i)
    {
        // Colours past the ninth are not drawn, and tiles without a colour get a fixed one.
        g.setColour (juce::Colour (i < (int) colours.size() ? colours[(size_t) i] : 0xff5a4a38));
        g.fillRoundedRectangle (m + (float) (i % 3) * (t + gap), m + (float) (i / 3) * (t + gap), t, t, 0.02f * s);
    }
    g.setColour (juce::Colour (0xff2a2219).withAlpha (0.88f));
    g.fillRect (0.0f, 0.7f * s, (float) s, 0.22f * s);
    g.setColour (juce::Colour (0xffefe6cf));
    g.setFont (juce::Font (0.11f * s, juce::Font::bold));
    const auto text = title.trim().isEmpty() ? juce::String ("UNTITLED KIT") : title.trim().toUpperCase();
    // One line, squeezed to no less than 0.6 of its width; a title that is still too long is
    // shortened with an ellipsis.
    g.drawFittedText (text, juce::roundToInt (0.06 * s), juce::roundToInt (0.7 * s), juce::roundToInt (0.88 * s),
                      juce::roundToInt (0.22 * s), juce::Justification::centred, 1, 0.6f);
    return image;
}

// Each entry starts with the folder's own name, so unpacking gives one folder instead of loose
// files. Zip paths use forward slashes, hence the replacement. Level 0 stores the files
// uncompressed.
bool zipFolder (const juce::File& folder, const juce::File& zip)
{
    juce::ZipFile::Builder builder;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        builder.addFile (entry.getFile(), 0,
                         folder.getFileName() + "/"
                             + entry.getFile().getRelativePathFrom (folder).replaceCharacter ('\\', '/'));
    FileReplacement replacement (zip);
    {
        auto out = replacement.createStream();
        // The builder opens the added files only while it writes, so the folder has to stay in
        // place until this returns.
        if (out == nullptr || ! builder.writeToStream (*out, nullptr))
            return false;
    }
    return replacement.commit();
}

// Works in two stages: every sound is read and rendered before anything is written, so an
// unreadable or empty kit ends without touching the disk. After that the staged files are written
// and zipped. The cancel test runs between sounds and files, not inside a render or a write.
KitFileResult exportKitFiles (const KitFileRequest& request, const CancelTest& cancelled, const SoundRenderer& render)
{
    KitFileResult result;
    const auto stop = [&] (const juce::String& message) {
        result.ok = false;
        result.file = juce::File();
        result.message = message;
        return result;
    };
    const auto isCancelled = [&] { return cancelled != nullptr && cancelled(); };

    // One rendered sound, kept because it is written twice: as a WAV file and into the pack.
    struct Entry
    {
        juce::String folder, fileName, name, id;
        Sample sample;
        SoundKind kind;
        bool loop;
        double bpm;
    };
    const auto base = exportName (request.name);
    std::vector<Entry> entries;
    std::map<juce::String, std::set<juce::String>> used;
    std::map<juce::String, juce::String> folderSpelling;
    juce::StringArray unreadable;
    for (const auto& sound : request.sounds)
    {
        if (isCancelled())
            return stop ("STOPPED");
        auto input = sound.input;
        bool readFailed = false;
        // A layer that already holds audio is not read again, and a layer with neither audio nor
        // file is no error.
        for (size_t i = 0; i < 3; ++i)
            if (input.layers[i] == nullptr && sound.rawFiles[i] != juce::File())
            {
                input.layers[i] = readAudioFile (sound.rawFiles[i]);
                readFailed = readFailed || input.layers[i] == nullptr;
            }
        if (readFailed)
        {
            // The loop goes on after a failed read, so the message can name all sounds that
            // couldn't be read.
            unreadable.addIfNotAlreadyThere (sound.name.toUpperCase());
            continue;
        }
        auto sample = render != nullptr ? render (input) : Sample();
        // A sound that renders to nothing is left out without an error, unlike one whose file
        // can't be read.
        if (sample == nullptr)
            continue;
        // A group index out of range gives an empty name, which categoryFolderName turns into
        // "Sounds".
        const auto group = sound.group >= 0 && sound.group < (int) request.groups.size()
                               ? request.groups[(size_t) sound.group].name
                               : juce::String();
        // Names equal but for case share one folder (as they would on a case-blind disk).
        const auto spelled = categoryFolderName (group);
        // emplace keeps the first spelling: after "Hats", a group called "hats" goes into "Hats"
        // as well.
        const auto folder = folderSpelling.emplace (spelled.toLowerCase(), spelled).first->second;
        auto& names = used[folder.toLowerCase()];
        // Names are compared in lower case within their folder, and numbering starts at 2: in a
        // kit called Tape, "Kick" and then "kick" give "Tape_Kick.wav" and "Tape_kick_2.wav".
        const auto stem = base + "_" + soundFileName (sound.name);
        auto candidate = stem;
        for (int n = 2; names.count (candidate.toLowerCase()) != 0; ++n)
            candidate = stem + "_" + juce::String (n);
        names.insert (candidate.toLowerCase());
        entries.push_back ({ folder, candidate + ".wav", sound.name, sound.id, sample, sound.kind, sound.loop, sound.bpm });
    }
    // A kit that would arrive without some of its sounds is no finished export.
    if (! unreadable.isEmpty())
        return stop ("COULDN'T READ " + unreadable.joinIntoString (", "));
    if (entries.empty())
        return stop ("NOTHING TO EXPORT YET");
    result.count = (int) entries.size();

    juce::TemporaryFile staging (juce::String(), juce::TemporaryFile::useHiddenFile);
    const auto kitFolder = outside::childFile (staging.getFile(), request.name, "Kit");
    // Deletes the whole tree, because TemporaryFile's own clean-up does not remove a folder that
    // still has files in it.
    const auto cleanUp = [&] { staging.getFile().deleteRecursively(); };
    if (! makeFolder (kitFolder))
        return stop ("COULDN'T WRITE THERE");

    for (const auto& entry : entries)
    {
        if (isCancelled())
            return cleanUp(), stop ("STOPPED");
        if (! writeWav (*entry.sample, kitFolder.getChildFile (entry.folder).getChildFile (entry.fileName),
                        request.bitDepth, request.creator))
            return cleanUp(), stop ("COULDN'T WRITE " + entry.fileName);
    }
    if (request.cover.isValid()
        && ! writeImage (request.cover, kitFolder.getChildFile (request.coverIsPicture ? "cover.jpg" : "cover.png"),
                         request.coverIsPicture))
        return cleanUp(), stop ("COULDN'T WRITE THE COVER");

    PackWriter pack (request.id, request.name.toUpperCase());
    pack.manifest.version = "1.0";
    pack.manifest.creator = request.creator;
    pack.manifest.released = juce::Time::getCurrentTime().formatted ("%Y-%m-%d");
    pack.manifest.license = licence;
    PackKit row;
    row.id = request.id + ".kit";
    row.name = request.name.toUpperCase();
    row.creator = request.creator;
    // Only opaque colours become swatches, written as six hex digits: 0xff0000ff gives "0000FF",
    // where the padding restores the leading zeros.
    for (const auto& group : request.groups)
        if ((group.colour >> 24) == 0xff)
            row.swatches.add (juce::String::toHexString ((int) (group.colour & 0xffffff)).paddedLeft ('0', 6).toUpperCase());
    for (const auto& entry : entries)
    {
        const auto role = soundKindRow (entry.kind).roleId[0] != 0 ? roleId (roleForKind (entry.kind)) : juce::String();
        // The first sound of each role stands for it in the kit, so the order of the request's
        // sounds decides. Kinds without a role id are not listed here, but their samples are still
        // added below.
        if (role.isNotEmpty() && ! row.samplesByRole.containsKey (role))
            row.samplesByRole.set (role, entry.id);
    }
    pack.addKit (row);
    for (const auto& entry : entries)
    {
        if (isCancelled())
            return cleanUp(), stop ("STOPPED");
        const auto role = soundKindRow (entry.kind).roleId[0] != 0 ? roleId (roleForKind (entry.kind)) : juce::String();
        if (pack.addSample (entry.id, role, entry.name.toUpperCase(), entry.sample->buffer, entry.sample->sampleRate, 16))
            pack.describeSample (entry.id, soundKindId (entry.kind), 1.0f, entry.loop, entry.bpm, 0.0f, 0.0f);
    }
    if (request.cover.isValid())
    {
        // Covers from setCover are square, so scaling to 1000 x 1000 doesn't distort them. If the
        // PNG can't be encoded, the pack is written without a cover and the export goes on.
        const auto small = request.cover.getWidth() <= 1000
                               ? request.cover
                               : request.cover.rescaled (1000, 1000, juce::Graphics::highResamplingQuality);
        juce::MemoryOutputStream png;
        if (juce::PNGImageFormat().writeImageToStream (small, png))
            pack.setChunk (packformat::coverChunk, png.getMemoryBlock());
    }
    if (! pack.writeTo (kitFolder.getChildFile (base + ".pack")))
        return cleanUp(), stop ("COULDN'T WRITE THE KIT FILE");
    // Last chance to stop: from here on the destination is written and a cancel is no longer
    // looked at.
    if (isCancelled())
        return cleanUp(), stop ("STOPPED");
    if (! makeFolder (request.destination.getParentDirectory()))
        return cleanUp(), stop ("COULDN'T WRITE THERE");
    if (! zipFolder (kitFolder, request.destination))
        return cleanUp(), stop ("COULDN'T WRITE THE ZIP");
    cleanUp();
    result.ok = true;
    result.file = request.destination;
    result.message = {};
    return result;
}

// The thread starts at once and sleeps until a request comes. wake resets itself, so a signal
// given before the thread waits is kept and lets one wait through.
FileBuilder::FileBuilder (SoundRenderer renderer) : juce::Thread ("Tolva kit export"), render (std::move (renderer)), wake (false)
{
    startThread (juce::Thread::Priority::background);
}

FileBuilder::~FileBuilder()
{
    cancelPendingUpdate();
    // The exit flag is set before the signal, so a sleeping thread finds it as soon as it wakes.
    // Without it the thread would see no new job and wait again.
    signalThreadShouldExit();
    ++generation; // the running export stops at its next check
    wake.signal();
    // The export checks for the stop between sounds and files, so it ends soon; it uses this
    // object's renderer, so it is waited for rather than killed.
    if (! waitForThreadToExit (4000))
        waitForThreadToExit (-1);
}

// Replaces a waiting or running request; there is no queue. Job, counter and state change under
// one lock, so the thread can't pair the new job with the old generation.
void FileBuilder::request (std::shared_ptr<KitFileRequest> next)
{
    {
        const juce::ScopedLock sl (lock);
        pending = std::move (next);
        result = juce::File();
        statusText = {};
        ++generation;
        count = 0;
        currentState = working;
    }
    wake.signal();
    triggerAsyncUpdate();
}

void FileBuilder::cancel()
{
    {
        const juce::ScopedLock sl (lock);
        pending = nullptr;
        result = juce::File();
        statusText = {};
        // Makes the running export's cancel test true. The thread needs no signal: it either stops
        // by itself or is already asleep.
        ++generation;
        currentState = idle;
    }
    triggerAsyncUpdate();
}

juce::File FileBuilder::resultFile() const
{
    // The thread replaces this file under the same lock, so the copy is taken while it can't
    // change.
    const juce::ScopedLock sl (lock);
    return result;
}

juce::String FileBuilder::status() const
{
    const juce::ScopedLock sl (lock);
    return statusText;
}

int FileBuilder::soundCount() const
{
    const juce::ScopedLock sl (lock);
    return count;
}

void FileBuilder::run()
{
    while (! threadShouldExit())
    {
        wake.wait (-1);
        if (threadShouldExit())
            return;
        std::shared_ptr<KitFileRequest> job;
        std::uint64_t g;
        {
            const juce::ScopedLock sl (lock);
            // The shared pointer keeps the request alive for this run even if request or cancel
            // replaces pending meanwhile.
            job = pending;
            g = generation.load();
        }
        // Seen when a cancel cleared the job between the signal and this point.
        if (job == nullptr)
            continue;
        // Runs without the lock, so the getters and cancel don't have to wait for an export.
        const auto outcome = exportKitFiles (*job, [&] { return threadShouldExit() || generation.load() != g; }, render);
        {
            const juce::ScopedLock sl (lock);
            // Tested again under the lock, because a request or cancel may have come after the
            // export's last check. Its state must then stay, so this outcome is dropped. A newer
            // request has already signalled wake, and the next wait returns at once.
            if (threadShouldExit() || generation.load() != g)
                continue;
            if (outcome.ok)
                result = outcome.file;
            else
                statusText = outcome.message;
            pending = nullptr;
            count = outcome.count;
            currentState = outcome.ok ? done : failed;
        }
        triggerAsyncUpdate();
    }
}

// Runs on the message thread. Several triggers can merge into one call, so onChange should read
// the current state rather than count calls.
void FileBuilder::handleAsyncUpdate()
{
    if (onChange != nullptr)
        onChange();
}
} // namespace dusker::kit
