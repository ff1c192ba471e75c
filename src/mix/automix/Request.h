#pragma once
// Everything one automatic mix needs, copied on the message thread so that the job never
// touches live state: the loop's pattern, the renderer that plays its sounds offline, the
// render values, each lane's flags and the mix options.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "mix/automix/LaneStrip.h"
#include "core/MasterSettings.h"
#include <array>
#include <functional>
#include <memory>

namespace dusker::automix
{
struct RequestLane
{
    bool kept = false;       // locked, or its sound locked: the mix must not change it
    bool fxOff = false;
    std::uint8_t kind = 0;   // SoundKind
};

struct Request
{
    std::shared_ptr<const Renderer> renderer;
    MasterSettings master;
    PadReverbSettings reverb;
    double tempo = 90.0;
    double sampleRate = 44100.0;
    PatternModel pattern;
    std::array<RequestLane, maxLanes> lanes;
    std::int32_t style = 0;  // GrooveStyle
    bool keepMaster = false;
    std::int32_t character = -1;
    float amount = 0.7f;
    std::function<bool()> cancel;
    std::function<void (float)> progress;
};
} // namespace dusker::automix
