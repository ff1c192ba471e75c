/*
 * Translates between a lane's stored values and the 0..1 positions and texts of the controls. Each
 * access takes an id: room ids go to the reverb settings held here and work without a lane, the
 * others go to the lane found by shownLane, either as a module field or through a switch. A write
 * stores the value first and then calls the matching callback, so the listener sees the new state.
 * Reading, writing and readout use the same ranges and must be changed together.
 */
#include "ui/soundpanel/SoundControls.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
using M = SoundModules;

// Ids 10 to 39 that edit the lane's modules (ids 14 and 10..13 apart from 15..39).
float M::*moduleFieldOf (int id) noexcept
{
    // Position in these tables is the id: first starts at 10 and rest at 15, so id 23 is rest[8],
    // chorusRate. Inserting or reordering an entry shifts the ids after it; 14 is left out because
    // it is pan.
    static float M::*const first[] = { &M::boomAmount, &M::boomTune, &M::effectAmount, &M::effectMix };
    static float M::*const rest[] = { &M::satTone, &M::satBias, &M::satCrunch, &M::satMix, &M::boomDecay,
                                      &M::boomDrive, &M::boomFocus, &M::boomMix, &M::chorusRate, &M::chorusDepth,
                                      &M::chorusDelay, &M::chorusFeedback, &M::chorusWidth, &M::chorusMix,
                                      &M::pitchShift, &M::pitchFine, &M::pitchGrain, &M::pitchDelay,
                                      &M::pitchFeedback, &M::pitchMix, &M::effectRate, &M::effectDepth,
                                      &M::effectFeedback, &M::effectTone, &M::reverbCut };
    if (id >= 10 && id <= 13)
        return first[id - 10];
    if (id >= 15 && id <= 39)
        return rest[id - 15];
    return nullptr;
}

// Positions for ids 15 to 39 in the order of the rest table; entry 14, for id 29, is 0.5, which
// reads as 0 semitones.
constexpr float moduleDefaults[] = { 1.0f, 0.5f, 0, 1.0f, 0.3f, 0.25f, 0.4f, 1.0f, 0.3f, 0.5f, 0.3f, 0.15f, 0.8f,
                                     0.4f, 0.5f, 0.5f, 0.4f, 0, 0, 0.5f, 0.3f, 0, 0, 1.0f, 0 };

float clamp01 (float v) noexcept
{
    // Infinity gives 0 as NaN does, not the upper end.
    return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f;
}

// Readout numbers round ties to even.
juce::String whole (double v)
{
    return juce::String (std::isfinite (v) ? (long long) std::nearbyint (v) : 0LL);
}

juce::String percent (float v)
{
    return whole (100.0 * v) + "%";
}

juce::String signedFixed (double v, const char* unit)
{
    // Zero also gets a plus sign; negative numbers bring their own minus.
    return (v >= 0.0 ? "+" : "") + juce::String (v, 1) + unit;
}

juce::String offOrPercent (float v)
{
    // Anything under half a percent reads OFF.
    return v < 0.005f ? juce::String ("OFF") : percent (v);
}
} // namespace

void SoundControls::setLane (PatternModel* p, int i) noexcept
{
    // Keeps the pointer without owning the pattern, so the pattern must outlive its use here or be
    // replaced by null. The index is checked on each use instead.
    pattern = p;
    index = i;
}

Lane* SoundControls::shownLane() const noexcept
{
    if (pattern == nullptr || index < 0 || index >= (int) pattern->lanes.size())
        return nullptr;
    // Points into the lane vector, so it must not be kept across a change to the lanes.
    return &pattern->lanes[(size_t) index];
}

void SoundControls::setDurationSeconds (double seconds) noexcept
{
    // Zero, negative or non-finite lengths fall back to one second, which keeps the ms readouts
    // finite.
    durationSeconds = std::isfinite (seconds) && seconds > 0.0 ? seconds : 1.0;
}

float SoundControls::controlValue (int id) const
{
    if (id >= roomSize && id <= roomWidth)
        return reverbValue (id - roomSize);
    const Lane* lane = shownLane();
    if (lane == nullptr)
        return 0.0f;
    if (auto field = moduleFieldOf (id))
        return clamp01 (lane->modules.*field);
    switch (id)
    {
        // Covers -12 to +12 semitones, with 0 at position 0.5.
        case pitch: return clamp01 ((lane->pitch + 12.0f) / 24.0f);
        // Covers -24 to +6 dB, so 0 dB sits at 0.8.
        case level: return clamp01 ((lane->level + 24.0f) / 30.0f);
        case saturate: return clamp01 (lane->saturate);
        case dust: return clamp01 (lane->dust);
        case reverbSend: return clamp01 (lane->reverb);
        // The stored share is the square of the position, which gives short times more travel: a
        // share of 0.25 sits at 0.5. Negative shares are raised to 0 before the root.
        case attack: return clamp01 (std::sqrt (std::max (lane->attack, 0.0f)));
        case release: return clamp01 (std::sqrt (std::max (lane->release, 0.0f)));
        case nudge: return clamp01 (lane->nudgeMs / 100.0f);
        case pan: return clamp01 ((lane->pan + 1.0f) / 2.0f);
        default: return 0.0f;
    }
}

void SoundControls::setControlValue (int id, float position)
{
    if (id >= roomSize && id <= roomWidth)
    {
        setReverbValue (id - roomSize, position);
        return;
    }
    Lane* lane = shownLane();
    if (lane == nullptr)
        return;
    const float v = clamp01 (position);
    if (auto field = moduleFieldOf (id))
        lane->modules.*field = v;
    else
        switch (id)
        {
            // Rounds to tenths of a semitone, so position 0.53 stores 0.7 rather than 0.72.
            case pitch: lane->pitch = std::round ((24.0f * v - 12.0f) * 10.0f) / 10.0f; break;
            case level: lane->level = 30.0f * v - 24.0f; break;
            case saturate: lane->saturate = v; break;
            case dust: lane->dust = v; break;
            case reverbSend: lane->reverb = v; break;
            case attack:
                lane->attack = std::min (v * v, 1.0f);
                // Attack and release are shares of the same sound and may not exceed 1 together,
                // so the one being edited pushes the other back. With release at 0.5, attack
                // position 0.8 stores 0.64 and cuts release to 0.36; lowering attack again does
                // not restore it.
                lane->release = std::min (lane->release, 1.0f - lane->attack);
                break;
            case release:
                lane->release = std::min (v * v, 1.0f);
                lane->attack = std::min (lane->attack, 1.0f - lane->release);
                break;
            // Stored in steps of 0.1 ms from 0 to 100 ms.
            case nudge: lane->nudgeMs = std::round (v * 1000.0f) * 0.1f; break;
            case pan:
            {
                const float p = 2.0f * v - 1.0f;
                // Positions within about 0.0175 of the middle snap to exact centre.
                lane->pan = std::abs (p) < 0.035f ? 0.0f : p;
                break;
            }
            // Leaves the whole method, so an unknown id reports no edit.
            default: return;
        }
    // Runs after each accepted write, even if the value came out the same.
    if (onSoundEdited)
        onSoundEdited();
}

juce::String SoundControls::controlReadout (int id) const
{
    if (id >= roomSize && id <= roomWidth)
        return reverbReadout (id - roomSize);
    const Lane* lane = shownLane();
    if (lane == nullptr)
        return {};
    const float v = controlValue (id);
    // Length of the part between the trim points, at least 1 ms. A 2 s sound trimmed from 0.25 to
    // 0.75 leaves 1 s, so an attack share of 0.25 reads "250.0 ms".
    const double trimmed = std::max (0.001, (double) (lane->trimEnd - lane->trimStart) * durationSeconds);
    switch (id)
    {
        case pitch: return signedFixed (lane->pitch, " st");
        case level: return signedFixed (lane->level, " dB");
        case saturate: return offOrPercent (lane->saturate);
        case dust: return offOrPercent (lane->dust);
        case reverbSend: return offOrPercent (lane->reverb);
        case attack: return juce::String (lane->attack * trimmed * 1000.0, 1) + " ms";
        case release: return juce::String (lane->release * trimmed * 1000.0, 1) + " ms";
        case nudge: return juce::String (lane->nudgeMs, 1) + " ms";
        case pan:
            // Shown as distance from the centre with a side: -0.5 reads "50 L".
            return std::abs (lane->pan) < 0.01f ? juce::String ("Centre")
                                                 : whole (std::abs (lane->pan) * 100.0) + (lane->pan < 0 ? " L" : " R");
        // Exponential from 30 to 180 Hz, so equal travel gives equal frequency ratios; the default
        // of 0.35 reads "56 Hz".
        case 11: return whole (30.0 * std::pow (6.0, v)) + " Hz";
        // The same field reads as 20 to 1600 Hz in effect mode 0 and as a percentage in the other
        // modes.
        case 12: return lane->modules.effectMode == 0 ? whole (20.0 * std::pow (80.0, v)) + " Hz" : percent (v);
        case 23: return juce::String (0.05 * std::pow (160.0, v), 2) + " Hz";
        case 25: return juce::String (5.0 + 30.0 * v, 1) + " ms";
        case 29: return juce::String (48.0 * v - 24.0, 1) + " st";
        case 30: return whole (200.0 * v - 100.0) + " ct";
        case 31: return whole (25.0 + 120.0 * v) + " ms";
        case 32: return whole (350.0 * v) + " ms";
        case 35: return juce::String (0.05 * std::pow (400.0, v), 2) + " Hz";
        // The bottom of the travel reads Off; above it the scale runs from 30 to 1200 Hz.
        case 39: return v < 0.001f ? juce::String ("Off") : whole (30.0 * std::pow (40.0, v)) + " Hz";
        // Module fields without a unit of their own read as a percentage, unknown ids as an empty
        // string.
        default: return moduleFieldOf (id) != nullptr ? percent (v) : juce::String();
    }
}

float SoundControls::controlDefault (int id) const noexcept
{
    // Returns positions, not units: level's 0.6 means -6 dB. Ids 10 to 13 are listed here because
    // the table starts at 15, and ids not named fall to 0, roomPreDelay among them.
    switch (id)
    {
        case pitch:
        case pan: return 0.5f;
        case level: return 0.6f;
        case 10: return 0.4f;
        case 11: return 0.35f;
        case 12: return 0.45f;
        case 13: return 0.35f;
        case roomSize: return 0.62f;
        case roomDamp: return 0.45f;
        case roomWidth: return 1.0f;
        default: return id >= 15 && id <= 39 ? moduleDefaults[id - 15] : 0.0f;
    }
}

const char* SoundControls::divisionLabel (int division) noexcept
{
    // Ordered from shortest to longest, so turning the dial up lengthens the time; the ten entries
    // tie to the 9 used when scaling the division.
    static const char* const labels[] = { "1/64", "1/32 T", "1/32", "1/16 T", "1/16", "1/8 T", "1/16 D", "1/8", "1/8 D", "1/4" };
    return labels[std::clamp (division, 0, 9)];
}

float SoundControls::reverbValue (int which) const noexcept
{
    switch (which)
    {
        case 0: return clamp01 (reverb.size);
        case 1: return clamp01 (reverb.damp);
        case 2:
            // This dial has two meanings: a step from 0 to 9 when synced, otherwise the root of
            // the share of the longest pre-delay.
            return reverb.sync ? clamp01 ((float) reverb.division / 9.0f)
                               : clamp01 (std::sqrt (std::max (reverb.preDelay, 0.0f) / reverblimit::maxPreDelayMs));
        default: return clamp01 (reverb.width);
    }
}

void SoundControls::setReverbValue (int which, float position)
{
    const float v = clamp01 (position);
    switch (which)
    {
        case 0: reverb.size = v; break;
        case 1: reverb.damp = v; break;
        case 2:
            if (reverb.sync)
                reverb.division = (std::int32_t) std::nearbyint (9.0f * v); // ties to even: 4.5 is 4
            else
                reverb.preDelay = reverblimit::maxPreDelayMs * v * v;
            break;
        default: reverb.width = v; break;
    }
    if (onReverbEdited)
        onReverbEdited (reverb);
}

juce::String SoundControls::reverbReadout (int which) const
{
    // Reads the stored division or time itself instead of the dial position.
    if (which == 2)
        return reverb.sync ? juce::String (divisionLabel (reverb.division)) : whole (reverb.preDelay) + " ms";
    return percent (reverbValue (which));
}
} // namespace dusker
