/*
 * Names new staging folders and sweeps stale ones by one shared prefix, so both must keep using
 * the same constant.
 */
#include "export/TakePackStaging.h"
#include "core/StagingFolders.h"

namespace dusker::takepack
{
namespace
{
// The leading dot also makes Shelf::refresh pass over such a folder.
constexpr const char* prefix = ".build-";
}

juce::String stagingName() { return stagingFolderName (prefix); }

int sweepStaleStaging (const juce::File& folder) { return sweepStaleStagingFolders (folder, prefix); }
} // namespace dusker::takepack
