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
    overlays.add ({ [this] { return rename.isPending(); }, [this] { rename.cancel(); }, OverlayChain::nameFieldRank });
    overlays.add ({ [this] { return noteEditor.isVisible(); }, [this] { noteEditor.dismiss(); },
                    OverlayChain::noteEditorRank });
    overlays.add ({ [this] { return breaks.kitNamer().isVisible(); }, [this] { breaks.kitNamer().dismiss(); },
                    OverlayChain::cardRank });
    overlays.add ({ [this] { return breaks.isChopStripOpen() && dusker.auditionPlayer.isPlaying(); },
                    [this]
                    {
                        dusker.auditionPlayer.stop();
                        breaks.strip().repaint();
                    },
                    auditionRank });
    overlays.add ({ [this] { return pullEditor.isVisible(); }, [this] { pullEditor.dismiss(); }, duckingRank });
    overlays.add ({ [this] { return feel.isVisible(); }, [this] { feel.dismiss(); }, OverlayChain::panelPopoverRank });
    menu.addKeyListener (&feelEscape);
    feel.addKeyListener (&feelEscape);
    sequencerPage.onDismissOverlays = [this] { dismissOverlays (&noteEditor); };
}

void DuskerEditor::dismissOverlays (const juce::Component* except)
{
    captionChip.setText ({});
    library.collectionOffer().dismiss();
    // The feel panel lives inside the lane menu.
    if (feelShowing() && except != &feel)
        menu.dismiss();
    for (Popover* popover : std::initializer_list<Popover*> { &shelf, &packCard, &noteEditor, &feel, &pullEditor, &exportSheet,
                                                              &newTakePopover })
        if (popover != except)
            popover->dismiss();
}

bool DuskerEditor::closeTopOverlay()
{
    captionChip.setText ({});
    // The automatic mix's show sits over the mixer page: Escape cancels its run first.
    if (mixRun.running() && mixShow.isOpen())
    {
        cancelAutoMixRun ({});
        return true;
    }
    if (overlays.closeTop())
        return true;
    if (isAccountShowing())
    {
        accountPanel->handle ("close");
        return true;
    }
    if (tour.isOpen())
    {
        // On the first card Escape answers "NO THANKS".
        if (tour.stepNow() == WelcomeTour::intro)
            tour.press (WelcomeTour::noThanks);
        else
            tour.dismiss();
        return true;
    }
    if ((panelMode == 3 || panelMode == 5) && grooveView.escapePressed())
        return true;
    if (workbenchEscape())
        return true;
    // An armed ambiance well steps back as its BACK key does; a running take goes on.
    if (ambianceArmed && ! ambianceRecording && selectedLane == armedAmbianceLane && isBlankAmbianceLane (selectedLane))
    {
        ambianceAction (SoundBand::AmbianceWay::Back);
        return true;
    }
    // Then the side panel: an open kit of the sound browser closes before the browser does.
    if (soundBrowser.escape())
        return true;
    if (panelMode != 0)
    {
        setPanel (0);
        return true;
    }
    if (stepsStrip.midiOut)
    {
        setMidiOutMode (false);
        return true;
    }
    // The chop strip lies under the settings panel and beside the MIDI OUT mode: it goes after them.
    return breaks.escape();
}
} // namespace dusker
