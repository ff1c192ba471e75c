#pragma once
// The outcome of reading a break (status, tempo, grid, one groove per bar and what was found
// of each drum role) and what the caller may impose on the reading. Plain values: made by
// the loop analysis on its worker and only copied afterwards.
#include "core/Role.h"
#include "core/GroovePreset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace dusker::analysis
{
enum ReadStatus : int
{
    good = 0,     // read with confidence and no close tempo rival
    check = 1,    // read, but the user should check it
    failed = 2,   // usable audio that gave no reading
    unread = 3,   // the default, and a file that cannot be decoded
    unusable = 4  // refused by the audio preparation
};

struct RoleReading
{
    int hits = 0;
    float meanStrength = 0.0f;
    float meanDeviationMs = 0.0f;
    float meanConfidence = 0.0f;
};

struct AnalysisResult
{
    ReadStatus status = unread;
    double bpm = 0.0;
    double alternateBpm = 0.0;
    int bars = 0;
    float swing = 50.0f;
    float confidence = 0.0f;
    float tempoClarity = 0.0f;
    bool usedOnsetModel = false;
    std::vector<GroovePreset> grooves;        // one per bar
    std::array<RoleReading, roleCount> roles {};
    juce::String message;                     // lower-case reason for the status
    double secondsPerStep = 0.0;
    double gridOffset = 0.0;
    double totalSeconds = 0.0;
    double leadInSeconds = 0.0;
    std::vector<float> overview;              // 1400 (minimum, maximum) pairs

    // Seconds from the start of the decoded file at which a hit of bar `bar`, step `step`,
    // offset `t` within the step sounds.
    double hitSeconds (int bar, int step, float t) const
    {
        return leadInSeconds + gridOffset + (16.0 * bar + step + t) * secondsPerStep;
    }
};

struct AnalyzeOptions
{
    double tempoHint = 0.0;  // above 0: joins the tempo candidates and favours those near it
    double bpm = 0.0;        // above 0: the tempo is forced
    double gridOffset = -1e9; // above -1e8: the grid origin is forced, in seconds
};
} // namespace dusker::analysis
