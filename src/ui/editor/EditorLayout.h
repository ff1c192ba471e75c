#pragma once
// Where everything of the editor lies, in its fixed logical space of 1100 x 668: the base
// regions of the two pages and the drawn regions of the header. Pure arithmetic over measured
// text widths, so the rules can be checked without a window.
#include <juce_graphics/juce_graphics.h>

namespace dusker::editorlayout
{
constexpr int width = 1100, height = 668;
constexpr int headerHeight = 44, footerHeight = 60;

// The text widths the header's layout depends on, already rounded up to whole pixels.
struct Measures
{
    int wordmarkEnd = 0;  // the wordmark's width at 26 px, rounded up, plus 40
    int kitName = 0;      // at 15 px, weight 600
    int chop = 0;         // "Chop a break" at 15 px, weight 700
    int clear = 0;        // "Clear" at 15 px, weight 700
    int patternTab = 0;   // "PATTERN" in bold 12
    int mixerTab = 0;     // "MIXER" in bold 12
    int feelLabel = 0;    // the wider of "SWING" and "LOOSE" at 12 px, weight 600
};

// The measures of the real typefaces for a kit name.
Measures measure (const juce::String& kitName);

struct Inputs
{
    int page = 0;              // 0 pattern, 1 mixer
    bool mixerDrawerOpen = false;
    bool padsView = false;
    Measures text;
};

struct Regions
{
    juce::Rectangle<int> header, footer, machineBand, soundBand, content, recordBar, autoMixBar;
    juce::Rectangle<int> kitChip, kitIcon, kitBody, kitText, previousKit, nextKit;
    juce::Rectangle<int> chopButton, clearButton, settings, patternTab, mixerTab;
    juce::Rectangle<int> swing, loose, swingValue, looseValue;
    int feelStart = 0;
    juce::Rectangle<int> captionAnchor, learnStrip;
    juce::Rectangle<int> mute; // set by the transport bar's layout
    int captionCentreX = width / 2;
};

Regions compute (const Inputs& in);
} // namespace dusker::editorlayout
