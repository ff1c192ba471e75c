// The pattern section's share of the window: its views follow the clock, its popovers join
// what Escape closes, its pads, face and page keys, and a new session on the sequencer page.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/SoundBrowserPage.h"
#include "ui/editor/shell/EditorKeys.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::editor
{
TickPoints PatternSection::tickPoints() const noexcept
{
    return { TickPoint::views, TickPoint::landed, TickPoint::played, TickPoint::lit, TickPoint::bands, TickPoint::last };
}

void PatternSection::tick (TickPoint at, int dt, double now)
{
    switch (at)
    {
        case TickPoint::views:
        {
            // The groove browser's and the sound browser's panels hide the lanes they cover, and the
            // mixer page hides them all: their play-head is not repainted there. Nor under the opaque
            // sound band above them, where an open groove browser pushes the lowest lanes: a step there
            // would only paint the band again.
            auto& window = shell.window();
            juce::RectangleList<int> lanesHidden (shell.pages().pageNow() == Page::mixer && shell.layoutRegions().content.contains (sequencerPanel.getBounds()) ? sequencerPanel.getLocalBounds()
                                                  : window.areaIn (sequencerPanel, shell.library().browserHiddenArea()));
            if (const auto band = shell.sound().opaqueSoundBandAbove (sequencerPanel); ! band.isEmpty())
                lanesHidden.add (window.areaIn (sequencerPanel, band).getIntersection (sequencerPanel.getLocalBounds()));
            sequencerPanel.setHiddenArea (lanesHidden);
            sequencerPanel.setPlayStep ((int) dusker.getClock().displayPosition.load(), dusker.getClock().displayPlaying.load());
            sequencerPage.tick (dt);
            tickBand (dt);
            break;
        }
        case TickPoint::landed: rollWhenKitLanded(); break;
        case TickPoint::played: showPlayedHits (now); break;
        case TickPoint::lit: reshapeOnKnobChange(); break;
        case TickPoint::bands: tickPads (dt); break;
        case TickPoint::last: tickStepsStrip(); break;
        case TickPoint::start:
        case TickPoint::rested: break;
    }
}

void PatternSection::changed (What what)
{
    if (! has (what, What::session))
        return;
    // An open feel panel takes its lane in the new loop; any other menu closes.
    if (feelShowing())
        keepFeelTarget();
    else
        shell.overlays().inkMenu().dismiss();
    sequencerPage.sessionChanged();
    refreshBand();
    rememberRollKnobs();
}

void PatternSection::overlays (OverlayChain& chain)
{
    chain.add ({ [this] { return noteEditor.isVisible(); }, [this] { noteEditor.dismiss(); }, OverlayChain::noteEditorRank });
    chain.add ({ [this] { return feel.isVisible(); }, [this] { feel.dismiss(); }, OverlayChain::panelPopoverRank });
}

bool PatternSection::escape (EscapeRound round)
{
    switch (round)
    {
        case EscapeRound::learning:
            // Listening for a MIDI control is stopped before any overlay closes; only the step
            // note popover is nearer the key.
            if (! noteEditor.isVisible() && (dusker.getMidiLearn().learnSlotArmed.load() >= 0 || dusker.getPadInput().noteLearnTarget() >= 0))
            {
                shell.chrome().stopMidiLearn();
                return true;
            }
            return false;
        case EscapeRound::modes:
            if (isMidiOutMode())
            {
                setMidiOutMode (false);
                return true;
            }
            return false;
        case EscapeRound::page: return shell.pages().pageNow() == Page::pattern && sequencerPage.escape();
        case EscapeRound::runs:
        case EscapeRound::sheets:
        case EscapeRound::browsers:
        case EscapeRound::recording:
        case EscapeRound::sidePanel: break;
    }
    return false;
}

bool PatternSection::key (const juce::KeyPress& key, KeyRound round)
{
    const auto mods = key.getModifiers();
    switch (round)
    {
        case KeyRound::commands:
        {
            const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
            if (mods.isShiftDown() && ! mods.isCommandDown() && ! mods.isAltDown() && c == 'T')
            {
                const bool on = ! dusker.getPadInput().noteRepeat();
                dusker.getPadInput().setNoteRepeat (on);
                if (! on)
                {
                    dusker.getPadInput().releaseAllPads();
                    shell.releaseHeldPadKeys();
                }
                shell.window().repaint (recordRects.recordBar);
                return true;
            }
            if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'P')
            {
                setPadsView (! isPadsView());
                return true;
            }
            return false;
        }
        case KeyRound::pads:
        {
            const int pad = padKeyIndex (key);
            if (pad < juce::jmin ((int) dusker.getPattern().lanes.size(), 12))
            {
                const float velocity = mods.isShiftDown() ? 0.5f : 1.0f;
                padView.flashPad (pad, velocity, true);
                hitPad (pad, velocity);
                return true;
            }
            return false;
        }
        case KeyRound::pattern: return patternKey (key);
        case KeyRound::page:
        case KeyRound::panel:
        case KeyRound::chops: break;
    }
    return false;
}

bool PatternSection::patternKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'G')
    {
        // As the die does: a machine without a kit gets one first, so the roll is heard.
        if (roller.ensureRollKit())
            rollAll();
        return true;
    }
    if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'K' && band.onNewTake)
    {
        band.onNewTake();
        return true;
    }
    // Only what the steps view shows can be deleted: not under a side panel or the pads.
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return shell.pages().panelModeNow() == Panel::none && ! isPadsView() && sequencerPage.deleteSelectedNotes();
    const auto typed = keyCharacter (key);
    if (mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && ! isPadsView())
    {
        const auto command = juce::CharacterFunctions::toUpperCase (typed);
        if (command == 'C')
        {
            sequencerPage.copyShownBar();
            return true;
        }
        if (command == 'V')
        {
            sequencerPage.pasteShownBar();
            shell.window().repaint (shell.layoutRegions().content);
            return true;
        }
        return false;
    }
    if (mods.isCommandDown() || mods.isAltDown())
        return false;
    // + and _ are shifted on most keyboards, so Shift does not matter for the loop length.
    if (typed == '+' || typed == '=' || typed == '-' || typed == '_')
    {
        sequencerPage.stepLoopBars (typed == '+' || typed == '=' ? 1 : -1);
        shell.window().repaint (shell.layoutRegions().content);
        return true;
    }
    if (mods.isShiftDown())
        return false;
    if (typed >= '1' && typed <= '4')
        return sequencerPage.showBarKey ((int) (typed - '1'));
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        sequencerPage.pageBars (code == juce::KeyPress::leftKey ? -1 : 1);
        return true;
    }
    if (juce::CharacterFunctions::toUpperCase (typed) == 'L')
    {
        sequencerPage.toggleShownLaneLock();
        return true;
    }
    return false;
}
} // namespace dusker::editor
