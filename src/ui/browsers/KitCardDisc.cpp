/*
 * Animates how far a kit's disc stands open, with one slot for the active kit and one for a kit
 * that is closing. start fills the active slot, step moves it towards the kit's progress and hands
 * it to the closing slot when done, and openAmount reads either. step returns false once both
 * slots are empty.
 */
#include "ui/browsers/KitCardDisc.h"

#include "ui/toolkit/Motion.h"

namespace dusker::soundbrowser
{
namespace
{
const SoundBrowserModel::Kit* kitWithKey (const std::vector<SoundBrowserModel::Kit>& kits, const juce::String& key)
{
    for (const auto& k : kits)
        if (k.key == key)
            return &k;
    return nullptr;
}
} // namespace

float KitCardDisc::progressOf (const SoundBrowserModel::Kit& kit)
{
    if (kit.availability == 0 || kit.checking)
        return 1.0f;
    return kit.progress < 0.0f ? 0.0f : juce::jmin (1.0f, kit.progress);
}

void KitCardDisc::start (const juce::String& key, double now)
{
    if (kitKey.isNotEmpty() && kitKey != key)
    {
        closingKey = kitKey;
        closingFrom = open;
        closingStart = now;
    }
    // Starting the same kit again keeps its opening and only renews the start time.
    if (key != kitKey)
    {
        kitKey = key;
        open = 0.0f;
    }
    started = now;
}

bool KitCardDisc::step (float dtMs, double now, const std::vector<SoundBrowserModel::Kit>& kits)
{
    if (kitKey.isNotEmpty())
    {
        if (const auto* kit = kitWithKey (kits, kitKey))
        {
            // Progress 0 aims at 0.22, half at 0.56 and full at 0.90.
            const float target = 0.22f + 0.68f * juce::jlimit (0.0f, 1.0f, progressOf (*kit));
            // The exponential step makes the easing independent of frame length, covering about
            // 63% of the gap in 150 ms.
            open += (1.0f - std::exp (-dtMs / 150.0f)) * (target - open);
            const bool onDevice = kit->availability == 0;
            const bool neverStarted = ! onDevice && kit->progress < 0.0f && ! kit->checking && now - started > 5000.0;
            // The 0.86 threshold sits below the 0.90 target because the easing only approaches it.
            if (neverStarted || (onDevice && open > 0.86f) || kit->installError.isNotEmpty())
            {
                closingKey = kitKey;
                closingFrom = open;
                closingStart = now;
                kitKey.clear();
                open = 0.0f;
            }
        }
        else
        {
            kitKey.clear();
            open = 0.0f;
        }
    }
    // Outlasts the 340 ms closing, leaving time for a frame at zero.
    if (closingKey.isNotEmpty() && now - closingStart > 380.0)
        closingKey.clear();
    return kitKey.isNotEmpty() || closingKey.isNotEmpty();
}

float KitCardDisc::openAmount (const SoundBrowserModel::Kit& kit, double now) const
{
    // An unused slot holds an empty key, which a kit without a key would match.
    if (kit.key.isEmpty())
        return 0.0f;
    if (kit.key == kitKey)
        return open;
    if (kit.key == closingKey)
        return (1.0f - standardEase().apply (juce::jmin (1.0f, (float) ((now - closingStart) / 340.0)))) * closingFrom;
    return 0.0f;
}
} // namespace dusker::soundbrowser
