#pragma once
// What a take pack build cut off by a kill leaves beside the packs: its hidden staging folder.
#include <juce_core/juce_core.h>

namespace dusker::takepack
{
// Deletes the staging folders (".build-" and an id) an hour old, when no build runs that long;
// the number deleted.
int sweepStaleStaging (const juce::File& folder);
} // namespace dusker::takepack
