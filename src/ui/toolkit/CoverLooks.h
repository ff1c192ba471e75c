#pragma once
// The cover look a kit was given (design, hue, variant), remembered per kit for the process.
#include <juce_core/juce_core.h>
#include <map>

namespace dusker
{
struct CoverLook
{
    juce::String design;   // empty: none
    float hue = -1.0f;     // negative: none
    int variant = 0;

    bool isEmpty() const noexcept { return design.isEmpty() && hue < 0.0f && variant == 0; }
};

std::map<juce::String, CoverLook>& coverLooks();
// Looks up the part of the id before its first ":"; the default look when unknown.
CoverLook coverLookFor (const juce::String& id);
// An empty look erases the entry.
void rememberCoverLook (const juce::String& id, const CoverLook& look);
} // namespace dusker
