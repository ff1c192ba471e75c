#pragma once
// Replacing a user's file so that a full disk, a crash or an error keeps the old file: the new
// content goes to a temporary file beside the target, every write is checked, the length on
// disk is checked, the file is synced, renamed over the target, and the folder synced. Every
// writer of a user's file goes through here; copies too.
#include <juce_core/juce_core.h>

namespace dusker
{
namespace platform
{
class NewFile;
}

enum class ExclusiveWrite
{
    written,
    exists,
    failed
};

// One replacement of a target file: write through the stream, then commit. Destroyed without a
// commit (or with a failed one) it removes its temporary file and leaves the target as it was.
class FileReplacement
{
public:
    explicit FileReplacement (const juce::File& target);
    ~FileReplacement();

    // A stream onto the temporary file (it may seek back, as audio writers do); null when the
    // temporary file could not be made (a read-only or missing folder). One stream at a time;
    // it may be destroyed before the commit or left to it.
    std::unique_ptr<juce::OutputStream> createStream();

    // True when the target now holds exactly what was written.
    bool commit();

    // As commit, but only when no file has the target's name yet, so two instances saving at
    // once never overwrite each other's file.
    ExclusiveWrite commitAsNew();

    // Marks the replacement failed from outside the stream (a writer's own error).
    void fail() noexcept { failed = true; }

private:
    class Stream;
    friend class Stream;
    bool writeAt (juce::int64 offset, const void* data, size_t size);
    bool completeTemporary();

    juce::File target, temporary;
    std::unique_ptr<platform::NewFile> file;
    Stream* liveStream = nullptr;
    juce::int64 length = 0;
    bool failed = false, committed = false;
    JUCE_DECLARE_NON_COPYABLE (FileReplacement)
};

// Replaces the file with the bytes; true when the file now holds exactly them. The folder must
// exist. On failure the old file (if any) is left as it was.
bool replaceFileContent (const juce::File& target, const void* data, size_t size);

// Writes the bytes to a file that must not exist yet; nothing is left under its name on failure.
ExclusiveWrite writeNewFile (const juce::File& file, const void* data, size_t size);

// Replaces the file with the text as UTF-8 without a byte-order mark, as written (no line-end
// conversion).
bool replaceFileText (const juce::File& target, const juce::String& text);

// Replaces the file with the XML document (a header and the element, as XmlElement writes it).
bool replaceFileXml (const juce::File& target, const juce::XmlElement& xml);

// Replaces the target with a copy of the source; true when the target now holds all of it.
bool copyFileReplacing (const juce::File& source, const juce::File& target);
// As above, telling onChunk the bytes of each piece written; its false stops the copy, which
// then leaves the target as it was.
bool copyFileReplacing (const juce::File& source, const juce::File& target, const std::function<bool (juce::int64)>& onChunk);

// Moves the file over the target: renamed in one step on the same disk, else copied whole
// first (as copyFileReplacing) and the source deleted only then.
bool moveFileReplacing (const juce::File& from, const juce::File& target);

// Makes the folder (and its parents). Another process making it at the same moment is not a
// failure: only a folder that still is not there afterwards is.
juce::Result makeFolder (const juce::File& folder);

// Whether a name in a folder is a replacement's temporary file: hidden, and of an extension no
// reader looks for. Older temporary files (named after the target with "_temp" and a number)
// count too.
bool isTemporaryFileName (const juce::String& name);

// Deletes the folder's temporary files whose writer has ended (and any a day old), and those of
// older versions once they are an hour old, also in subfolders down to the depth; the number
// deleted. Only for the program's own folders.
int sweepStaleTemporaryFiles (const juce::File& folder, int depth = 0);

// The same for one target's temporary files alone, for a file in a folder other programs share.
int sweepStaleTemporariesOf (const juce::File& target);
} // namespace dusker
