#pragma once
// Removes what could name the user from a text before it goes into a report: the home folder
// and other users' home paths, e-mail addresses, credential values and the query strings of web
// addresses (signed addresses carry their signature there). Pure; any thread.
#include <juce_core/juce_core.h>

namespace dusker::diagnostics
{
juce::String redact (juce::String text);
} // namespace dusker::diagnostics
