#include "ui/editor/pattern/HitClock.h"
#include <cmath>

namespace dusker
{
namespace editor
{
std::int64_t HitClock::audioNowNs (std::int64_t publishedNs, double nowMs) noexcept
{
    if (publishedNs != lastPublishedNs)
    {
        lastPublishedNs = publishedNs;
        publishedAtMs = nowMs;
    }
    // A clock that went back adds nothing: ages never run backwards.
    const double since = nowMs > publishedAtMs ? nowMs - publishedAtMs : 0.0;
    return publishedNs + (std::int64_t) std::llround (since * 1.0e6);
}

float HitClock::ageMs (std::int64_t hitNs, std::int64_t audioNowNs) noexcept
{
    return (float) ((double) (audioNowNs - hitNs) * 1.0e-6);
}
} // namespace editor
} // namespace dusker
