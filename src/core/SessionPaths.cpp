/*
 * Tests a path first as text and then against the file system, so device and network forms are
 * turned away before the disk is touched.
 */
#include "core/SessionPaths.h"
#include <filesystem>

namespace dusker
{
namespace
{
bool startsWithAny (const juce::String& text, std::initializer_list<const char*> prefixes)
{
    for (auto* prefix : prefixes)
        if (text.startsWith (prefix))
            return true;
    return false;
}

bool liesUnderSystemFolder (const std::filesystem::path& canonical)
{
    const auto text = juce::String (juce::CharPointer_UTF8 (canonical.generic_u8string().c_str()));
    // The folder itself or anything below it matches; the added slash keeps a name such as
    // "/devices" from matching "/dev".
    for (auto* folder : { "/dev", "/proc", "/sys" })
        if (text == folder || text.startsWith (juce::String (folder) + "/"))
            return true;
    return false;
}
} // namespace

bool isPlainFilePath (const juce::String& path)
{
    return ! startsWithAny (path, { "/dev/", "\\\\.\\", "//./" });
}

bool isSafeOutsidePath (const juce::String& path)
{
    if (path.isEmpty() || ! isPlainFilePath (path))
        return false;
    if (startsWithAny (path, { "\\\\", "//", "\\/", "/\\" }) || path.containsChar (0))
        return false;
    if (! juce::File::isAbsolutePath (path))
        return false;

    std::error_code error;
    const auto given = std::filesystem::u8path (juce::File (path).getFullPathName().toRawUTF8());
    const auto canonical = std::filesystem::weakly_canonical (given, error);
    // Both forms are tested: the canonical one shows where links lead, the given one catches a
    // system path that links elsewhere.
    if (error || liesUnderSystemFolder (canonical) || liesUnderSystemFolder (given))
        return false;

    const auto status = std::filesystem::status (canonical, error);
    // Comes before the error test because a missing file may also set the error.
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    return ! error && status.type() == std::filesystem::file_type::regular;
}
} // namespace dusker
