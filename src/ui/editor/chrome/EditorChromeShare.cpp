// The chrome section's share of the window: a run of wheel steps ends and the bars follow the
// tick, a new session stops MIDI learning, the name field joins what Escape closes, and the
// transport's keys (Space, the metronome and the recorder).
#include "ui/editor/chrome/ChromeSection.h"
#include "processor/DuskerProcessor.h"
#include "ui/chrome/TransportControls.h"
#include "ui/editor/shell/EditorKeys.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/sequencer/SequencerPanel.h"

namespace dusker::editor
{
TickPoints ChromeSection::tickPoints() const noexcept
{
    return { TickPoint::rested, TickPoint::bands };
}

void ChromeSection::tick (TickPoint at, int dt, double)
{
    if (at == TickPoint::rested)
    {
        const auto& t = shell.tickState();
        if (t.wheelGesture && juce::Time::getMillisecondCounter() - t.wheelGestureStartMs >= 420)
            endWheelGesture();
    }
    else if (at == TickPoint::bands)
        tickChrome (dt);
}

void ChromeSection::changed (What what)
{
    if (has (what, What::session))
        stopMidiLearn();
}

void ChromeSection::overlays (OverlayChain& chain)
{
    chain.add ({ [this] { return rename.isPending(); }, [this] { rename.cancel(); }, OverlayChain::nameFieldRank });
}

bool ChromeSection::key (const juce::KeyPress& key, KeyRound round)
{
    if (round != KeyRound::commands)
        return false;
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::spaceKey && ! mods.isCommandDown())
    {
        // Following the host's transport the key is the host's.
        if (dusker.followsHostTempo())
            return false;
        togglePlay();
        return true;
    }
    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    if (! mods.isShiftDown() || mods.isCommandDown() || mods.isAltDown())
        return false;
    if (c == 'K')
    {
        dusker.toggleClick();
        shell.window().repaint (shell.layoutRegions().footer);
        return true;
    }
    if (c == 'O')
    {
        transport::toggleRecording (dusker, shell.pattern().noteGrid());
        shell.window().repaint (shell.layoutRegions().footer);
        return true;
    }
    return false;
}
} // namespace dusker::editor
