#pragma once
// Letter and case classes of characters in sound names, independent of the process locale
// (the C library's wide-character classes know only ASCII in the default locale). Covers
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic with their cases; other scripts'
// letters count as letters without case.
#include <juce_core/juce_core.h>

namespace dusker::analysis::namechars
{
bool isLetter (juce::juce_wchar c) noexcept;
bool isUpperCase (juce::juce_wchar c) noexcept;
bool isLowerCase (juce::juce_wchar c) noexcept;
juce::juce_wchar toLowerCase (juce::juce_wchar c) noexcept;
juce::String toLowerCase (const juce::String& text);
} // namespace dusker::analysis::namechars
