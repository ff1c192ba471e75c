/*
 * Both paths are resolved first and then compared element by element, so "/a/bc" does not pass as
 * lying inside "/a/b". A path that cannot be resolved makes the answer false.
 */
#include "core/OwnFolders.h"

#include <filesystem>

namespace dusker
{
namespace
{
bool canonicalOf (const juce::File& f, std::filesystem::path& out)
{
    if (f == juce::File())
        return false;
    std::error_code error;
    out = std::filesystem::weakly_canonical (std::filesystem::u8path (f.getFullPathName().toStdString()), error);
    return ! error && out.is_absolute();
}
} // namespace

bool isCanonicallyInside (const juce::File& file, const juce::File& folder)
{
    std::filesystem::path f, d;
    if (! canonicalOf (file, f) || ! canonicalOf (folder, d))
        return false;
    auto fi = f.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++fi)
    {
        // A trailing separator of the folder leaves an empty last element.
        if (di->empty() && std::next (di) == d.end())
            break;
        if (fi == f.end() || *fi != *di)
            return false;
    }
    // Equal paths leave fi at its end here, so the folder itself is not inside itself.
    return fi != f.end() && ! fi->empty();
}
} // namespace dusker
