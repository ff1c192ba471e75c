#pragma once
// How the take row numbers its takes.
#include <juce_core/juce_core.h>

namespace dusker
{
class DuskerProcessor;

// One above every number the row holds or ever gave out, so no two takes share one (a session
// read from outside may hold repeated numbers).
int nextTakeNumber (const DuskerProcessor& p);

// "TAKE 7" and the like: a numbered take's name, which a take placed in the row gives up for
// the number of its own slot.
bool isNumberedTakeName (const juce::String& name);
} // namespace dusker
