/*
 * Walks each dropped folder into a tree of FolderNode, labels the nodes from the bottom up, then
 * cuts the tree into lists of files that each become one kit. analyzeImport drives the order: scan
 * fills files and totals, classify reads them, and findKits or addKitOrSplit relies on the labels
 * classify left. One ScanBudget is shared by the roots, so a large first folder leaves less for
 * the next. The name tests near the middle decide what a folder is from its words. makeUserKit
 * runs later, once per candidate, and is the step that opens the audio.
 */
#include "kitbuilder/KitFolderAnalysis.h"
#include "core/UsableAudioReader.h"
#include "core/WavFormatCheck.h"
#include "analysis/KindFromNames.h"
#include "core/RoleTables.h"
#include "kitbuilder/KitCovers.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace dusker::kit
{
namespace
{
// maxEntries counts directory entries over a whole import, skipped names and folders included.
// Depth starts at 0 for a dropped folder, so folders up to eight levels below it are walked.
constexpr int maxEntries = 60000, maxDepth = 8, maxKitFiles = 512, maxKits = 256;

// Words that say "a bunch of sounds" without naming a kind. The table is built on the first call
// and kept; entries are lower case, and lookups are exact.
const std::set<juce::String>& collectionWords()
{
    static const std::set<juce::String> words {
        "one", "ones", "shot", "shots", "oneshot", "oneshots", "drum", "drums", "sample", "samples", "sound", "sounds",
        "hit", "hits", "bonus", "extra", "extras", "misc", "miscellaneous", "other", "others", "various", "stem",
        "stems", "wav", "wavs", "aif", "aiff", "audio", "fx", "efx", "sfx", "effect", "effects", "all",
    };
    return words;
}

const std::set<juce::String>& stopWords()
{
    static const std::set<juce::String> words { "the", "and", "n", "of", "a", "an", "with", "for", "by", "to", "in", "on" };
    return words;
}

// Words that may accompany a drum word in a group name. They let a name pass the word check in
// isSoundGroupName but never make a folder a group by themselves.
const std::set<juce::String>& descriptorWords()
{
    static const std::set<juce::String> words {
        "hard", "soft", "punchy", "heavy", "light", "dirty", "clean", "crispy", "crisp", "dusty", "tight", "short",
        "long", "acoustic", "electronic", "electric", "analog", "analogue", "vintage", "processed", "unprocessed",
        "layered", "layer", "layers", "top", "tops", "low", "lows", "high", "highs", "lo", "mid", "mids", "deep", "big",
        "small", "fat", "thin", "wet", "dry", "raw", "live", "real", "classic", "modern", "trap", "lofi", "boom", "bap",
        "dusker", "house", "drill", "phonk", "rage", "jazz", "jazzy", "soul", "funk", "distorted", "dist", "saturated",
        "reverb", "verb", "pitched", "tuned", "main", "alt", "alternative", "single", "multi", "vol", "volume", "pt",
        "part", "parts", "set", "sets", "metal", "stacked", "stack", "dark", "bright", "warm", "cold", "fi", "melodic",
        "melodies", "tonal", "atonal", "chopped", "sliced", "slices", "bpm", "key", "major", "minor", "maj", "min",
    };
    return words;
}

bool isFiller (const juce::String& w)
{
    return w.length() == 1 || w.containsOnly ("0123456789") || stopWords().count (w) != 0;
}

void sortByPath (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}

void collectAll (const FolderNode& node, juce::Array<juce::File>& out)
{
    out.addArray (node.files);
    for (const auto& child : node.children)
        collectAll (child, out);
}

// Sorting comes before the cut, so the 512 files kept are the first by path and the same folder
// gives the same choice each time. With 600 files, 88 are added to leftOut. An empty list makes no
// kit.
void addKitCandidate (const juce::File& folder, juce::Array<juce::File> files, std::vector<KitCandidate>& kits, int& leftOut)
{
    if (files.isEmpty())
        return;
    sortByPath (files);
    if (files.size() > maxKitFiles)
    {
        leftOut += files.size() - maxKitFiles;
        files.removeRange (maxKitFiles, files.size() - maxKitFiles);
    }
    kits.push_back ({ folder, folder.getFileName(), files });
}

std::vector<const FolderNode*> childrenOf (const FolderNode& node)
{
    std::vector<const FolderNode*> parts;
    for (const auto& c : node.children)
        parts.push_back (&c);
    return parts;
}

// One kit of a folder's own files and the files of its parts, while that fits in a kit; a tree
// with more is split by its folders, each part (with the folders below it) a kit of its own
// before the folder's own files. Only a folder holding more files itself leaves sounds out.
void addKitOrSplit (const juce::File& folder, const juce::Array<juce::File>& own,
                    const std::vector<const FolderNode*>& parts, std::vector<KitCandidate>& kits, int& leftOut)
{
    // With 300 own files and parts of 200 and 100 the sum is 600, over 512, so each part goes
    // through this function by itself and the 300 own files follow as a last kit. A part still too
    // big is split again by its children; the recursion ends at a folder without parts.
    juce::Array<juce::File> all (own);
    for (const auto* part : parts)
        collectAll (*part, all);
    if (all.size() <= maxKitFiles || parts.empty())
    {
        addKitCandidate (folder, all, kits, leftOut);
        return;
    }
    for (const auto* part : parts)
        addKitOrSplit (part->folder, part->files, childrenOf (*part), kits, leftOut);
    addKitCandidate (folder, own, kits, leftOut);
}

// Decides where in the tree a kit begins. F is the folder's own files, G its sound group children
// and K its children that look like kits without being groups. A folder is treated either as a
// container whose children are searched, or as one kit with everything below it.
void findKits (const FolderNode& node, std::vector<KitCandidate>& kits, int& leftOut)
{
    if (node.total <= 0)
        return;
    const int F = node.files.size();
    int G = 0, K = 0;
    for (const auto& c : node.children)
    {
        G += c.isSoundGroup ? 1 : 0;
        K += c.looksLikeKit && ! c.isSoundGroup ? 1 : 0;
    }
    // Two kit-like children mean a container; a single one does so only when nothing else lies
    // beside it. With K = 1 and F = 3 the child is folded into this folder's kit instead. In a
    // container, groups and loose files that belong to no child kit are gathered under the
    // container's own name.
    if (K >= 2 || (K == 1 && G == 0 && F == 0))
    {
        std::vector<const FolderNode*> groups;
        for (const auto& c : node.children)
            if (c.isSoundGroup)
                groups.push_back (&c);
            else
                findKits (c, kits, leftOut);
        addKitOrSplit (node.folder, node.files, groups, kits, leftOut);
    }
    else if (F > 0 || G > 0)
        addKitOrSplit (node.folder, node.files, childrenOf (node), kits, leftOut);
    else
        for (const auto& c : node.children)
            findKits (c, kits, leftOut);
}

// Two kits called "Drums" from folders A and B become "Drums (A)" and "Drums (B)". The second pass
// numbers names that still match, so a second "Drums (A)" becomes "Drums (A) 2". Both passes
// ignore case.
void makeNamesUnique (std::vector<KitCandidate>& kits)
{
    std::map<juce::String, int> counts;
    for (const auto& k : kits)
        ++counts[k.name.toLowerCase()];
    for (auto& k : kits)
        if (counts[k.name.toLowerCase()] > 1)
            k.name << " (" << k.folder.getParentDirectory().getFileName() << ")";
    std::map<juce::String, int> seen;
    for (auto& k : kits)
        if (const int n = ++seen[k.name.toLowerCase()]; n > 1)
            k.name << " " << juce::String (n);
}
} // namespace

bool isImportableAudio (const juce::File& file)
{
    return isAudioFile (file) && ! isSkippedName (file);
}

bool hasKitWord (const juce::String& name)
{
    const auto words = analysis::nameWords (name);
    return words.contains ("kit") || words.contains ("kits");
}

// Needs at least one collection word and nothing but fillers beside it: the words "one", "shots"
// and "2" pass, "2" alone does not, and one foreign word fails the name.
bool isCollectionName (const juce::String& name)
{
    const auto words = analysis::nameWords (name);
    if (words.isEmpty())
        return false;
    bool anyCollection = false;
    for (const auto& w : words)
    {
        const bool collection = collectionWords().count (w) != 0;
        anyCollection = anyCollection || collection;
        if (! collection && ! isFiller (w))
            return false;
    }
    return anyCollection;
}

// Tries the "es" ending first, but only if what remains is a drum word; otherwise a plain "s" is
// dropped. "snares" thus becomes "snare" unless "snar" is itself a drum word. Very short words
// come back unchanged.
juce::String singularWord (const juce::String& word)
{
    if (word.length() > 3 && word.endsWith ("es") && analysis::isDrumWord (word.dropLastCharacters (2)))
        return word.dropLastCharacters (2);
    if (word.length() > 2 && word.endsWith ("s"))
        return word.dropLastCharacters (1);
    return word;
}

// The whole name is tried first, then the singular of each word in turn, and the first word with a
// known kind wins. Words that singularWord leaves unchanged are not tried again.
SoundKind kindOfFolderName (const juce::String& name)
{
    const auto kind = analysis::kindFromName ({}, { name }).kind;
    if (kind != SoundKind::unknown)
        return kind;
    for (const auto& w : analysis::nameWords (name))
        if (const auto s = singularWord (w); s != w)
            if (const auto k = analysis::kindFromName (s, {}).kind; k != SoundKind::unknown)
                return k;
    return SoundKind::unknown;
}

// One unknown word is enough to refuse a name, which keeps artist or pack titles from being taken
// for groups. Descriptors and fillers alone do not suffice either: the name must also give a kind
// or be a collection name.
bool isSoundGroupName (const juce::String& name)
{
    const auto words = analysis::nameWords (name);
    if (words.isEmpty() || hasKitWord (name))
        return false;
    for (const auto& w : words)
        if (! (isFiller (w) || collectionWords().count (w) != 0 || descriptorWords().count (w) != 0
               || analysis::isDrumWord (w) || analysis::isDrumWord (singularWord (w))))
            return false;
    return kindOfFolderName (name) != SoundKind::unknown || isCollectionName (name);
}

// A linked folder that leads back to the folder being walked (or above it) would repeat its
// sounds once per level: it is left out.
static bool leadsBackUp (const juce::File& link, const juce::File& here)
{
    // Both paths are resolved through their links before comparing. A path that can't be resolved
    // counts as leading back, so the link is not followed.
    std::error_code error;
    const auto target = std::filesystem::canonical (std::filesystem::u8path (link.getFullPathName().toStdString()), error);
    if (error)
        return true;
    const auto current = std::filesystem::canonical (std::filesystem::u8path (here.getFullPathName().toStdString()), error);
    if (error)
        return true;
    // The closing slash makes the prefix test stop at whole folder names: "/a/kit" is above
    // "/a/kit/sub" but not above "/a/kits".
    const auto t = target.generic_u8string(), c = current.generic_u8string() + "/";
    return c.compare (0, t.size() + 1, t + "/") == 0;
}

// Fills files, children and total for this folder and those below it. Children without audio are
// dropped, so a later test on children never meets an empty one.
void FolderNode::scan (int depth, ScanBudget& budget)
{
    juce::Array<juce::File> subfolders;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
    {
        ++budget.entries;
        // Cancelling and running out of entries both set limited, which also stops the callers up
        // the recursion. Files found so far stay in the node, but its subfolders are no longer
        // entered.
        if ((budget.cancel != nullptr && budget.cancel->load()) || budget.entries > maxEntries)
        {
            budget.limited = true;
            break;
        }
        const auto& file = entry.getFile();
        if (isSkippedName (file))
            continue;
        if (entry.isDirectory())
        {
            if (depth < maxDepth && ! (file.isSymbolicLink() && leadsBackUp (file, folder)))
                subfolders.add (file);
        }
        else if (isAudioFile (file))
            files.add (file);
    }
    sortByPath (files);
    // Natural order puts "Kit 2" before "Kit 10", and children keep this order in the resulting
    // kits.
    std::sort (subfolders.begin(), subfolders.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFileName().compareNatural (b.getFileName(), false) < 0;
    });
    total = files.size();
    for (const auto& sub : subfolders)
    {
        if (budget.limited)
            break;
        FolderNode child;
        child.folder = sub;
        child.scan (depth + 1, budget);
        if (child.total > 0)
        {
            total += child.total;
            children.push_back (std::move (child));
        }
    }
}

// Expects a finished scan. Children are classified first because both flags of a folder depend on
// theirs.
void FolderNode::classify()
{
    if (total <= 0)
        return;
    for (auto& c : children)
        c.classify();
    const auto name = folder.getFileName();
    looksLikeKit = hasKitWord (name);
    for (const auto& c : children)
        looksLikeKit = looksLikeKit || c.isSoundGroup;

    // A collection folder such as "Drums" is a group unless one of its children is a kit in its
    // own right.
    if (! isSoundGroupName (name))
        isSoundGroup = false;
    else if (isCollectionName (name))
    {
        isSoundGroup = true;
        for (const auto& c : children)
            if (c.looksLikeKit && ! c.isSoundGroup)
                isSoundGroup = false;
    }
    else
    {
        // A folder named for a kind stays a group while the kinds of its subfolders share at most
        // one fallback role. Subfolders of unknown kind or of loops have no say. Two different
        // roles mean the folder mixes sounds, so it is not a group.
        std::set<juce::String> families;
        for (const auto& c : children)
        {
            const auto kind = kindOfFolderName (c.folder.getFileName());
            if (kind == SoundKind::unknown || kind == SoundKind::loop)
                continue;
            families.insert (roleId (soundKindRow (kind).fallbackRole));
        }
        isSoundGroup = families.size() <= 1;
    }
}

// Loose files are counted but not imported. The returned scan can be partial: limited tells
// whether a cancel or one of the caps cut it short.
ImportScan analyzeImport (const juce::Array<juce::File>& paths, const std::atomic<bool>* cancel)
{
    ImportScan scan;
    juce::Array<juce::File> roots;
    for (const auto& path : paths)
    {
        if (! path.isDirectory())
        {
            scan.looseFiles += isImportableAudio (path) ? 1 : 0;
            continue;
        }
        if (isSkippedName (path))
            continue;
        // A folder dropped twice, or together with a folder above it, must be walked once, or its
        // sounds would land in two kits. The comparison with roots ignores case.
        bool skip = false;
        for (const auto& root : roots)
            skip = skip || root.getFullPathName().equalsIgnoreCase (path.getFullPathName());
        for (const auto& other : paths)
            skip = skip || (other.isDirectory() && path.isAChildOf (other));
        if (! skip)
            roots.add (path);
    }

    ScanBudget budget;
    budget.cancel = cancel;
    for (const auto& root : roots)
    {
        if ((cancel != nullptr && cancel->load()) || budget.limited)
        {
            scan.limited = true;
            break;
        }
        FolderNode node;
        node.folder = root;
        node.scan (0, budget);
        if (node.total == 0)
        {
            // A scan cut short can't tell an empty folder from one it didn't finish, so the name
            // is reported only after a full walk.
            if (! budget.limited)
                scan.emptyFolders.add (root.getFileName());
            continue;
        }
        node.classify();
        // A dropped folder named for a kind, say "Snares", goes straight to one kit, split only by
        // size. Through findKits its subfolders might have been taken for kits of their own.
        if (node.isSoundGroup && ! isCollectionName (root.getFileName()))
            addKitOrSplit (root, node.files, childrenOf (node), scan.kits, scan.leftOut);
        else
            findKits (node, scan.kits, scan.leftOut);
    }
    // Trimmed before the names are made unique, so no kept kit gets a suffix because of one that
    // was dropped.
    if ((int) scan.kits.size() > maxKits)
    {
        scan.kits.resize ((size_t) maxKits);
        scan.limited = true;
    }
    // The budget may have run out during the last root, after the check at the top of the loop.
    scan.limited = scan.limited || budget.limited;
    makeNamesUnique (scan.kits);
    return scan;
}

// Fills name, folder, source, samples and cover; the id and the other fields are left to the
// caller. After a false result the kit may be partly filled and is not meant to be used.
bool KitCandidate::makeUserKit (UserKit& kit, juce::AudioFormatManager& formats, const std::atomic<bool>* cancel,
                                const juce::File& coverFolder) const
{
    kit.name = name;
    kit.folder = folder.getFullPathName();
    kit.source = "imported";
    for (const auto& file : files)
    {
        if (cancel != nullptr && cancel->load())
            return false;
        if ((int) kit.samples.size() >= maxKitFiles)
            break;
        // The format check runs before a reader is opened. The reader may be null, so the usable
        // test stands ahead of those that dereference it and divide by its sample rate. Sounds
        // over 20 seconds are skipped: at 44100 Hz, 882000 samples still pass and 882001 do not.
        std::unique_ptr<juce::AudioFormatReader> reader (wavFormatIsSafe (file) ? formats.createReaderFor (file) : nullptr);
        if (! isUsableAudioReader (reader.get()) || reader->lengthInSamples <= 0
            || (double) reader->lengthInSamples / reader->sampleRate > 20.0)
            continue;
        UserSample sample;
        sample.id = juce::Uuid().toString();
        sample.name = file.getFileNameWithoutExtension();
        sample.path = file.getFullPathName();
        // Sets neutral values before classifyUserSample runs on the sample, with name and path
        // already in place.
        sample.override = -1;
        sample.kind = sample.kindOverride = SoundKind::unknown;
        sample.conf = 0.0f;
        sample.loop = false;
        sample.kbpm = 0.0;
        sample.heard = 0;
        classifyUserSample (sample);
        kit.samples.push_back (sample);
    }
    if (kit.samples.empty())
        return false;
    // This order respects case, unlike sortByPath: "B.wav" comes before "a.wav" in the same
    // folder.
    std::sort (kit.samples.begin(), kit.samples.end(), [] (const UserSample& a, const UserSample& b) {
        return a.path.compare (b.path) < 0;
    });
    if (coverFolder != juce::File())
    {
        // Set even when no cover turns up, so the kit records that the search took place. An empty
        // coverFolder skips the search and leaves the flag alone.
        kit.coverSought = true;
        if (const auto cover = findKitCover (folder); cover != juce::File())
            if (const auto stored = storeCoverJpeg (cover, coverFolder); stored != juce::File())
                kit.artwork = stored.getFullPathName();
    }
    return true;
}
} // namespace dusker::kit
