#pragma once
// The popover in which the user chooses what a roll may draw sounds from: any kit of the
// genre, up to three kits or collections, or every kit through the sound browser. It shows and
// reports; the editor keeps the choice and refreshes the shelf through setContent.
#include "ui/generator/RollWithItem.h"
#include "ui/toolkit/Popover.h"

namespace dusker
{
class RollWithShelf : public Popover
{
public:
    using Item = RollWithItem;

    std::function<void (const juce::String&)> onToggle, onHover;
    std::function<void()> onAnyKit, onAllKits;

    void setContent (const std::vector<Item>& kitCandidates, const juce::StringArray& chosenIds, juce::Colour accentColour,
                     const juce::String& anyKitHoverLine, const std::vector<Item>& collectionCandidates);

    int shelfWidth() const;
    int shelfHeight() const;
    // Tile t (0 "ANY KIT", then collections, then kits) at the slab's corner.
    juce::Rectangle<int> tileBounds (int t) const;
    juce::Rectangle<int> allKitsBounds() const;
    // -1 "ALL KITS", a tile index, or -2 for none.
    int tileAt (juce::Point<int> p) const;

    // Opens below the anchor (editor coordinates) at the shelf's size.
    void openBelow (juce::Rectangle<int> anchor);

    std::vector<Item> collections, kits;
    juce::StringArray chosen;
    juce::Colour accent { 0xffe04a30 };
    juce::String anyKitHover { "ANY KIT" };
    int hoveredTile = -2;

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;

private:
    const Item* itemAt (int t) const;
    void paintTile (juce::Graphics&, int t) const;
};
} // namespace dusker
