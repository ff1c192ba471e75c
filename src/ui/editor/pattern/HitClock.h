#pragma once
// When the hits the engine reports sounded, in the window's time. The engine stamps every hit on
// its audio clock and publishes how far it has rendered; between two publications the audio
// clock is taken to run with the tick's clock. Message thread only.
#include <cstdint>

namespace dusker::editor
{
class HitClock
{
public:
    // The audio clock at the tick's time nowMs, given the time the engine last published.
    std::int64_t audioNowNs (std::int64_t publishedNs, double nowMs) noexcept;
    // Milliseconds since a hit sounded; negative while a nudged hit is still to come.
    static float ageMs (std::int64_t hitNs, std::int64_t audioNowNs) noexcept;

private:
    std::int64_t lastPublishedNs = -1;
    double publishedAtMs = 0.0;
};
} // namespace dusker::editor
