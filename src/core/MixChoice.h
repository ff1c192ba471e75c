#pragma once
// The mix preset or character in force, kept on every lane (the master lane's stands for the
// whole beat), and its saved "assist" text of ten ";"-joined fields.
#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>

namespace dusker::mixpreset
{
struct Choice
{
    std::int32_t modulesOn = 0;   // bit n: module n switched on by the automatic mix's dressing
    bool flagA = false;
    bool flagB = false;           // while set, a preset renews dressHash
    std::int32_t dressHash = 0;   // laneDressHash when the choice was last made
    juce::String id;              // "user:" + store id, or a mix character id; empty = none
    float amount = 0.0f;
    std::int32_t masterHash = 0;
    std::array<float, 3> previousMix { -1.0f, -1.0f, -1.0f }; // age, glue, tape; -1 = was off
    juce::String name;            // user preset name (empty for a character)
    std::int32_t index = -1;      // user preset colour (-1 for a character or none)
};

constexpr std::int32_t maxModulesOn = 16383;
constexpr const char* userPrefix = "user:";

// The "assist" text; name and index are not part of it.
juce::String choiceText (const Choice& c);

// Reads an "assist" text; a text of any other field count than ten gives the default choice.
Choice parseMixChoice (const juce::String& text);
} // namespace dusker::mixpreset
