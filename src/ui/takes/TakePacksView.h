#pragma once
// The take packs view: kept packs as a grid of cover tiles, and an opened pack as a page of its
// takes drawn as records to hear, keep as a take or drag onto the take row. It owns no files and
// calls no service: the editor hands it rows, answers its callbacks and writes back the preview.
#include "core/PatternModel.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <optional>

namespace dusker
{
struct PackTakeTile
{
    juce::String name;
    PatternModel pattern;
    int missing = 0;
    bool hasAudio = false;
};

struct PackRow
{
    juce::String id, name, by;
    juce::Image cover;
    bool opened = false;
    int takeCount = 0;
    PatternModel firstTake;
    std::vector<PackTakeTile> takes;
};

class TakePacksView : public juce::Component
{
public:
    TakePacksView();

    std::function<void (const juce::String&)> onOpenPack;
    std::function<void (const juce::String&, int)> onHearTake;
    std::function<void (const juce::String&, int)> onKeepTake;
    std::function<void (const juce::String&, int, juce::Rectangle<int>)> onShowMissing;
    std::function<void (const juce::String&, juce::Rectangle<int>)> onPackMenu;
    std::function<void (const juce::String&)> onHint;

    void setPacks (std::vector<PackRow> rows);
    void showPackTakes (const juce::String& packId, std::vector<PackTakeTile> tiles);
    void openPack (const juce::String& packId);
    const PackTakeTile* selectedTakeTile() const;
    const std::vector<PackRow>& shownRows() const noexcept { return rows; }

    // The drag description of a pack's take.
    static juce::String takeDragDescription (const juce::String& packId, int take);

    // Geometry in the view's own coordinates.
    int gridColumns() const;
    int tileWidth() const;
    juce::Rectangle<int> tileArt (int index) const;
    juce::Rectangle<int> optionsButton (int index) const;
    juce::Rectangle<int> sortChip (bool byName) const;
    int pageColumns() const;
    juce::Rectangle<int> discBox (int take) const;
    juce::Rectangle<int> keepButton() const;
    juce::Rectangle<int> missingButton() const;
    static juce::Rectangle<int> backZone() { return { 0, 10, 28, 28 }; }
    int maxScroll() const;
    juce::String hintAt (juce::Point<int>) const;

    juce::String openPackId;
    juce::String hintText;
    int selectedTake = -1;
    int scroll = 0;
    int pressedTake = -1;
    bool playing = false;
    bool dragging = false;
    bool sortByName = false;
    juce::Point<int> hoverPos { -1, -1 };

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    std::vector<PackRow> handed; // in the editor's order
    std::vector<PackRow> rows;   // in the shown order
    std::map<std::pair<int, int>, juce::Image> discCache;

    const PackRow* openRow() const;
    PackRow* findRow (const juce::String& id);
    void applySort();
    void closePack();
    void clampScroll();
    int takeAt (juce::Point<int>) const;
    int tileAt (juce::Point<int>) const;
    juce::Image discImage (int take, const PatternModel& pattern);
    void paintGrid (juce::Graphics&);
    void paintPage (juce::Graphics&);
};
} // namespace dusker
