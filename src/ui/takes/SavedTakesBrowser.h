#pragma once
// The saved-takes browser, shown inside the groove browser over its list: a sidebar with the
// search field and the places (take packs, all takes, my takes, each crate, a new crate) beside
// a grid of take discs, the first of which saves the current take there. It holds copies of the
// listed takes and its own view state, and reports every action through its callbacks; it never
// touches the store or the processor.
#include "export/SavedTakes.h"
#include "ui/toolkit/Overlays.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

namespace dusker
{
class SavedTakesBrowser final : public juce::Component, private juce::ScrollBar::Listener, private juce::KeyListener
{
public:
    enum Mode { packs = 0, allTakes = 1, myTakes = 2, crate = 3 };

    SavedTakesBrowser();
    ~SavedTakesBrowser() override;

    std::function<void()> onClose;
    std::function<void (juce::File, bool patternOnly)> onPutOn;
    std::function<void (juce::File, juce::Rectangle<int>)> onTakeMenu;
    std::function<void (juce::Rectangle<int>)> onNewCrate;
    std::function<void (juce::String, juce::Rectangle<int>)> onSaveTake;
    std::function<juce::String()> saveLabel;
    std::function<void (const juce::String&)> onHint;
    std::function<void (const juce::String&, juce::Rectangle<int>)> onSendCrate;

    int packCount = 0;
    bool newPackWaiting = false;

    // The take-pack page shown in the TAKE PACKS place; it becomes the browser's child.
    void adoptPacksPage (juce::Component& page);

    void setEntries (std::vector<takes::SavedTake> list, const juce::StringArray& crateNames);
    void applyFilter (bool resetScroll, int keepPosition);
    void revealTake (const juce::File& file);
    void showAllTakes();
    void showTakePacks();
    void ensureSelectedVisible();
    juce::String targetCrate() const;
    int selectedPosition() const;

    Mode currentMode() const noexcept { return mode; }
    const juce::File& selectedTake() const noexcept { return selectedFile; }
    const std::vector<takes::SavedTake>& listed() const noexcept { return entries; }
    const std::vector<int>& shownEntries() const noexcept { return shown; }
    // The order of the shown tiles (a and b index the listed takes): newest first while that
    // tab is on and the times differ, else by name, then by file.
    bool savedTakeBefore (int a, int b) const;
    const std::vector<juce::String>& crateNames() const noexcept { return crates; }
    juce::TextEditor& search() noexcept { return searchField; }
    size_t discCacheSize() const noexcept { return discCache.size(); }

    // Geometry in the browser's own coordinates.
    int columns() const;
    int tileWidth() const;
    bool saveTileShown() const;
    juce::Rectangle<int> tileBounds (int slot) const;       // the tile and its caption
    juce::Rectangle<int> moreButton (int slot) const;
    juce::Rectangle<int> sidebarRow (int row) const;         // 0 packs, 1 all, 2 mine, crates, new crate
    juce::Rectangle<int> sendButton() const;                 // empty when it does not apply
    juce::Rectangle<int> gridBounds() const noexcept { return gridArea; }
    const std::vector<juce::Rectangle<int>>& sortTabs() const noexcept { return tabRects; }
    juce::String hoverTextAt (juce::Point<int>) const;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    void scrollBarMoved (juce::ScrollBar*, double start) override;

    bool navigate (const juce::KeyPress&);
    void layoutContent();
    void updateScrollRange();
    void openTakeMenu (int position);
    void takeFocus();
    int rowPitch() const { return tileWidth() + 50; }
    int rowCount() const { return (int) crates.size() + 4; }
    int rowAt (juce::Point<int>) const;
    int slotAt (juce::Point<int>) const;     // slot under the point, -1 in a gap or outside
    bool sortTabsShown() const;
    juce::String searchText() const { return searchField.getText().trim(); }
    juce::String saveText() const;
    juce::Image discFor (int entry, int size);
    void paintSidebar (juce::Graphics&);
    void paintGrid (juce::Graphics&);

    std::vector<takes::SavedTake> entries;
    juce::Component* packsPage = nullptr;
    std::vector<juce::String> crates;
    std::vector<int> shown;
    std::vector<int> crateCounts;
    int myTakesCount = 0;
    std::map<std::pair<int, int>, juce::Image> discCache;
    libmotion::SearchField searchField;
    juce::ScrollBar gridBar { true }, sidebarBar { true };
    Mode mode = allTakes;
    int order = 0; // 0 newest, 1 by name
    juce::String selectedCrate, hintText;
    juce::File selectedFile;
    int gridScroll = 0, sidebarScroll = 0;
    juce::Point<int> hoverPos { -1, -1 };
    juce::Rectangle<int> sidebarArea, listArea, gridArea;
    std::vector<juce::Rectangle<int>> tabRects;
};
} // namespace dusker
