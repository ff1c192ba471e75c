#pragma once
// The working memory of one automatic mix: the dry capture of every lane and everything
// measured about each lane, with the working pattern, the master values it started from and
// the finish figures it arrived at. Filled by the run, then shared read-only with its result
// and saved with it; a restored session has no renderer until its owner gives one.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "mix/automix/LaneCapture.h"
#include "mix/automix/LaneStrip.h"
#include "core/MasterSettings.h"
#include <array>
#include <memory>
#include <vector>

namespace dusker::automix
{
struct Session
{
    std::shared_ptr<const Renderer> renderer; // not saved
    PadReverbSettings reverb;
    LaneCapture capture;
    double sampleRate = 48000.0;
    std::int32_t laneCount = 0;
    float bars = 1.0f;
    float targetLufs = -11.0f;
    bool keepMaster = false;
    std::array<std::vector<HitMark>, maxLanes> hits;
    std::array<float, maxLanes> capturedLevel {};
    std::array<bool, maxLanes> heard {}, kept {}, effect {}, fxOff {};
    std::array<std::array<float, 4>, maxLanes> tone;
    std::array<float, maxLanes> laneLoudness {};
    PatternModel pattern;
    MasterSettings master;
    float finishPush = 0.0f;
    float finishCeilingGain = 0.0f;
    float finishGain = 0.0f;
    float finishAmount = 0.0f;
    float finishCeiling = 1.0f;
    float finishLoudness = 1000.0f;

    Session();
};

std::shared_ptr<Session> makeSession();
} // namespace dusker::automix
