/*
 * Recognises a take pack zip and unpacks it into a new folder. openPack first settles everything
 * it can from the zip alone: the names, the manifest, the pack's root and clashing paths. Only
 * then does it make the folder and unpack entry by entry, deleting the folder again when a later
 * step fails. The clash loop and the unpacking loop must skip the same entries, or a file could be
 * written that was not compared. Declared sizes are only claims, so both reading helpers count the
 * bytes that come out.
 */
#include "export/TakePackOpen.h"
#include "core/Utf8Check.h"
#include <set>
#include "core/FileReplace.h"

namespace dusker::takepack
{
namespace
{
const juce::String manifestName (manifestMember);

// The member's name with '/' separators; empty when the zip holds it as ill-formed UTF-8, which
// no text or path work may walk.
juce::String memberName (const juce::ZipFile::ZipEntry& entry)
{
    return utf8::isWellFormed (entry.filename) ? entry.filename.replaceCharacter ('\\', '/') : juce::String();
}

bool namesAreText (const juce::ZipFile& zip)
{
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (! utf8::isWellFormed (zip.getEntry (i)->filename))
            return false;
    return true;
}

bool isManifest (const juce::String& name)
{
    // The slash in front keeps "MyTolva/pack.json" from matching.
    return ! isJunkMember (name) && (name == manifestName || name.endsWith ("/" + manifestName));
}

OpenedPack failed (const juce::String& message, const juce::File& folder = {})
{
    if (folder != juce::File())
        folder.deleteRecursively();
    OpenedPack o;
    o.result = juce::Result::fail (message);
    return o;
}

// Reads the whole entry, refusing more bytes than it declared or than the cap.
bool readEntry (juce::ZipFile& zip, int index, juce::int64 cap, juce::MemoryBlock& out)
{
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
    if (in == nullptr)
        return false;
    const auto declared = zip.getEntry (index)->uncompressedSize;
    // The block is replaced, not added to, and gets its final size when this stream is destroyed
    // on return.
    juce::MemoryOutputStream data (out, false);
    char piece[8192];
    for (;;)
    {
        const int got = in->read (piece, (int) sizeof piece);
        if (got <= 0)
            break;
        data.write (piece, (size_t) got);
        // Tested after each piece, so at most 8192 bytes too many are held before the refusal.
        if ((juce::int64) data.getDataSize() > std::min (cap, declared))
            return false;
    }
    return true;
}

// Copies one entry to the file; the failure's caption, or empty. The streams close before a
// caller deletes the folder.
juce::String unpackEntry (juce::ZipFile& zip, int index, const juce::File& target)
{
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
    FileReplacement replacement (target);
    auto out = replacement.createStream();
    if (in == nullptr || out == nullptr)
        return "COULD NOT OPEN IT HERE";
    const auto declared = zip.getEntry (index)->uncompressedSize;
    char piece[32768];
    juce::int64 written = 0;
    for (;;)
    {
        const int got = in->read (piece, (int) sizeof piece);
        if (got <= 0)
            break;
        written += got;
        // A member that inflates past what it declared (a deflate bomb) is cut off here.
        if (written > declared)
            return "NOT A TAKE PACK";
        if (! out->write (piece, (size_t) got))
            return "COULD NOT OPEN IT HERE";
    }
    out.reset();
    return replacement.commit() ? "" : "COULD NOT OPEN IT HERE";
}
} // namespace

bool looksLikeTakePack (const juce::File& file)
{
    // Looks at the names in the zip's directory alone; a match does not mean that openPack will
    // accept the manifest.
    if (! file.existsAsFile() || ! file.hasFileExtension ("zip"))
        return false;
    juce::ZipFile zip (file);
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (isManifest (memberName (*zip.getEntry (i))))
            return true;
    return false;
}

OpenedPack openPack (const juce::File& file, const juce::File& destinationRoot, juce::int64 byteLimit)
{
    if (! file.existsAsFile())
        return failed ("THE FILE IS GONE");
    juce::ZipFile zip (file);
    const int entries = zip.getNumEntries();
    // A file that is not a readable zip also shows up as zero entries.
    if (entries == 0)
        return failed ("NOT A TAKE PACK");
    if (entries > maxEntries)
        return failed ("TOO BIG TO BE A TAKE PACK");
    if (! namesAreText (zip))
        return failed ("NOT A TAKE PACK");

    int manifestIndex = -1;
    juce::String root;
    for (int i = 0; i < entries; ++i)
    {
        const auto name = memberName (*zip.getEntry (i));
        if (! isManifest (name))
            continue;
        // What stands before the manifest's path is the pack's root: "Night Set/Tolva/pack.json"
        // gives "Night Set/", a bare "Tolva/pack.json" gives an empty root. The shortest root
        // wins, so a pack nested deeper does not take over; at equal length the earlier entry
        // stays.
        const auto candidate = name.dropLastCharacters (manifestName.length());
        if (manifestIndex < 0 || candidate.length() < root.length())
        {
            manifestIndex = i;
            root = candidate;
        }
    }
    if (manifestIndex < 0 || zip.getEntry (manifestIndex)->uncompressedSize > maxManifestBytes)
        return failed ("NOT A TAKE PACK");
    juce::MemoryBlock manifestData;
    if (! readEntry (zip, manifestIndex, maxManifestBytes, manifestData))
        return failed (zip.getEntry (manifestIndex)->uncompressedSize > maxManifestBytes ? "NOT A TAKE PACK"
                                                                                       : "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK");
    OpenedPack opened;
    // UTF-8, or UTF-16 with a byte-order mark.
    const auto manifestText = utf8::decodeText (manifestData.getData(), manifestData.getSize());
    if (! manifestText.has_value() || ! parseManifestText (*manifestText, opened.manifest))
        return failed ("MADE BY A NEWER TOLVA, OR NOT A TAKE PACK");

    // Names the pack would unpack: two that are the same, or the same but for letter case,
    // would land on one file on some systems, so such a zip is refused before anything is made.
    std::set<juce::String> seen;
    for (int i = 0; i < entries; ++i)
    {
        const auto name = memberName (*zip.getEntry (i));
        if (! name.startsWith (root) || isJunkMember (name) || name.endsWithChar ('/'))
            continue;
        // Compared after cleaning, so "a//b.wav" and "A/b.wav" clash too.
        const auto relative = safeMemberPath (name.substring (root.length()));
        if (relative.isNotEmpty() && ! seen.insert (relative.toLowerCase()).second)
            return failed ("NOT A TAKE PACK");
    }

    // A random name gives each opening its own folder, even for the same pack.
    const auto folder = destinationRoot.getChildFile (juce::Uuid().toString());
    if (! makeFolder (folder))
        return failed ("COULD NOT OPEN IT HERE");

    juce::int64 total = 0;
    for (int i = 0; i < entries; ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto name = memberName (*entry);
        if (! name.startsWith (root) || isJunkMember (name) || name.endsWithChar ('/'))
            continue;
        const auto relative = safeMemberPath (name.substring (root.length()));
        // A path that safeMemberPath refused is left out and the rest still unpacks.
        if (relative.isEmpty())
            continue;
        // Added before unpacking, so the limit is tested on declared sizes ahead of the write, and
        // unpackEntry holds the entry to its size. With a limit of 100, entries of 60 and 50 fail
        // at the second, with the total at 110. A negative size would lower the total, so it is
        // refused.
        total += entry->uncompressedSize;
        if (entry->uncompressedSize < 0 || total > byteLimit)
            return failed ("TOO BIG TO BE A TAKE PACK", folder);
        const auto target = memberFile (folder, relative);
        if (! makeFolder (target.getParentDirectory()))
            return failed ("COULD NOT OPEN IT HERE", folder);
        if (const auto problem = unpackEntry (zip, i, target); problem.isNotEmpty())
            return failed (problem, folder);
    }

    // Only the state files are required; a listed audio, MIDI, sound or cover file may be absent,
    // so code using the manifest has to check for it.
    for (const auto& take : opened.manifest.takes)
        if (! memberFile (folder, take.state).existsAsFile())
            return failed ("A TAKE IS MISSING FROM THE PACK", folder);
    // Set only on success; from here on nothing in this function deletes the folder.
    opened.folder = folder;
    return opened;
}
} // namespace dusker::takepack
