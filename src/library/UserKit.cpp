/*
 * Loads user kits from a saved kit file, a value tree or a plain folder of sounds, and saves them
 * again. loadFolder tries the kit file first, which goes through readKitFile, fromValueTree and
 * readSample; failing that, it walks the folder and classifies each sound by its name. The folder
 * argument decides how sample paths are read: with a folder, relative ones are resolved against
 * it, and with an empty one they must be absolute. saveToFolder writes sample paths relative to
 * the folder, so a saved kit can be moved.
 */
#include "library/UserKit.h"
#include "core/UsableAudioReader.h"

#include "analysis/KindDecision.h"
#include "analysis/KindFromNames.h"
#include "core/AudioFileOpening.h"
#include "core/SessionPaths.h"
#include "core/SessionValues.h"
#include "core/CoverFields.h"
#include "core/RoleTables.h"
#include "core/TreeXml.h"
#include "core/XmlText.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <set>
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
namespace sv = sessionvalue;

constexpr double maxFolderSoundSeconds = 20.0;
constexpr int maxFolderKitFolders = 256;

juce::String newHexId()
{
    return juce::Uuid().toDashedString().removeCharacters ("-").toLowerCase();
}

juce::File resolvedPath (const juce::String& path, const juce::File& folder)
{
    return isAbsoluteKitPath (path) ? juce::File (path) : folder.getChildFile (path);
}

bool isKindSet (SoundKind kind) { return kind != SoundKind::unknown; }

juce::String kindName (SoundKind kind) { return soundKindId (kind); }

SoundKind kindNamed (const juce::String& text)
{
    SoundKind kind = SoundKind::unknown;
    soundKindFromId (text, kind);
    return kind;
}

// The role a sound is counted under when a folder is judged as a kit; false when the sound
// is no drum hit (no kind, a weak or loop reading, or a loop chosen by the user).
bool drumRoleOf (const UserSample& s, Role& role)
{
    // The user's kind goes first, then the user's role, then the detected kind if it is no loop
    // and its confidence is at least 0.6. A kick read at 0.55 with no override does not count. On
    // false, role is left untouched.
    SoundKind effective = SoundKind::unknown;
    if (isKindSet (s.kindOverride))
    {
        if (s.kindOverride == SoundKind::loop)
            return false;
        effective = s.kindOverride;
    }
    else if (s.override >= 0 && s.override < roleCount)
        effective = defaultSoundKind ((Role) s.override);
    else if (s.conf >= 0.6f && ! s.loop)
        effective = s.kind;
    if (! isKindSet (effective))
        return false;
    role = roleForKind (effective);
    return true;
}

int savedOverride (const UserSample& s)
{
    // A chosen kind is saved as its fallback role and so goes before the role override; loop and
    // melodic leave that override as it is. A value outside the roles becomes -1, no override.
    int value = s.override;
    if (isKindSet (s.kindOverride) && s.kindOverride != SoundKind::loop && s.kindOverride != SoundKind::melodic)
        value = (int) soundKindRow (s.kindOverride).fallbackRole;
    // Every role 0..13 is kept, so an override of a role past cowbell survives a save.
    return value >= 0 && value < roleCount ? value : -1;
}

bool readSample (const juce::ValueTree& child, const juce::File& folder, const juce::String& kitSource, UserSample& s)
{
    // The constructor has already made an id, which serves as the default for a child without one.
    s.id = sv::readText (child, "id", s.id);
    s.name = sv::readText (child, "name");
    const auto path = sv::readText (child, "path");
    if (s.id.isEmpty() || path.isEmpty())
        return false;
    // Without a folder there is nothing to resolve a relative path against, so such a sample is
    // refused.
    if (folder == juce::File())
    {
        if (! isAbsoluteKitPath (path) || ! isSafeOutsidePath (path))
            return false;
        s.path = path;
    }
    else
    {
        s.path = resolvedPath (path, folder).getFullPathName();
    }

    roleFromId (sv::readText (child, "detected"), s.role);
    s.override = sv::readInt32 (child, "override", -1, -1, 13);
    s.start = sv::readDouble (child, "start", 0.0);
    s.end = sv::readDouble (child, "end", 0.0);
    s.group = sv::readText (child, "group");
    s.kindOverride = kindNamed (sv::readText (child, "kindOverride"));

    SoundKind kind = SoundKind::unknown;
    // A saved kind brings its saved readings with it. Without one, a break kit derives the kind
    // from the role, and other kits classify the name again.
    if (soundKindFromId (sv::readText (child, "kind"), kind))
    {
        s.kind = kind;
        s.conf = sv::readFloat (child, "conf", 0.0f, 0.0, 1.0);
        s.loop = sv::readBool (child, "loop", false);
        s.kbpm = sv::readDouble (child, "kbpm", 0.0);
        s.heard = sv::readInt32 (child, "heard", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        s.decayMs = sv::readFloat (child, "decayMs", 0.0f);
        s.pitchHz = sv::readFloat (child, "pitchHz", 0.0f);
    }
    else if (kitSource == "break")
    {
        // Uses the role read from "detected" above. The fixed confidence lies over the 0.6 that
        // drumRoleOf asks for.
        s.kind = defaultSoundKind (s.role);
        s.conf = 0.85f;
        s.heard = 2;
    }
    else
    {
        // Also overwrites the role just read from "detected".
        classifyUserSample (s);
    }
    return true;
}

// A sound file of a folder kit: openable, with samples, at most 20 s long.
bool isUsableFolderSound (juce::AudioFormatManager& formats, const juce::File& file)
{
    const auto reader = openAudioFile (formats, file);
    // The reader is dereferenced only after isUsableAudioReader has accepted it.
    return isUsableAudioReader (reader.get()) && reader->lengthInSamples > 0
        && (double) reader->lengthInSamples / reader->sampleRate <= maxFolderSoundSeconds;
}

bool readKitFile (const juce::File& folder, UserKit& out)
{
    const auto file = folder.getChildFile ("kit.tolvakit");
    const auto xml = readXmlFile (file, maxKitFileBytes);
    if (xml == nullptr)
        return false;
    auto tree = treexml::read (*xml);

    // Walks backwards because removing a child shifts the indices of those after it.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        // Samples must lie inside the kit's folder; one whose path leads out of it is dropped and
        // the rest of the kit still loads.
        const auto child = tree.getChild (i);
        if (child.hasType ("SAMPLE") && ! resolvedPath (sv::readText (child, "path"), folder).isAChildOf (folder))
            tree.removeChild (i, nullptr);
    }
    const auto artwork = sv::readText (tree, "artwork");
    // Artwork naming a device or a network share, such as \\server or //server, is dropped before
    // the kit is read.
    if (isDevicePath (artwork) || artwork.startsWith ("\\\\") || artwork.startsWith ("//"))
        tree.removeProperty ("artwork", nullptr);

    if (! UserKit::fromValueTree (tree, out, folder))
        return false;
    // The folder the kit was found in replaces the saved one, which is out of date once a kit has
    // been moved.
    out.folder = folder.getFullPathName();
    return true;
}
} // namespace

UserSample::UserSample() : id (newHexId()) {}

// fromValueTree refuses a kit whose id lacks this prefix.
UserKit::UserKit() : id ("user." + newHexId()) {}

bool isAudioFile (const juce::File& file)
{
    static const juce::StringArray extensions { "wav", "wave", "aif", "aiff", "flac", "ogg", "mp3", "m4a", "caf" };
    // The dot is trimmed and case ignored, so KICK.WAV matches "wav".
    return extensions.contains (file.getFileExtension().trimCharactersAtStart ("."), true);
}

bool isDevicePath (const juce::String& text)
{
    return ! isPlainFilePath (text);
}

bool isAbsoluteKitPath (const juce::String& path)
{
    // Windows roots count as absolute on every platform, so C:\kits\a.wav is never joined to a
    // folder as if it were relative.
    return path.startsWithChar ('\\') || (path.length() > 1 && path[1] == ':') || juce::File::isAbsolutePath (path);
}

juce::ValueTree UserKit::toValueTree (const UserKit& kit, const juce::File& folder)
{
    juce::ValueTree t ("USER_KIT");
    t.setProperty ("id", kit.id, nullptr);
    t.setProperty ("name", kit.name, nullptr);
    t.setProperty ("category", kit.category, nullptr);
    t.setProperty ("source", kit.source, nullptr);
    t.setProperty ("folder", kit.folder, nullptr);
    t.setProperty ("break", kit.breakPath, nullptr);
    t.setProperty ("bpm", kit.bpm, nullptr);
    // fromValueTree splits this text at the commas, so a genre name cannot contain one. The
    // optional properties from here on are left out when unset, and reading then falls back to
    // their defaults.
    if (! kit.genres.isEmpty())
        t.setProperty ("genres", kit.genres.joinIntoString (","), nullptr);
    if (kit.artwork.isNotEmpty())
        t.setProperty ("artwork", kit.artwork, nullptr);
    if (kit.coverSought)
        t.setProperty ("coverSought", true, nullptr);
    if (kit.coverDesign.isNotEmpty())
        t.setProperty ("coverDesign", kit.coverDesign, nullptr);
    // 0 is a real hue; a negative value means that none is set.
    if (kit.coverHue >= 0.0f)
        t.setProperty ("coverHue", (double) kit.coverHue, nullptr);
    if (kit.coverRoll != 0)
        t.setProperty ("coverRoll", kit.coverRoll, nullptr);
    if (kit.creator.isNotEmpty())
        t.setProperty ("creator", kit.creator, nullptr);

    for (const auto& s : kit.samples)
    {
        juce::ValueTree c ("SAMPLE");
        c.setProperty ("id", s.id, nullptr);
        c.setProperty ("name", s.name, nullptr);
        const auto path = folder != juce::File() ? juce::File (s.path).getRelativePathFrom (folder) : s.path;
        c.setProperty ("path", path, nullptr);
        // A detected kind goes before the stored role, so the saved role and kind agree.
        c.setProperty ("detected", roleId (isKindSet (s.kind) ? soundKindRow (s.kind).fallbackRole : s.role), nullptr);
        c.setProperty ("override", savedOverride (s), nullptr);
        c.setProperty ("start", s.start, nullptr);
        c.setProperty ("end", s.end, nullptr);
        if (isKindSet (s.kind))
            c.setProperty ("kind", kindName (s.kind), nullptr);
        if (s.conf > 0.0f)
            c.setProperty ("conf", (double) s.conf, nullptr);
        if (s.loop)
            c.setProperty ("loop", true, nullptr);
        if (s.kbpm > 0.0)
            c.setProperty ("kbpm", s.kbpm, nullptr);
        if (isKindSet (s.kindOverride))
            c.setProperty ("kindOverride", kindName (s.kindOverride), nullptr);
        if (s.heard >= 1)
            c.setProperty ("heard", s.heard, nullptr);
        if (s.decayMs > 0.0f)
            c.setProperty ("decayMs", (double) s.decayMs, nullptr);
        if (s.pitchHz > 0.0f)
            c.setProperty ("pitchHz", (double) s.pitchHz, nullptr);
        if (s.group.isNotEmpty())
            c.setProperty ("group", s.group, nullptr);
        t.appendChild (c, nullptr);
    }
    return t;
}

bool UserKit::fromValueTree (const juce::ValueTree& tree, UserKit& out, const juce::File& folder)
{
    if (! tree.hasType ("USER_KIT"))
        return false;
    // Filled apart from out, which stays untouched when the type, id or name is refused.
    UserKit kit;
    kit.id = sv::readText (tree, "id");
    kit.name = sv::readText (tree, "name");
    if (! kit.id.startsWith ("user.") || kit.name.isEmpty())
        return false;

    kit.category = sv::readText (tree, "category");
    kit.source = sv::readText (tree, "source", "imported");
    kit.folder = sv::readText (tree, "folder");
    kit.breakPath = sv::readText (tree, "break");
    kit.bpm = sv::readDouble (tree, "bpm", 0.0);
    juce::StringArray genres;
    genres.addTokens (sv::readText (tree, "genres"), ",", {});
    genres.trim();
    genres.removeEmptyStrings();
    kit.genres = genres;
    kit.artwork = sv::readText (tree, "artwork");
    kit.coverSought = sv::readBool (tree, "coverSought", false);
    const auto cover = readCoverFields (tree);
    kit.coverDesign = cover.coverDesign;
    kit.coverHue = cover.coverHue;
    kit.coverRoll = cover.coverRoll;
    kit.creator = sv::readText (tree, "creator");
    if (folder == juce::File())
    {
        if (isDevicePath (kit.artwork))
            kit.artwork.clear();
        if (isDevicePath (kit.folder))
            kit.folder.clear();
    }

    for (const auto& child : tree)
    {
        // Samples beyond the maximum are left out without failing the kit.
        if (! child.hasType ("SAMPLE") || (int) kit.samples.size() >= maxSamples)
            continue;
        UserSample s;
        // One unreadable sample is skipped and the others are kept.
        if (readSample (child, folder, kit.source, s))
            kit.samples.push_back (std::move (s));
    }
    out = std::move (kit);
    // A kit without samples counts as a failure, though out already holds its other details by
    // then.
    return ! out.samples.empty();
}

bool UserKit::loadFolder (const juce::File& folder, UserKit& out, bool infer)
{
    if (! folder.isDirectory())
        return false;
    // A saved kit is taken as it is; the name test and the folder limits below apply only without
    // one.
    if (readKitFile (folder, out))
        return true;

    // When guessing, a folder named after one kind of sound is taken for a collection of that
    // sound and not for a kit, unless its name contains "kit".
    if (infer && ! folder.getFileName().containsIgnoreCase ("kit")
        && analysis::kindFromName ({}, { folder.getFileName() }).kind != SoundKind::unknown)
        return false;

    UserKit kit;
    kit.name = folder.getFileName();
    kit.folder = folder.getFullPathName();
    kit.source = infer ? "inferred" : "imported";
    const int maxFiles = infer ? 96 : 1024;
    const size_t maxSounds = infer ? 64 : (size_t) maxSamples;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    int visited = 0, folders = 0, drumSounds = 0;
    std::set<int> drumRoles;
    // Links are followed, but never back into a folder already being walked.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, ! infer, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::noCycles))
    {
        if (entry.isDirectory())
        {
            // Exceeding a limit gives up on the whole folder; no shortened kit is returned.
            if (++folders > maxFolderKitFolders)
                return false;
            continue;
        }
        // Counts files of every type and depth, before the audio test, so the limit bounds the
        // walk itself.
        if (++visited > maxFiles)
            return false;
        const auto file = entry.getFile();
        if (! isAudioFile (file))
            continue;
        const auto parent = file.getParentDirectory();
        // An import takes sounds from the folder and one level below: kick.wav and snares/a.wav
        // count, a/b/c.wav does not.
        if (! infer && parent != folder && parent.getParentDirectory() != folder)
            continue;
        // Opens the file, so it comes after the cheaper tests of name and depth.
        if (! isUsableFolderSound (formats, file))
            continue;

        UserSample s;
        s.path = file.getFullPathName();
        s.name = file.getFileNameWithoutExtension();
        classifyUserSample (s);
        Role role;
        if (drumRoleOf (s, role))
        {
            ++drumSounds;
            drumRoles.insert ((int) role);
        }
        kit.samples.push_back (std::move (s));
        if (kit.samples.size() > maxSounds)
            return false;
    }

    const auto count = kit.samples.size();
    if (count == 0)
        return false;
    // A guessed kit needs at least three sounds, half of them drum hits, spread over two or more
    // roles. Of 10 sounds, 5 hits are enough and 4 are not.
    if (infer && (count <= 2 || (size_t) drumSounds * 2 < count || drumRoles.size() < 2))
        return false;
    // Directory order is not fixed, so sorting by path gives the same sample order on each load.
    std::sort (kit.samples.begin(), kit.samples.end(),
               [] (const UserSample& a, const UserSample& b) { return a.path.compare (b.path) < 0; });
    out = std::move (kit);
    return true;
}

bool UserKit::saveToFolder (const UserKit& kit, const juce::File& folder)
{
    // Every source is checked before anything is written, so a missing sound leaves the folder
    // untouched.
    for (const auto& s : kit.samples)
        if (! juce::File (s.path).existsAsFile())
            return false;
    if (! makeFolder (folder))
        return false;

    // Paths are rewritten in a copy; the caller's kit keeps its own.
    UserKit copy = kit;
    copy.folder = folder.getFullPathName();
    for (auto& s : copy.samples)
    {
        const juce::File source (s.path);
        // The id keeps two samples of the same name in separate files.
        const auto target = folder.getChildFile (juce::File::createLegalFileName (s.name + "_" + s.id) + source.getFileExtension());
        // Saving a kit again into its own folder finds sounds already in place, and these are not
        // copied onto themselves.
        if (source != target && ! copyFileReplacing (source, target))
            return false;
        s.path = target.getFullPathName();
    }
    // Written last, so a failed copy leaves no new kit file that names sounds which never arrived.
    const auto xml = toValueTree (copy, folder).createXml();
    return xml != nullptr && replaceFileXml (folder.getChildFile ("kit.tolvakit"), *xml);
}
bool UserKit::carryDetailsTo (UserKit& other) const
{
    auto pathsOf = [] (const UserKit& k)
    {
        juce::StringArray paths;
        for (const auto& s : k.samples)
            paths.add (s.path);
        paths.sort (false);
        return paths;
    };
    // The sorted lists compare equal whatever the sample order. With the same files on both sides
    // nothing is carried over.
    if (pathsOf (*this) == pathsOf (other))
        return false;

    other.id = id;
    other.name = name;
    other.category = category;
    other.source = source;
    other.genres = genres;
    other.coverDesign = coverDesign;
    other.coverHue = coverHue;
    other.coverRoll = coverRoll;
    other.creator = creator;
    other.breakPath = breakPath;
    other.bpm = bpm;
    // The other kit keeps its own artwork when this one has none.
    if (artwork.isNotEmpty())
        other.artwork = artwork;
    other.coverSought = other.coverSought || coverSought;
    // Files in both kits take the whole kept sample, with its id and overrides. If this kit has a
    // and b and the other b and c, b is replaced, c stays as classified and a is not added.
    for (auto& fresh : other.samples)
        for (const auto& kept : samples)
            if (kept.path == fresh.path)
            {
                fresh = kept;
                break;
            }
    return true;
}

void classifyUserSample (UserSample& sample)
{
    // Only a path of this platform names folders that can be read.
    const auto reading = juce::File::isAbsolutePath (sample.path) ? analysis::kindFromFileName (juce::File (sample.path))
                                                                  : analysis::kindFromName (sample.name, {});
    // Only the reading of the name goes into the decision, and heard is reset to 0 below. The
    // user's overrides are left alone, while the detected role is replaced along with the kind.
    const auto d = analysis::decideKind (reading, std::nullopt, std::nullopt, std::nullopt);
    sample.kind = d.kind;
    sample.conf = d.conf;
    sample.loop = d.loop;
    sample.kbpm = d.bpm;
    sample.heard = 0;
    sample.role = soundKindRow (d.kind).fallbackRole;
}
} // namespace dusker
