#pragma once
// A copy of the running test program plays another instance of Tolva: it runs only the tests of
// the filter, with its job in an environment variable, so two processes meet on one store.
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker::test
{
// Starts the copy; its output goes where this program's goes.
bool startChildTests (juce::ChildProcess& child, const juce::String& jobVariable, const juce::String& job,
                      const juce::String& filter);

// The same on a virtual display of its own (xvfb-run picks a free one), where no other test's
// windows, pointer or keys reach it; its output is read through the child.
bool startChildTestsOnOwnDisplay (juce::ChildProcess& child, const juce::String& jobVariable, const juce::String& job,
                                  const juce::String& filter);

// Whether the program is on the PATH.
bool onPath (const char* program);

// Polls done every 5 ms; false when ms passed first.
bool waitFor (const std::function<bool()>& done, int ms);
} // namespace dusker::test
