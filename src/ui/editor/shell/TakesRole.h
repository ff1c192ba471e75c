#pragma once
// What the takes section answers the rest of the window: the take packs, the kit cards, the export
// sheet and the artist name.
// The section implements it; the others reach it through the shell's takes().
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace dusker
{
struct Take;
namespace editor
{
class TakesRole
{
public:
    virtual ~TakesRole() = default;

    // The take packs refreshed (always when forced).
    virtual void refreshTakePacks (bool force) = 0;
    // What the takes section offers: the take packs, the kit cards and the built kit's export, a
    // kit name not yet taken, and the artist name.
    virtual juce::String takesPackTitle() const = 0;
    virtual void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title,
                                   juce::Rectangle<int> anchor) = 0;
    virtual void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) = 0;
    virtual void exportBuiltKit (juce::Rectangle<int> anchor) = 0;
    virtual juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const = 0;
    virtual void setArtistName (const juce::String& name, bool announce) = 0;
    // The row's takes sent as a pack, a kit tile's card, the export sheet from its key, whether
    // it shows and its phone face, the take packs page the saved-takes browser holds.
    virtual void sendRowAsPack (juce::Rectangle<int> anchor) = 0;
    virtual void showCardKit (const juce::String& key, juce::Rectangle<int> anchor) = 0;
    virtual void toggleExportSheet (juce::Rectangle<int> segmentInWindow) = 0;
    virtual bool isExportSheetShown() const noexcept = 0;
    virtual void updateExportPhoneFace() = 0;
    virtual juce::Component& takePacksPage() noexcept = 0;

protected:
    TakesRole() = default;
    TakesRole (const TakesRole&) = delete;
    TakesRole& operator= (const TakesRole&) = delete;
};
} // namespace editor
} // namespace dusker
