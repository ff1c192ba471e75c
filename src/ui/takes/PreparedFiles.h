#pragma once
// The files an export prepares for one save, in the program's own staging folder: once the save
// is over they go, so the user keeps only what was saved where they chose.
#include <juce_core/juce_core.h>

namespace dusker::exportsave
{
// Deletes the files, and the folder of their own inside the staging folder (a loop's stems)
// when it is left empty. Files outside the staging folder are never touched.
void removePrepared (const juce::Array<juce::File>& files, const juce::File& stagingFolder);
} // namespace dusker::exportsave
