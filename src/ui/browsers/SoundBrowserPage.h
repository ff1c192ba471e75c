#pragma once
// The sound browser's page: the head (title, counts, order and source chips, the open kit's
// thumbnail and facts), the grid of kit cards, the open kit's category columns and the sound
// chips, over the browser model. The body is painted into a cached layer that is redrawn only
// when the results, the scroll or the cards' animation change; the hovered card is drawn live.
#include "ui/browsers/KitCardDisc.h"
#include "ui/toolkit/Motion.h"

namespace dusker
{
class SoundBrowserPage : public juce::Component
{
public:
    explicit SoundBrowserPage (SoundBrowserModel& model);
    ~SoundBrowserPage() override;

    struct Hit
    {
        SoundBrowserModel::Region region = SoundBrowserModel::none;
        int index = -1;
        bool operator== (const Hit& o) const { return region == o.region && index == o.index; }
    };
    // What lies under a point of the page: the click map the mouse and the hover help share.
    Hit regionAt (juce::Point<int> p) const;
    juce::Rectangle<int> chipBounds (int chipIndex) const;
    juce::Rectangle<int> backButton() const { return { 16, 12, 28, 24 }; }
    // A card's cover square on the page, scrolled.
    juce::Rectangle<int> cardOnPage (int cardIndex) const;
    juce::Rectangle<int> soundOnPage (int cellIndex) const;

    // Starts the record disc of a kit whose download the page just asked for.
    void startDisc (const juce::String& kitKey);
    bool stepCards (float dtMs);
    const soundbrowser::KitCardDisc& disc() const { return cardDisc; }

    // The results changed (the model calls this through onRebuilt when the page owns it).
    void resultsChanged();
    int layerPaints() const { return layerPaintCount; }
    Hit hovered() const { return hover; }
    juce::String hoverText (Hit h) const;

    // What the clicks ask for, each called only when set.
    std::function<void (const juce::String& kitKey)> onUseKit;
    std::function<void (const juce::String& packId)> onDownload;
    std::function<void (int soundIndex)> onAudition;
    std::function<void (int soundIndex, const juce::MouseEvent&)> onDragSound;
    std::function<void (const juce::String& kitKey, juce::Rectangle<int> anchor)> onKitMenu;
    std::function<void (const juce::String& kitKey)> onToggleStar;
    // A right-button press on a placeable sound: its choice and its cell on the page.
    std::function<void (int choice, juce::Rectangle<int> cell)> onSoundMenu;
    // The hover help line of what the pointer is over (empty over nothing).
    std::function<void (const juce::String& text)> onHoverHelp;

    // The page clock's time source; tests step it by hand.
    std::function<double()> now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    libmotion::Clock& cardClock() { return clock; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void paintHead (juce::Graphics&);
    void paintBody (juce::Graphics&);
    void paintOpenKitFacts (juce::Graphics&, const SoundBrowserModel::Kit& kit);
    void paintSoundChip (juce::Graphics&, int cellIndex);
    void setHover (Hit h);
    void popupMenuAt (Hit hit);
    void invalidateLayer();

    SoundBrowserModel& model;
    soundbrowser::KitCardDisc cardDisc;
    Hit hover;
    bool dragStarted = false;
    juce::Image layer;
    bool layerDirty = true;
    int layerPaintCount = 0;
    libmotion::Clock clock;
};
} // namespace dusker
