#pragma once
// The buttons along the bottom of the sound browser's plain library list: TRY AGAIN after a
// failed library sync, DOWNLOAD ALL, UPDATE n PACKS, IMPORT… and NEW KIT, placed from the right
// edge leftwards; a button that does not fit is left out.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct BottomButton
{
    SoundBrowserModel::Region region = SoundBrowserModel::none;
    juce::String text;
    bool withIcon = false;
    juce::Rectangle<int> bounds;
};

// Which buttons the page can offer at all: the editor binds import and new kit.
struct BottomOffers
{
    bool import = false, newKit = false;
};

// The buttons in their places, rightmost first, on a page of this width with the row at y.
std::vector<BottomButton> layoutBottomRow (const SoundBrowserModel& model, BottomOffers offers, int width, int y);

// "DOWNLOAD IT · 12 MB" or "DOWNLOAD ALL · 1.2 GB": each pack still to fetch counted once.
juce::String downloadAllLabel (const SoundBrowserModel& model);

// The card whose disc a DOWNLOAD ALL click starts: the first one whose kit is fetchable and fits
// the free space; -1 for none.
int firstDownloadableCard (const SoundBrowserModel& model);
} // namespace dusker::soundbrowser
