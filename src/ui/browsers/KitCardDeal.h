#pragma once
// The deal the kit cards arrive with when the welcome tour shows the library: each card comes
// 70 ms after the one before it, rising into place and fading in over 480 ms. Times are
// milliseconds given by the caller.
namespace dusker::soundbrowser
{
struct KitCardDeal
{
    // Far in the past, so that no deal runs until the first start.
    double started = -1.0e12;

    void start (double now) { started = now; }
    bool running (double now) const { return now - started < 1320.0; }
    // Card i's eased share of its arrival, 0 (not yet dealt) to 1 (in place).
    float amount (int card, double now) const;
    // How far below its place a card at that amount is drawn.
    static float drop (float amount) { return 28.0f * (1.0f - amount); }
};
} // namespace dusker::soundbrowser
