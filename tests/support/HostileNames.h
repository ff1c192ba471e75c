#pragma once
// Names from outside that have broken file names before: dots, home folders, separators,
// drive letters, long names in other scripts, controls, bidi overrides, lone surrogates and a
// name that cleans to nothing. Every writer of outside names is tried with each.
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker::testsupport
{
struct HostileName
{
    const char* label;
    juce::String text;
};

std::vector<HostileName> hostileNames();
} // namespace dusker::testsupport
