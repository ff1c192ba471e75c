/*
 * Hands out a fixed set of voices and decides which sounding ones must give way. A start first
 * cuts by choke group and retrigger, then applies the lane cap, then picks a slot and stamps it
 * with a rising serial, by which age is compared. The lane and generation calls work on active
 * voices alone, and a slot becomes free when its active flag drops.
 */
#include "processor/engine/Voice.h"
#include <cmath>
#include <algorithm>

namespace dusker
{
void VoicePool::prepare (double rate) noexcept
{
    sampleRate = rate;
    for (auto& voice : voices)
        voice.sampleRate = rate;
    silence();
    nextSerial = 0;
}

void VoicePool::silence() noexcept
{
    for (auto& voice : voices)
        voice.active = false;
}

Voice& VoicePool::start (const VoiceParams& params) noexcept
{
    // Only a hit's first layer cuts others; if later layers did, they would cut the layers of
    // their own hit.
    if (params.first)
        for (auto& voice : voices)
            if (voice.active
                && ((params.choke != 0 && voice.params.choke == params.choke)
                    || (params.retrig && voice.params.lane == params.lane)))
                voice.cutNow();

    // The lane cap: the lane's oldest sound fades out with the lane's cut time.
    int laneCount = 0;
    Voice* laneOldest = nullptr;
    for (auto& voice : voices)
    {
        if (! voice.active || voice.params.lane != params.lane)
            continue;
        ++laneCount;
        if (laneOldest == nullptr || voice.serial < laneOldest->serial)
            laneOldest = &voice;
    }
    // A cut voice stays active while it fades, so a lane can briefly hold more than 18.
    if (laneCount >= laneCap && laneOldest != nullptr)
        laneOldest->cutNow();

    // A free voice, else the oldest one is taken over on the spot.
    Voice* chosen = nullptr;
    for (auto& voice : voices)
        if (! voice.active)
        {
            chosen = &voice;
            break;
        }
    // With no slot free, the lowest serial of any lane is replaced without a fade.
    if (chosen == nullptr)
    {
        chosen = &voices[0];
        for (auto& voice : voices)
            if (voice.serial < chosen->serial)
                chosen = &voice;
    }

    chosen->start (params, nextSerial++);
    return *chosen;
}

void VoicePool::fadeLane (int lane, int samples) noexcept
{
    for (auto& voice : voices)
        if (voice.active && voice.params.lane == lane)
            voice.fadeOver (samples);
}

void VoicePool::cutLane (int lane) noexcept
{
    for (auto& voice : voices)
        if (voice.active && voice.params.lane == lane)
            voice.cutNow();
}

void VoicePool::recoverLane (int lane) noexcept
{
    for (auto& v : voices)
    {
        if (! v.active || v.params.lane != lane)
            continue;
        for (auto& stage : v.eqStages)
            stage.clear();
        for (auto& stage : v.tone.filters)
            stage.clear();
        // Clearing filters cannot repair these values, so such a voice has to stop; the others
        // play on.
        if (! std::isfinite (v.envelope) || ! std::isfinite (v.readPosition) || ! std::isfinite (v.leftGain)
            || ! std::isfinite (v.rightGain) || ! std::isfinite (v.params.gain))
            v.active = false;
    }
}

int VoicePool::highestActiveLane() const noexcept
{
    int highest = -1;
    for (const auto& voice : voices)
        if (voice.active)
            highest = std::max (highest, (int) voice.params.lane);
    return highest;
}

std::uint64_t VoicePool::oldestGeneration() const noexcept
{
    // Generation 0 doubles as "none found", so voices carrying it are left out.
    std::uint64_t oldest = 0;
    for (const auto& voice : voices)
        if (voice.active && voice.params.kitGeneration != 0
            && (oldest == 0 || voice.params.kitGeneration < oldest))
            oldest = voice.params.kitGeneration;
    return oldest;
}

void VoicePool::stopGenerationsBelow (std::uint64_t generation) noexcept
{
    // The limit itself is kept: with 5, generations 3 and 4 stop while 5 and 0 play on.
    for (auto& voice : voices)
        if (voice.active && voice.params.kitGeneration != 0 && voice.params.kitGeneration < generation)
            voice.active = false;
}
} // namespace dusker
