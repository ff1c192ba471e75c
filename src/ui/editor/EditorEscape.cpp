// Keeping the transient overlays orderly: what opening one closes, and what each Escape closes.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
// After the popovers Escape stops what the open chop strip plays, then closes the ducking
// editor, and only then the lane menu's side panels.
constexpr int auditionRank = OverlayChain::cardRank + 1;
constexpr int duckingRank = auditionRank + 1;
} // namespace

void DuskerEditor::wireOverlays()
{
    // The band adds its picker and shelf among the popovers where it is wired.
    overlays.add ({ [this] { return menu.isVisible(); }, [this] { menu.dismiss(); }, OverlayChain::menuRank });
    overlays.add ({ [this] { return chromePart.inlineRename().isPending(); }, [this] { chromePart.inlineRename().cancel(); }, OverlayChain::nameFieldRank });
    overlays.add ({ [this] { return patternPart.noteEditorPopover().isVisible(); }, [this] { patternPart.noteEditorPopover().dismiss(); },
                    OverlayChain::noteEditorRank });
    overlays.add ({ [this] { return soundPart.breakFlow().kitNamer().isVisible(); }, [this] { soundPart.breakFlow().kitNamer().dismiss(); },
                    OverlayChain::cardRank });
    overlays.add ({ [this] { return soundPart.breakFlow().isChopStripOpen() && dusker.auditionPlayer.isPlaying(); },
                    [this]
                    {
                        dusker.auditionPlayer.stop();
                        soundPart.breakFlow().strip().repaint();
                    },
                    auditionRank });
    overlays.add ({ [this] { return mixerPart.pullEditorView().isVisible(); }, [this] { mixerPart.pullEditorView().dismiss(); }, duckingRank });
    overlays.add ({ [this] { return patternPart.feelPopover().isVisible(); }, [this] { patternPart.feelPopover().dismiss(); }, OverlayChain::panelPopoverRank });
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

bool DuskerEditor::closeTopOverlay()
{
    chromePart.captionChipComponent().setText ({});
    // The automatic mix's show sits over the mixer page: Escape cancels its run first.
    if (mixerPart.autoMixRun().running() && mixerPart.autoMixShow().isOpen())
    {
        mixerPart.cancelAutoMixRun ({});
        return true;
    }
    if (overlays.closeTop())
        return true;
    if (settingsPart.isAccountShowing())
    {
        settingsPart.accountPanelNow()->handle ("close");
        return true;
    }
    if (settingsPart.welcomeTour().isOpen())
    {
        // On the first card Escape answers "NO THANKS".
        if (settingsPart.welcomeTour().stepNow() == WelcomeTour::intro)
            settingsPart.welcomeTour().press (WelcomeTour::noThanks);
        else
            settingsPart.welcomeTour().dismiss();
        return true;
    }
    if ((panelMode == editor::Panel::grooves || panelMode == editor::Panel::savedTakes) && libraryPart.grooveBrowser().escapePressed())
        return true;
    if (workbenchPart.workbenchEscape())
        return true;
    // An armed ambiance well steps back as its BACK key does; a running take goes on.
    if (soundPart.ambianceArmed && ! soundPart.ambianceRecording && patternPart.selectedLaneNow() == soundPart.armedAmbianceLane && soundPart.isBlankAmbianceLane (patternPart.selectedLaneNow()))
    {
        soundPart.ambianceAction (SoundBand::AmbianceWay::Back);
        return true;
    }
    // Then the side panel: an open kit of the sound browser closes before the browser does.
    if (libraryPart.soundBrowserShare().escape())
        return true;
    if (panelMode != editor::Panel::none)
    {
        setPanel (editor::Panel::none);
        return true;
    }
    if (patternPart.isMidiOutMode())
    {
        patternPart.setMidiOutMode (false);
        return true;
    }
    // The chop strip lies under the settings panel and beside the MIDI OUT mode: it goes after them.
    return soundPart.breakFlow().escape();
}
} // namespace dusker
