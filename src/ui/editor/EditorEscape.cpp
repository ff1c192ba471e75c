// Keeping the transient overlays orderly: what opening one closes, and what each Escape closes.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::wireOverlays()
{
    // The sections add theirs at their ranks; the band adds its picker and shelf where it is wired.
    overlays.add ({ [this] { return menu.isVisible(); }, [this] { menu.dismiss(); }, OverlayChain::menuRank });
    for (auto* section : sections)
        section->overlays (overlays);
    menu.addKeyListener (&keyGuards.feelEscape);
    patternPart.feelPopover().addKeyListener (&keyGuards.feelEscape);
    patternPart.sequencerPageOps().onDismissOverlays = [this] { dismissOverlays (&patternPart.noteEditorPopover()); };
}

void DuskerEditor::dismissOverlays (const juce::Component* except)
{
    chromePart.captionChipComponent().setText ({});
    library.collectionOffer().dismiss();
    // The feel panel lives inside the lane menu.
    if (patternPart.feelShowing() && except != &patternPart.feelPopover())
        menu.dismiss();
    for (Popover* popover : std::initializer_list<Popover*> { &patternPart.rollWithShelf(), &takesPart.takePackCard(), &patternPart.noteEditorPopover(), &patternPart.feelPopover(), &mixerPart.pullEditorView(),
                                                              &takesPart.exportSheetComponent(), &patternPart.newTakeOptions() })
        if (popover != except)
            popover->dismiss();
}

bool DuskerEditor::escapeSections (editor::EscapeRound round)
{
    for (auto* section : sections)
        if (section->escape (round))
            return true;
    return false;
}

bool DuskerEditor::closeTopOverlay()
{
    using editor::EscapeRound;
    chromePart.captionChipComponent().setText ({});
    if (escapeSections (EscapeRound::runs) || overlays.closeTop())
        return true;
    if (escapeSections (EscapeRound::sheets) || escapeSections (EscapeRound::browsers) || escapeSections (EscapeRound::recording)
        || escapeSections (EscapeRound::sidePanel))
        return true;
    if (panelMode != editor::Panel::none)
    {
        setPanel (editor::Panel::none);
        return true;
    }
    return escapeSections (EscapeRound::modes);
}
} // namespace dusker
