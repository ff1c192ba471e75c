#pragma once
// The record disc a kit card shows while the download started from the browser runs: it opens
// with the progress, closes once the kit is installed (or the download fails or never starts),
// and a second download sends the first disc closing. Times are milliseconds given by the caller.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct KitCardDisc
{
    juce::String kitKey;       // the kit whose disc is out; empty when none
    float open = 0.0f;
    double started = 0.0;
    juce::String closingKey;
    float closingFrom = 0.0f;
    double closingStart = 0.0;

    void start (const juce::String& key, double now);
    // One tick; kits is the browser's list. True while a disc is out or still closing.
    bool step (float dtMs, double now, const std::vector<SoundBrowserModel::Kit>& kits);
    float openAmount (const SoundBrowserModel::Kit& kit, double now) const;

    static float progressOf (const SoundBrowserModel::Kit& kit);
};
} // namespace dusker::soundbrowser
