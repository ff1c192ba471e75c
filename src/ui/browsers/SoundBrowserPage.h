#pragma once
// The sound browser's page: the head (title, counts, order and source chips, the open kit's
// thumbnail and facts), the grid of kit cards, the open kit's category columns and the sound
// chips, over the browser model. The body is painted into a cached layer that is redrawn only
// when the results, the scroll or the cards' animation change; the hovered card is drawn live.
// The library rail stands at the left (drawn live too) and the EXPLORE page in the body.
#include "ui/browsers/KitCardDeal.h"
#include "ui/browsers/KitCardDisc.h"
#include "ui/browsers/SoundBrowserBottomRow.h"
#include "ui/browsers/SoundBrowserDetails.h"
#include "ui/browsers/SoundBrowserPageState.h"
#include "ui/browsers/SoundBrowserRail.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Overlays.h"
#include <cmath>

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
    // The bottom row's buttons where they stand now (TRY AGAIN, DOWNLOAD ALL, UPDATE, IMPORT…,
    // NEW KIT, each only when it applies), and one of them by its region (empty when absent).
    std::vector<soundbrowser::BottomButton> bottomButtons() const;
    juce::Rectangle<int> bottomButton (SoundBrowserModel::Region region) const;
    juce::Rectangle<int> newKitButton() const { return bottomButton (SoundBrowserModel::newKit); }
    // The search box in the rail's top, its text field, and its clear key while something is
    // searched (empty otherwise). Ctrl+F gives the field the keyboard.
    juce::Rectangle<int> searchBoxBounds() const { return { 21, 19, 176, 30 }; }
    juce::TextEditor& searchBox() noexcept { return searchField; }
    juce::Rectangle<int> clearSearchButton() const;
    bool keyPressed (const juce::KeyPress&) override;

    // The open kit's head keys where they stand (each empty when absent) and the action's text.
    struct HeadKeys
    {
        juce::Rectangle<int> star, action, name, artist, about;
        // On EXPLORE, the maker line of a kit not the user's: it opens the maker's kits.
        juce::Rectangle<int> maker;
        juce::String actionText;
    };
    HeadKeys headKeys() const;
    // The open kit's details while ABOUT is on (no keys otherwise), and a key's place on the page.
    soundbrowser::KitDetails kitDetails() const;
    juce::Rectangle<int> detailKeyOnPage (int keyIndex) const;

    // Picking the kits a roll draws from: the head's DONE key (empty outside picking or with a
    // kit open).
    juce::Rectangle<int> doneButton() const;

    // The panel's own keys along its bottom: the dismiss tab and the EXPAND / COMPACT VIEW toggle.
    juce::Rectangle<int> dismissTab() const;
    juce::Rectangle<int> viewToggle() const;
    // Expanded, the page takes the editor's whole body; the size clock eases it there and back.
    void setExpanded (bool on);
    // Compact, the panel shrinks to the band's height so the lanes under it show whole (a sound
    // dragged out of the expanded page needs them).
    void setCompact (bool on);
    bool isCompact() const noexcept { return size.compact.target; }
    // Under the kit workbench the page's rail and dismiss tab end above the workbench's band and
    // it has no EXPAND / COMPACT VIEW toggle. Leaving the mode drops the workbench's picture.
    void setWorkbench (bool on);
    bool inWorkbench() const noexcept { return workbenchMode; }
    // The still picture of the workbench (page and band, 564 px tall from the page's top) that
    // the page draws in their place while it moves; it shows only while a picture is held.
    void setWorkbenchCover (const juce::Image& picture, bool show);
    void showWorkbenchCover (bool show);
    bool holdsWorkbenchCover() const noexcept { return workbenchCover.isValid(); }
    bool workbenchCoverShown() const noexcept { return coverShown; }
    // The open built kit's name in the head, where the workbench's name box lies (empty unless
    // the head shows a built kit of the user's).
    juce::Rectangle<int> nameFieldBounds() const;
    // Settled: open, full size, none of the open, compact or expanded animations running.
    bool isSettled() const;
    // Shown, the panel slides down into place; hidden, it slides up and the page hides at the end.
    void slideOpen (bool on);
    bool stepSize (float dtMs);
    const soundbrowser::SizeAnimation& sizeAnimation() const noexcept { return size; }
    // How far down the panel reaches now (the extent of the size animation at this page's heights).
    int visibleHeight() const;
    // What the panel hides of the page under it: all above its moving bottom edge, as it fills
    // that with paper; empty while it is not shown.
    juce::Rectangle<int> hiddenArea() const;
    // The heights the page takes: normal and expanded (the editor's areas).
    void setHeights (int normal, int expandedHeight);
    // The panel's full height at the size clock's values (normal, expanded, compact).
    int panelHeight() const;
    bool hitTest (int x, int y) override;

    // The list's scrollbar (x 1072..1079, while the content is taller than the view) and the kind
    // columns' one under them (while there are more than 7), with their thumbs; empty otherwise.
    juce::Rectangle<int> listScrollbar() const;
    juce::Rectangle<float> listThumb() const;
    juce::Rectangle<int> columnTrack() const;
    juce::Rectangle<float> columnThumb() const;
    int listViewBottom() const;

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
    // A sound row's save star on the page (empty when its sound cannot be saved).
    juce::Rectangle<float> saveStarOnPage (int cellIndex) const;
    // The picture a dragged sound cell carries: the cell with a soft shadow and an outline, at scale 2.
    juce::Image soundDragImage (int cellIndex);

    // Starts the record disc of a kit whose download the page just asked for.
    void startDisc (const juce::String& kitKey);
    bool stepCardAnimations (float dtMs);
    bool stepSectionFolds (float dtMs);
    // The kind columns glide towards their target; true while they move.
    bool stepColumns (float dtMs);
    const soundbrowser::KitCardDisc& disc() const { return cardDisc; }
    // The sound preview the page started last: the editor's tick feeds its level, and the kit
    // that sound belongs to plays its ranked explore card's cover while it sounds.
    void setPreviewLevel (float level);
    // Above the level the page tells from silence: a quiet level after a quiet one changes nothing.
    static bool isAudible (float level) noexcept { return std::isfinite (level) && level > 0.002f; }
    float previewLevel (const SoundBrowserModel::Kit& kit) const;
    // The welcome tour shows the library: the cards arrive dealt one after another.
    void startDeal();
    // Card i's share of its arrival while the deal runs, 0..1 (1 when no deal runs).
    float dealAmount (int cardIndex) const;

    // The results changed (the model calls this through onRebuilt when the page owns it).
    void resultsChanged();
    // The model's lane context changed: the sound chips mark the lane's sounds again.
    void soundTargetChanged() { invalidateLayer(); }
    int layerPaints() const { return layerPaintCount; }
    Hit hovered() const { return hover; }
    juce::String hoverText (Hit h) const;

    // What the clicks ask for, each called only when set.
    std::function<void (const juce::String& kitKey)> onUseKit;
    std::function<void (const juce::String& packId)> onDownload, onCancelDownload;
    std::function<void (int soundIndex)> onAudition;
    // The dragged sound with its picture and the picture's offset from the pointer.
    std::function<void (int soundIndex, const juce::Image& picture, juce::Point<int> offset)> onDragSound;
    std::function<void (const juce::String& kitKey, juce::Rectangle<int> anchor)> onKitMenu;
    std::function<void (const juce::String& kitKey)> onStarKit;
    // The head's kit name (false) or artist (true) button of an own built kit, with its rectangle.
    std::function<void (bool artist, juce::Rectangle<int> button)> onEditKitText;
    // The about view's keys.
    std::function<void (const juce::String& kitKey)> onShowInFolder;
    std::function<void (const juce::String& kitKey, juce::Rectangle<int> key)> onRemoveKit;
    // The size clock moved the page (true while it still moves) or the expanded flag changed.
    std::function<void (bool moving)> onSizeStep;
    // A right-button press on a placeable sound: its choice and its cell on the page.
    std::function<void (int choice, juce::Rectangle<int> cell)> onSoundMenu;
    // NEW COLLECTION in the rail, with its row on the page.
    std::function<void (juce::Rectangle<int> row)> onNewCollection;
    // An open collection's USE key; its head cover or its rail row's right button, with that
    // rectangle on the page.
    std::function<void (const juce::String& collectionId)> onUseCollection;
    std::function<void (const juce::String& collectionId, juce::Rectangle<int> anchor)> onCollectionMenu;
    // A sound row's save star: the sound's id, whether to save it, the star on the page.
    std::function<void (const juce::String& soundId, bool save, juce::Rectangle<int> star)> onSaveSound;
    std::function<void()> onNewKit;
    // Picking kits for the roll: a card of a kit on this device, and the head's DONE key.
    std::function<void (const juce::String& kitKey)> onToggleRollWithKit;
    std::function<void()> onDone;
    // The bottom row: IMPORT… with its button on the page, and the library sync's three keys.
    std::function<void (juce::Rectangle<int> button)> onImport;
    std::function<void()> onDownloadAll, onUpdateAll, onRetrySync;
    // Files dropped on the page: only ".pack" files, or anything with a folder among them.
    std::function<void (const juce::StringArray& files)> onDropPacks, onDropFolders;
    bool fileDragOver() const noexcept { return dragOver; }
    // The hover help line of what the pointer is over (empty over nothing).
    std::function<void (const juce::String& text)> onHoverHelp;

    // Whether the slide and size ease or jump: only a page on screen has anyone to watch them
    // (tests ease them off screen and step them by hand).
    std::function<bool()> animates = [this] { return isShowing(); };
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
    void paintBottomButtons (juce::Graphics&);
    void clickBottomButton (Hit hit);
    void setupSearchField();
    void syncSearchField();
    void clearSearch();
    void paintSearchBox (juce::Graphics&);
    void paintSearchHead (juce::Graphics&);
    void paintSearchSections (juce::Graphics&);
    void paintKitHead (juce::Graphics&, const SoundBrowserModel::Kit& kit);
    void paintCollectionHead (juce::Graphics&);
    static void paintPencilGlyph (juce::Graphics&, juce::Rectangle<float> box);
    void paintPanelKeys (juce::Graphics&);
    void paintRollWithRow (juce::Graphics&);
    void moveSize (libmotion::Toggle& toggle, bool on, float inMs, float outMs);
    void clickRollWithCard (const SoundBrowserModel::Kit& kit);
    Hit headRegionAt (juce::Point<int> p) const;
    void clickHead (Hit hit);
    void clickDetailKey (int keyIndex);
    juce::String headActionHelp() const;
    void paintScrollbars (juce::Graphics&);
    // A press, drag or release on a scrollbar; false when it was not one.
    bool pressScrollbar (Hit hit, juce::Point<int> p);
    bool dragScrollbar (juce::Point<int> p);
    bool releaseScrollbar();
    Hit scrollbarRegionAt (juce::Point<int> p) const;
    struct ThumbDrag
    {
        bool list = false, columns = false;
        int startScroll = 0, startY = 0, startX = 0;
        float startColumns = 0.0f;
    } thumbDrag;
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
    void paintSoundChip (juce::Graphics&, int cellIndex);
    // One kit card where the deal has it: lower and faded while it arrives, absent before.
    void paintDealtCard (juce::Graphics&, int cardIndex, int hoverRegion, bool hovered);
    void setHover (Hit h);
    void popupMenuAt (Hit hit);
    void invalidateLayer();

    SoundBrowserModel& model;
    soundbrowser::KitCardDisc cardDisc;
    soundbrowser::KitCardDeal cardDeal;
    juce::String previewPack;
    float previewLevelNow = 0.0f;
    Hit hover;
    bool dragStarted = false, compactForDrag = false;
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
    libmotion::SearchField searchField;
    // The model's search as the field last followed it: typed text reaches the model a message
    // later, and a refresh in between must not take it back.
    juce::String searchFollowed;
    soundbrowser::SizeAnimation size;
    int normalHeight = 0, expandedHeight = 0;
    bool workbenchMode = false;
    juce::Image workbenchCover;
    bool coverShown = false;
    libmotion::Clock sizeClock;
};
} // namespace dusker
