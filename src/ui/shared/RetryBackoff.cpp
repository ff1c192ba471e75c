/*
 * Doubles the wait with each try and applies the jitter after the cap, so with the defaults a
 * capped wait spans 45 to 75 seconds.
 */
#include "ui/shared/RetryBackoff.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
double RetryBackoff::next (double now)
{
    const double wait = std::min (base * std::pow (2.0, std::min (tries, 12)), cap);
    ++tries;
    return now + (random() * 0.5 + 0.75) * wait;
}
} // namespace dusker
