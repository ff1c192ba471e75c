/*
 * Eases a card's arrival share from its index and the clock.
 */
#include "ui/browsers/KitCardDeal.h"

#include "ui/toolkit/Motion.h"

namespace dusker::soundbrowser
{
float KitCardDeal::amount (int card, double now) const
{
    // Card 2, 380 ms in: (380 - 140) / 480 = 0.5 before easing.
    const double u = (now - started - 70.0 * card) / 480.0;
    return standardEase().apply ((float) juce::jlimit (0.0, 1.0, u));
}
} // namespace dusker::soundbrowser
