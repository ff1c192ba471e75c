// The new-take popover in the window: the take row asks it what a new take copies, over the
// band's empty slot, and its choice makes the take.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/sequencer/OverlayChain.h"

namespace dusker::editor
{
void PatternSection::wireNewTake()
{
    shell.window().addChildComponent (newTakePopover);
    shell.overlayChain().add ({ [this] { return newTakePopover.isVisible(); }, [this] { newTakePopover.dismiss(); }, OverlayChain::cardRank });
    newTakePopover.onCreate = [this] (TakeCopyOptions options) {
        takeRow.newTake (options);
        refreshBand();
    };
    newTakePopover.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    takeRow.hooks.askNewTakeOptions = [this] (std::shared_ptr<const PatternModel> pattern, const juce::String& title) {
        shell.overlays().dismissOverlays (nullptr);
        shell.overlays().inkMenu().dismiss();
        const auto anchor = shell.library().newTakeAnchor().isEmpty() ? band.addTakeRect() + band.getPosition() : shell.library().newTakeAnchor();
        newTakePopover.open (anchor, std::move (pattern), title);
    };
}
} // namespace dusker::editor
