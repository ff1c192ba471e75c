/*
 * Moves an item to the user's trash. On Linux the item goes into "files" and a record of its old
 * path and deletion time into "info", under the same base name. The record is created first,
 * because its exclusive creation is what reserves the name, and it is removed again when the move
 * fails. Elsewhere JUCE's own call does the work.
 */
#include "core/platform/Trash.h"
#include "core/platform/UserFolders.h"
#include "core/FileReplace.h"

#if JUCE_LINUX
 #include <cerrno>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
namespace
{
// RFC 2396 escaping of the path, keeping "/" and the unreserved characters.
juce::String escapedPath (const juce::String& path)
{
    const auto utf8 = path.toUTF8();
    juce::String out;
    for (const char* c = utf8.getAddress(); *c != 0; ++c)
    {
        // Works on UTF-8 bytes, not characters: a space becomes "%20" and "é" becomes "%C3%A9".
        const auto b = (unsigned char) *c;
        if (juce::CharacterFunctions::isLetterOrDigit ((char) b) && b < 0x80)
            out << (char) b;
        else if (juce::String ("/-_.!~*'()").containsChar ((juce::juce_wchar) b))
            out << (char) b;
        else
            out << "%" << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase();
    }
    return out;
}

// After "taken" the next name is tried; "failed" ends the attempt, since another name would not
// help.
enum class Claim { ours, taken, failed };

// Creates the info record under a name no other item uses; O_EXCL makes the name ours even
// when another program trashes an item of the same name at the same moment.
Claim claimInfo (const juce::File& infoFolder, const juce::String& name, const juce::String& text)
{
    const auto file = infoFolder.getChildFile (name + ".trashinfo");
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno == EEXIST ? Claim::taken : Claim::failed;
    const auto utf8 = text.toUTF8();
    // The size counts the terminating zero, which does not belong in the file.
    const auto size = utf8.sizeInBytes() - 1;
    const bool written = ::write (fd, utf8.getAddress(), size) == (ssize_t) size;
    ::close (fd);
    // A partly written record would keep the name reserved with no item behind it.
    if (! written)
        file.deleteFile();
    return written ? Claim::ours : Claim::failed;
}
} // namespace

juce::File trashFolder()
{
    const auto data = localAppDataFolder();
    return data == juce::File() ? juce::File() : data.getChildFile ("Trash");
}

bool moveToTrash (const juce::File& item)
{
    if (! item.exists())
        return false;
    const auto trash = trashFolder();
    const auto files = trash.getChildFile ("files"), info = trash.getChildFile ("info");
    if (trash == juce::File() || makeFolder (files).failed() || makeFolder (info).failed())
        return false;

    const auto text = "[Trash Info]\nPath=" + escapedPath (item.getFullPathName()) + "\nDeletionDate="
                      + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
    const auto stem = item.getFileNameWithoutExtension(), extension = item.getFileExtension();
    for (int n = 1; n < 10000; ++n)
    {
        // "song.wav" is tried first, then "song.2.wav", "song.3.wav" and so on, up to 9999.
        const auto name = n == 1 ? item.getFileName() : stem + "." + juce::String (n) + extension;
        // An item may lie here without a record, which claimInfo would not notice, and JUCE's move
        // replaces an existing target.
        if (files.getChildFile (name).exists())
            continue;
        const auto claim = claimInfo (info, name, text);
        if (claim == Claim::taken)
            continue;
        if (claim == Claim::failed)
            return false;
        if (item.moveFileTo (files.getChildFile (name)))
            return true;
        info.getChildFile (name + ".trashinfo").deleteFile();
        return false;
    }
    return false;
}
#else
juce::File trashFolder() { return {}; }

bool moveToTrash (const juce::File& item)
{
    // A missing item gives false, as on Linux.
    return item.exists() && item.moveToTrash();
}
#endif
} // namespace dusker::platform
