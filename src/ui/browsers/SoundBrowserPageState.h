#pragma once
// Rules of the sound browser's page that several of its routines share: the explore tags, the
// test for a drop of kit pack files, where the list starts below the head, and the size
// animation of the page (open, compact and wide).
#include "ui/toolkit/Motion.h"

namespace dusker::soundbrowser
{
enum ExploreTag { noTag = 0, trendingTag = 1, newReleasesTag = 2, collabsTag = 4, producersTag = 5 };
ExploreTag exploreTagOf (const juce::String& text);

// True for a non-empty list of existing files that all end in ".pack" or ".zip" (a kit export).
bool allPackFiles (const juce::StringArray& paths);

// What the head shows, for the top of the list area.
struct HeadState
{
    bool searching = false, kitOpen = false, openCollection = false, workbench = false;
    int shelf = 0, exploreView = 0, genreChips = 0;
};
int listTop (const HeadState& state);

// The page's size clock: three eased toggles whose values give the page's extent.
struct SizeAnimation
{
    libmotion::Toggle open, compact, wide;
    int lastExtent = 0;

    struct Step
    {
        bool moving = false, hidePage = false;
        int extent = 140;
        juce::Rectangle<int> repaint;
    };
    // One tick of dt ms on a page of the given size; shown is whether the page is meant to show.
    Step step (float dtMs, int pageWidth, int pageHeight, bool shown);
    int extent() const;
};
} // namespace dusker::soundbrowser
