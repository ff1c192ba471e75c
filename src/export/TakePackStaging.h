#pragma once
// What a take pack build cut off by a kill leaves beside the packs: its hidden staging folder.
#include <juce_core/juce_core.h>

namespace dusker::takepack
{
// A fresh staging folder's name: ".build-", an id and the building process's id.
juce::String stagingName();

// Deletes the staging folders of builds that have ended (an older version's once an hour old);
// the number deleted.
int sweepStaleStaging (const juce::File& folder);
} // namespace dusker::takepack
