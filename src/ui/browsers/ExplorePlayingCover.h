#pragma once
// The cover a ranked explore card shows while a sound of its kit is being previewed: the
// picture dimmed under a row of level bars that rise with the preview's loudness and ripple.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
// level 0..1; nowMs turns the ripple.
void paintPlayingCover (juce::Graphics&, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                        juce::Rectangle<float> cover, float level, double nowMs);
} // namespace dusker::soundbrowser
