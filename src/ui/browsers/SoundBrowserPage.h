#pragma once
// The sound browser's page: the head (title, counts, order and source chips, the open kit's
// thumbnail and facts), the grid of kit cards, the open kit's category columns and the sound
// chips, over the browser model. The body is painted into a cached layer that is redrawn only
// when the results, the scroll or the cards' animation change; the hovered card is drawn live.
// The library rail stands at the left (drawn live too) and the EXPLORE page in the body.
#include "ui/browsers/KitCardDisc.h"
#include "ui/browsers/SoundBrowserRail.h"
#include "ui/toolkit/Motion.h"

namespace dusker
{
namespace soundbrowser
{
struct ExploreLayout;
}

class SoundBrowserPage : public juce::Component, public juce::FileDragAndDropTarget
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
    juce::Rectangle<int> backButton() const { return { 222, 14, 26, 26 }; }
    bool showsBackButton() const;
    juce::Rectangle<int> genreTabBounds (int tab) const;
    // The bottom row's NEW KIT button: offered on the plain library list while onNewKit is set,
    // outside roll-with picking; empty otherwise.
    juce::Rectangle<int> newKitButton() const;
    // A rectangle of the list (kit cards, explore tiles) on the page.
    juce::Rectangle<int> listOnPage (juce::Rectangle<int> r) const { return r.translated (0, model.listTop - model.listScroll); }

    // The rail: its rows where they lie now, the scroll and the two sections' folds.
    const soundbrowser::RailLayout& railLayout() const { return rail; }
    int railScroll() const { return railScrollPx; }
    float collectionsFoldValue() const { return collectionsFold.value; }
    // Folds or unfolds COLLECTIONS or EXPLORE (other shelves: nothing).
    void toggleSection (int shelf);
    // A card's cover square on the page, scrolled.
    juce::Rectangle<int> cardOnPage (int cardIndex) const;
    juce::Rectangle<int> soundOnPage (int cellIndex) const;

    // Starts the record disc of a kit whose download the page just asked for.
    void startDisc (const juce::String& kitKey);
    bool stepCards (float dtMs);
    bool stepFolds (float dtMs);
    // The kind columns glide towards their target; true while they move.
    bool stepColumns (float dtMs);
    const soundbrowser::KitCardDisc& disc() const { return cardDisc; }

    // The results changed (the model calls this through onRebuilt when the page owns it).
    void resultsChanged();
    int layerPaints() const { return layerPaintCount; }
    Hit hovered() const { return hover; }
    juce::String hoverText (Hit h) const;

    // What the clicks ask for, each called only when set.
    std::function<void (const juce::String& kitKey)> onUseKit;
    std::function<void (const juce::String& packId)> onDownload, onCancelDownload;
    std::function<void (int soundIndex)> onAudition;
    std::function<void (int soundIndex, const juce::MouseEvent&)> onDragSound;
    std::function<void (const juce::String& kitKey, juce::Rectangle<int> anchor)> onKitMenu;
    std::function<void (const juce::String& kitKey)> onToggleStar;
    // A right-button press on a placeable sound: its choice and its cell on the page.
    std::function<void (int choice, juce::Rectangle<int> cell)> onSoundMenu;
    // NEW COLLECTION in the rail, with its row on the page.
    std::function<void (juce::Rectangle<int> row)> onNewCollection;
    std::function<void()> onNewKit;
    // Files dropped on the page: only ".pack" files, or anything with a folder among them.
    std::function<void (const juce::StringArray& files)> onDropPacks, onDropFolders;
    bool fileDragOver() const noexcept { return dragOver; }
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
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int, int) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int, int) override;

private:
    void paintHead (juce::Graphics&);
    void paintGenreTabs (juce::Graphics&);
    void paintExplore (juce::Graphics&, const soundbrowser::ExploreLayout&);
    void paintDropTarget (juce::Graphics&);
    Hit exploreRegionAt (const soundbrowser::ExploreLayout&, juce::Point<int> listPoint) const;
    Hit railRegionAt (juce::Point<int> p) const;
    void clickRail (Hit hit);
    void clickExplore (Hit hit);
    void layoutRail();
    void syncFolds();
    bool columnsScroll() const;
    void wheelColumns (const juce::MouseWheelDetails& wheel);
    int headTitleWidth() const;
    int headTextRight() const;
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
    Hit pressed;
    juce::Point<int> pressPoint;
    soundbrowser::RailLayout rail;
    int railScrollPx = 0;
    // The sections start folded whatever the saved open flags; opening their shelf unfolds them.
    libmotion::Toggle collectionsFold, exploreFold;
    bool dragOver = false, packDragOver = false;
    juce::Image layer;
    bool layerDirty = true;
    int layerPaintCount = 0;
    libmotion::Clock clock;
};
} // namespace dusker
