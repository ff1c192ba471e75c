#pragma once
// The facts an open kit's head shows: the rows of its information column and its three wrapped
// text blocks (last download failure, description, licence), and the display form of dates.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct InfoRow
{
    enum Tone { plain = 0, missing = 1, failure = 2, newerInLibrary = 3 };
    juce::String label, value;
    int tone = plain;
    float progress = -1.0f; // 0..1 draws a bar under the value; only the status row has one
};

// onDevice: the kit's sounds are on this computer; onLanes: it is the kit loaded on the lanes.
std::vector<InfoRow> kitInfoRows (const SoundBrowserModel::Kit& kit, const std::vector<SoundBrowserModel::Sound>& sounds,
                                  bool onDevice, bool onLanes);

struct KitTextBlocks
{
    juce::TextLayout error, description, terms;
    float errorHeight = 0.0f, descriptionHeight = 0.0f, termsHeight = 0.0f;
};

KitTextBlocks kitTextBlocks (const SoundBrowserModel::Kit& kit, float width);

// "2024-03-05" reads "5 MAR 2024"; an ISO 8601 time reads the same in local time; anything else
// comes back in upper case.
juce::String libraryDate (const juce::String& text);
} // namespace dusker::soundbrowser
