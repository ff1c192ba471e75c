#pragma once
// Where the editor's pages and its own surfaces lie in its fixed logical space of 1100 x 668:
// the base regions of the two pages, the record-options bar, the Clear key beside the kit
// chooser and the status caption's anchor between it and the feel controls. Pure arithmetic,
// so the rules can be checked without a window.
#include "ui/chrome/TopBar.h"
#include "ui/editor/shell/PagesAndPanels.h"

namespace dusker::editorlayout
{
constexpr int width = 1100, height = 668;
constexpr int headerHeight = 44, footerHeight = 60;

struct Inputs
{
    editor::Page page = editor::Page::pattern;
    bool mixerDrawerOpen = false;
    bool padsView = false;
    TopBarLayout top;          // the top bar's own layout
    int clearText = 0;         // "Clear" at 15 px, weight 700, rounded up
    int chopText = 0;          // "Chop a break" alike
};

struct Regions
{
    juce::Rectangle<int> header, footer, machineBand, soundBand, content, recordBar, autoMixBar;
    juce::Rectangle<int> clearButton, chopKey, captionAnchor, learnStrip;
    int captionCentreX = width / 2;
    juce::Rectangle<int> mute; // the transport bar's MUTE key, in the editor's space
};

// The width of "Clear" in the real typeface.
int clearTextWidth();
int chopTextWidth();

Regions compute (const Inputs& in);

// The mixer drawer's sound area under its channel strip's 34 px row.
juce::Rectangle<int> belowChannelStrip (juce::Rectangle<int> soundBand);
} // namespace dusker::editorlayout
