/*
 * Bytes pass from a Stream through its buffer to FileReplacement::writeAt and into the temporary
 * file. A failed buffered write sets the owner's failed flag, which the commit reads after a last
 * flush. The whole-file helpers close their stream in an inner scope before they commit, and an
 * early return leaves the clean-up to the destructor. The sweeps recognise leftovers by the name
 * format built here, so the naming and parsing functions must change together.
 */
#include "core/FileReplace.h"
#include "core/platform/DurableFile.h"

namespace dusker
{
namespace
{
constexpr const char* temporaryExtension = ".tolvatmp";

// "." + the target's name (cut, so the whole stays within a name's 255 bytes) + ".".
juce::String temporaryPrefixOf (const juce::File& target) { return "." + target.getFileName().substring (0, 48) + "."; }

// The prefix, the writer's process id, "-", a random number and the extension.
juce::File temporaryBeside (const juce::File& target)
{
    // One generator a thread: writers on several threads at once never race on a shared one.
    thread_local juce::Random random;
    // For "song.wav" and process 1234 the name is ".song.wav.1234-", the random hexadecimal digits
    // and the extension.
    const auto id = juce::String (platform::currentProcessId()) + "-" + juce::String::toHexString (random.nextInt64());
    return target.getSiblingFile (temporaryPrefixOf (target) + id + temporaryExtension);
}

// The writer's process id in a temporary name, or 0.
int writerOf (const juce::String& name)
{
    // Dots in the target's name do no harm, as only the part after the last remaining dot is kept:
    // "1234-9f3c" gives 1234.
    const auto middle = name.upToLastOccurrenceOf (temporaryExtension, false, false).fromLastOccurrenceOf (".", false, false);
    return middle.upToFirstOccurrenceOf ("-", false, false).getIntValue();
}

bool isOlderTemporaryName (const juce::String& name)
{
    // What juce::TemporaryFile names: the target's name without its extension, "_temp" and a
    // random 32-bit number in hexadecimal, then the extension.
    const auto at = name.lastIndexOf ("_temp");
    if (at < 0)
        return false;
    // "_temp" is five characters long. "song_temp1a2b3c4d.wav" yields eight digits and matches,
    // while "my_temp.wav" yields none and does not.
    const auto number = name.substring (at + 5).upToFirstOccurrenceOf (".", false, false);
    return number.length() >= 7 && number.length() <= 8 && number.containsOnly ("0123456789abcdef");
}
} // namespace

// Buffers writes for its owner, which must outlive it because the destructor still writes.
// bufferStart is the file offset of the first buffered byte.
class FileReplacement::Stream final : public juce::OutputStream
{
public:
    explicit Stream (FileReplacement& r) : owner (r) { buffer.reserve (bufferBytes); }
    ~Stream() override
    {
        flush();
        owner.liveStream = nullptr;
    }

    void flush() override
    {
        // flush returns nothing, so the error is kept in the owner, where later writes and the
        // commit find it.
        if (! buffer.empty() && ! owner.writeAt (bufferStart, buffer.data(), buffer.size()))
            owner.failed = true;
        bufferStart += (juce::int64) buffer.size();
        buffer.clear();
    }

    juce::int64 getPosition() override { return bufferStart + (juce::int64) buffer.size(); }

    bool setPosition (juce::int64 position) override
    {
        // The buffered bytes belong at the old offset and must go out before it changes.
        flush();
        bufferStart = position;
        return ! owner.failed;
    }

    bool write (const void* data, size_t size) override
    {
        if (owner.failed)
            return false;
        // With 60000 bytes waiting, another 10000 would pass 65536, so the 60000 are written first
        // and the new ones start an empty buffer.
        if (buffer.size() + size > bufferBytes)
        {
            flush();
            // A block that would fill the buffer goes straight to the file, at the offset the
            // flush has just advanced.
            if (size >= bufferBytes)
            {
                const bool ok = owner.writeAt (bufferStart, data, size);
                owner.failed = owner.failed || ! ok;
                bufferStart += (juce::int64) size;
                return ok;
            }
        }
        auto* bytes = static_cast<const char*> (data);
        buffer.insert (buffer.end(), bytes, bytes + size);
        return true;
    }

private:
    static constexpr size_t bufferBytes = 65536;
    FileReplacement& owner;
    std::vector<char> buffer;
    juce::int64 bufferStart = 0;
};

// An empty or folder target, or a temporary file that can't be opened, leaves file null;
// createStream then gives null and both commits fail.
FileReplacement::FileReplacement (const juce::File& t) : target (t)
{
    if (target == juce::File() || target.isDirectory())
        return;
    temporary = temporaryBeside (target);
    file = std::make_unique<platform::NewFile> (temporary);
    if (! file->isOpen())
        file.reset();
}

FileReplacement::~FileReplacement()
{
    jassert (liveStream == nullptr);
    // Released before the deletion, since Windows can refuse to delete a file that is still open.
    file.reset();
    if (! committed && temporary != juce::File())
        temporary.deleteFile();
}

std::unique_ptr<juce::OutputStream> FileReplacement::createStream()
{
    if (file == nullptr || liveStream != nullptr)
        return nullptr;
    auto stream = std::make_unique<Stream> (*this);
    liveStream = stream.get();
    return stream;
}

bool FileReplacement::writeAt (juce::int64 offset, const void* data, size_t size)
{
    if (file == nullptr || ! file->writeAt (offset, data, size))
        return false;
    // The furthest end reached, not a sum: after 1000 bytes, seeking back to 4 and rewriting 4
    // bytes keeps the length at 1000.
    length = std::max (length, offset + (juce::int64) size);
    return true;
}

bool FileReplacement::completeTemporary()
{
    // A stream still open may hold the last bytes. Its flush comes before the check of failed, so
    // that an error in it stops the commit.
    if (liveStream != nullptr)
        liveStream->flush();
    if (file == nullptr || failed || committed)
        return false;
    // The length on disk tells what a write that claimed success may still have lost.
    const bool complete = file->syncAndClose (length);
    // With file gone, a second commit returns false, even when the first one failed at the rename.
    file.reset();
    return complete;
}

bool FileReplacement::commit()
{
    if (! completeTemporary() || ! platform::renameOver (temporary, target))
        return false;
    // Tells the destructor that the temporary name is no longer its to delete.
    committed = true;
    // The new name is on disk only once the folder is; the content is in place either way.
    platform::syncFolder (target.getParentDirectory());
    return true;
}

ExclusiveWrite FileReplacement::commitAsNew()
{
    if (target.exists())
        return ExclusiveWrite::exists;
    bool exists = false;
    // exists stays false when completing the temporary file fails, because the rename is then
    // never tried; the result is failed. A file that appeared after the check above is reported by
    // the rename.
    if (! completeTemporary() || ! platform::renameNoReplace (temporary, target, exists))
        return exists ? ExclusiveWrite::exists : ExclusiveWrite::failed;
    committed = true;
    platform::syncFolder (target.getParentDirectory());
    return ExclusiveWrite::written;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size)
{
    FileReplacement replacement (target);
    {
        // The inner scope ends the stream, and so flushes it, before the commit. A size of 0 skips
        // the write and gives an empty file.
        auto out = replacement.createStream();
        if (out == nullptr || (size > 0 && ! out->write (data, size)))
            return false;
    }
    return replacement.commit();
}

ExclusiveWrite writeNewFile (const juce::File& file, const void* data, size_t size)
{
    if (file.exists())
        return ExclusiveWrite::exists;
    FileReplacement replacement (file);
    {
        auto out = replacement.createStream();
        if (out == nullptr || (size > 0 && ! out->write (data, size)))
            return ExclusiveWrite::failed;
    }
    return replacement.commitAsNew();
}

bool replaceFileText (const juce::File& target, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the closing null: "abc" takes 4 bytes, of which 3 are written.
    return replaceFileContent (target, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

bool replaceFileXml (const juce::File& target, const juce::XmlElement& xml)
{
    return replaceFileText (target, xml.toString());
}

bool copyFileReplacing (const juce::File& source, const juce::File& target)
{
    return copyFileReplacing (source, target, {});
}

bool copyFileReplacing (const juce::File& source, const juce::File& target, const std::function<bool (juce::int64)>& onChunk)
{
    // Copying a file onto itself has nothing to do, and succeeds only if the file is there.
    if (source == target)
        return source.existsAsFile();
    juce::FileInputStream in (source);
    if (! in.openedOk())
        return false;
    FileReplacement replacement (target);
    {
        auto out = replacement.createStream();
        if (out == nullptr)
            return false;
        const auto expected = in.getTotalLength();
        juce::HeapBlock<char> chunk (65536);
        juce::int64 copied = 0;
        for (;;)
        {
            const auto n = in.read (chunk.get(), 65536);
            if (n <= 0)
                break;
            if (! out->write (chunk.get(), (size_t) n))
                return false;
            copied += n;
            if (onChunk && ! onChunk (n))
                return false;
        }
        // The loop ends alike at the end of the file and on a read error, so the byte count and
        // the stream's status tell them apart. A count other than the length taken at the start
        // fails too.
        if (copied != expected || in.getStatus().failed())
            return false;
    }
    return replacement.commit();
}

bool moveFileReplacing (const juce::File& from, const juce::File& target)
{
    if (! from.existsAsFile() || target.isDirectory())
        return false;
    if (platform::renameOver (from, target))
    {
        platform::syncFolder (target.getParentDirectory());
        return true;
    }
    // Reached when the rename fails, as it does between disks. If only the deletion fails, the
    // result is false although the target already holds the new content.
    return copyFileReplacing (from, target) && from.deleteFile();
}

juce::Result makeFolder (const juce::File& folder)
{
    // mkdir fails with "exists" when another process makes the same folder (or one of its parents)
    // between the check and the make; each try gets at least one level further.
    auto made = juce::Result::ok();
    for (int tries = 0; tries < 8; ++tries)
    {
        made = folder.createDirectory();
        if (made.wasOk() || folder.isDirectory())
            return juce::Result::ok();
    }
    return made;
}

bool isTemporaryFileName (const juce::String& name)
{
    return (name.startsWithChar ('.') && name.endsWith (temporaryExtension)) || isOlderTemporaryName (name);
}

namespace
{
bool isStale (const juce::String& name, juce::Time modified)
{
    const auto now = juce::Time::getCurrentTime();
    if (name.startsWithChar ('.') && name.endsWith (temporaryExtension))
    {
        // A process id may be used again: a day-old one is stale whoever holds the id now.
        const auto writer = writerOf (name);
        // A name without a readable id gives 0 and can go stale by age alone. This process's own
        // files are also left out of the check for ended writers, as they may be in use.
        return (writer > 0 && writer != platform::currentProcessId() && ! platform::processRuns (writer))
            || modified < now - juce::RelativeTime::days (1);
    }
    return isOlderTemporaryName (name) && modified < now - juce::RelativeTime::hours (1);
}
} // namespace

int sweepStaleTemporaryFiles (const juce::File& folder, int depth)
{
    int deleted = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto& file = entry.getFile();
        if (entry.isDirectory())
        {
            // Links and hidden folders are not entered, so the sweep stays inside the given tree.
            // Depth 0 covers the folder itself alone.
            if (depth > 0 && ! entry.isHidden() && ! file.isSymbolicLink())
                deleted += sweepStaleTemporaryFiles (file, depth - 1);
        }
        else if (isStale (file.getFileName(), entry.getModificationTime()) && file.deleteFile())
        {
            ++deleted;
        }
    }
    return deleted;
}

int sweepStaleTemporariesOf (const juce::File& target)
{
    const auto ours = temporaryPrefixOf (target);
    const auto older = target.getFileNameWithoutExtension() + "_temp";
    int deleted = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (target.getParentDirectory(), false, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName();
        // The older names come with and without a leading dot. The prefix only narrows the choice;
        // isStale still has to agree.
        const bool of = name.startsWith (ours) || name.startsWith (older) || name.startsWith ("." + older);
        if (of && isStale (name, entry.getModificationTime()) && entry.getFile().deleteFile())
            ++deleted;
    }
    return deleted;
}
} // namespace dusker
