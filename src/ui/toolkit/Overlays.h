#pragma once
// Window-wide overlays of the editor: the halftone texture, the page slide, and the search field
// of the browsers.
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/SparseTile.h"

namespace dusker
{
// A fine halftone texture over the editor, drawn from one cached tile.
class HalftoneOverlay final : public juce::Component
{
public:
    HalftoneOverlay();
    void paint (juce::Graphics&) override;
    void buildTexture();
    // A new scale needs a new tile.
    void setScale (float newScale);
    const juce::Image& getTile() const noexcept { return tile; }

private:
    juce::Image tile, tileRow;
    SparseTile sparse; // the tile's grain, laid straight into a software renderer's picture
    float scale = 1.0f;
};

// Slides a snapshot of the old page out and of the new page in over 300 ms.
class PageTransition final : public juce::Component
{
public:
    PageTransition();
    // direction +1: the new page comes in from the right; -1 from the left.
    void start (juce::Image oldPage, juce::Image newPage, float direction);
    bool tick (float elapsedMs);
    void finish();
    void paint (juce::Graphics&) override;

    bool isRunning() const noexcept { return slide.running; }
    float slideValue() const noexcept { return slide.value; }
    libmotion::Clock& getClock() noexcept { return clock; }

private:
    juce::Image oldPage, newPage;
    float direction = 1.0f;
    libmotion::Toggle slide { 0.0f, true, false, 1.0f };
    libmotion::Clock clock;
};

namespace libmotion
{
// A text editor that reports when it gains or loses focus.
class SearchField final : public juce::TextEditor
{
public:
    std::function<void()> onFocusChange;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
};
} // namespace libmotion
} // namespace dusker
