/*
 * Converts between a control's 0..1 position and the units a lane stores, one function for each
 * direction. A negative layer addresses the lane itself, any other the shape of that layer. The
 * two functions mirror each other, so a range changed in one has to change in the other, or a
 * control would jump when its value is read back.
 */
#include "ui/shared/SoundControlMapping.h"
#include "core/FiniteSamples.h"
#include <cmath>

namespace dusker
{
bool setControlledParameter (Lane& lane, int layer, int parameter, float value)
{
    using namespace soundcontrol;
    const float x = value;
    // All the conversions are made up front and the switches pick one. A position of 0.8 is 0 dB,
    // 0.5 is no pitch shift and centre pan.
    const float db = juce::jlimit (-24.0f, 6.0f, finiteOr (30.0f * x - 24.0f, -24.0f));
    const float semitones = juce::jlimit (-12.0f, 12.0f, finiteOr ((x - 0.5f) * 24.0f, 0.0f));
    const float panValue = juce::jlimit (-1.0f, 1.0f, finiteOr ((x - 0.5f) * 2.0f, 0.0f));
    const float amount = juce::jlimit (0.0f, 1.0f, finiteOr (x, 0.0f));

    if (layer < 0)
    {
        switch (parameter)
        {
            case level: lane.level = db; return true;
            case pitch: lane.pitch = semitones; return true;
            case pan: lane.pan = panValue; return true;
            case attack: lane.masterAttack = amount; return true;
            case release: lane.masterRelease = amount; return true;
            case nudge:
            {
                // The lane's nudge only delays, from 0 to 100 ms, so 0.25 is 25 ms; NaN and
                // negative input become 0.
                const float ms = 100.0f * x;
                lane.nudgeMs = std::isfinite (ms) && ms > 0.0f ? juce::jmin (ms, 100.0f) : 0.0f;
                return true;
            }
            // The two curve parameters exist for layers only; here they change nothing and return
            // false.
            default: return false;
        }
    }

    // The range test relies on level and releaseCurve being the first and last parameter numbers.
    if (layer >= layerCount || parameter < level || parameter > releaseCurve)
        return false;
    // The whole shape is read and written back so the other fields keep their values.
    auto shape = lane.layerShape (layer);
    switch (parameter)
    {
        case level: shape.gainDb = db; break;
        case pitch: shape.pitch = semitones; break;
        case pan: shape.pan = panValue; break;
        case attack: shape.attack = amount; break;
        case release: shape.release = amount; break;
        case nudge:
        {
            // Unlike the lane's, a layer's nudge is centred and goes both ways: 0.25 is -25 ms,
            // kept in fine.
            const float ms = (x - 0.5f) * 100.0f;
            shape.fine = std::isfinite (ms) ? juce::jlimit (-50.0f, 50.0f, ms) : 0.0f;
            break;
        }
        case attackCurve: shape.attackCurve = amount; break;
        case releaseCurve: shape.releaseCurve = amount; break;
        default: return false;
    }
    // Up to here only the local copy has changed, so a rejected parameter leaves the lane as it
    // was.
    lane.setLayerShape (layer, shape);
    return true;
}

// Stored values beyond a control's range read as its nearest end: a level of 12 dB gives 36 / 30,
// limited to 1. An unknown layer or parameter reads as 0, which cannot be told from a real 0.
float controlledParameter (const Lane& lane, int layer, int parameter)
{
    using namespace soundcontrol;
    auto fromDb = [] (float db) { return juce::jlimit (0.0f, 1.0f, (db + 24.0f) / 30.0f); };
    auto fromSemitones = [] (float st) { return juce::jlimit (0.0f, 1.0f, st / 24.0f + 0.5f); };
    auto fromPan = [] (float pan) { return juce::jlimit (0.0f, 1.0f, pan * 0.5f + 0.5f); };
    auto clamp01 = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };
    if (layer < 0)
    {
        switch (parameter)
        {
            case level: return fromDb (lane.level);
            case pitch: return fromSemitones (lane.pitch);
            case pan: return fromPan (lane.pan);
            case attack: return clamp01 (lane.masterAttack);
            case release: return clamp01 (lane.masterRelease);
            case nudge: return clamp01 (lane.nudgeMs / 100.0f);
            default: return 0.0f;
        }
    }
    if (layer >= layerCount)
        return 0.0f;
    const auto shape = lane.layerShape (layer);
    switch (parameter)
    {
        case level: return fromDb (shape.gainDb);
        case pitch: return fromSemitones (shape.pitch);
        case pan: return fromPan (shape.pan);
        case attack: return clamp01 (shape.attack);
        case release: return clamp01 (shape.release);
        // Undoes the centred mapping: -25 ms reads as 0.25.
        case nudge: return clamp01 (shape.fine / 100.0f + 0.5f);
        case attackCurve: return clamp01 (shape.attackCurve);
        case releaseCurve: return clamp01 (shape.releaseCurve);
        default: return 0.0f;
    }
}
} // namespace dusker
