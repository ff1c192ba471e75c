// The new-take popover in the window: the take row asks it what a new take copies, over the
// band's empty slot, and its choice makes the take.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::wireNewTake()
{
    addChildComponent (newTakePopover);
    overlays.add ({ [this] { return newTakePopover.isVisible(); }, [this] { newTakePopover.dismiss(); }, OverlayChain::cardRank });
    newTakePopover.onChoose = [this] (TakeCopyOptions options) {
        takeRow.newTake (options);
        refreshBand();
    };
    newTakePopover.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    takeRow.hooks.askNewTakeOptions = [this] (std::shared_ptr<const PatternModel> pattern, const juce::String& title) {
        dismissOverlays (nullptr);
        menu.dismiss();
        const auto anchor = grooveDesk.newTakeAnchor.isEmpty() ? band.addTakeRect() + band.getPosition() : grooveDesk.newTakeAnchor;
        newTakePopover.open (anchor, std::move (pattern), title);
    };
}
} // namespace dusker
