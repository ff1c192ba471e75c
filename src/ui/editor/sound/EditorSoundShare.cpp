// The sound section's share of the window: the chop banks, the break flow and the band follow
// the tick, a replaced session ends what was armed for the old one, the kit namer and the chop
// strip's audition join what Escape closes, Escape steps back an armed ambiance well and closes
// the chop strip, and the pad keys play the strip's chops.
#include "ui/editor/sound/SoundSection.h"
#include "ui/editor/shell/EditorKeys.h"
#include "ui/sequencer/OverlayChain.h"

namespace dusker::editor
{
namespace
{
// After the popovers Escape stops what the open chop strip plays.
constexpr int auditionRank = OverlayChain::cardRank + 1;
} // namespace

TickPoints SoundSection::tickPoints() const noexcept
{
    return { TickPoint::start, TickPoint::views, TickPoint::bands };
}

void SoundSection::tick (TickPoint at, int dt, double)
{
    switch (at)
    {
        case TickPoint::start:
        {
            // Chop banks: with no chop strip open nothing is published; a retired bank is released
            // only once the audio thread has confirmed it switched away from it.
            auto& chops = dusker.getChopVoices();
            if (chops.hasBank() && ! breaks.isChopStripOpen())
                adoptChopBank (nullptr);
            chops.releaseUnusedBanks();
            break;
        }
        case TickPoint::views: breaks.tick (dt); break;
        case TickPoint::bands:
            refreshAmbianceRecording();
            soundBand.tick (dt);
            break;
        case TickPoint::rested:
        case TickPoint::landed:
        case TickPoint::played:
        case TickPoint::lit:
        case TickPoint::last: break;
    }
}

void SoundSection::changed (What what)
{
    if (has (what, What::sessionReplaced))
        resetRecordingState();
}

void SoundSection::overlays (OverlayChain& chain)
{
    chain.add ({ [this] { return breaks.kitNamer().isVisible(); }, [this] { breaks.kitNamer().dismiss(); }, OverlayChain::cardRank });
    chain.add ({ [this] { return breaks.isChopStripOpen() && dusker.getAuditionPlayer().isPlaying(); },
                 [this]
                 {
                     dusker.getAuditionPlayer().stop();
                     breaks.strip().repaint();
                 },
                 auditionRank });
}

bool SoundSection::escape (EscapeRound round)
{
    // An armed ambiance well steps back as its BACK key does; a running take goes on.
    if (round == EscapeRound::recording)
    {
        const int lane = shell.pattern().selectedLaneNow();
        if (ambianceArmed && ! ambianceRecording && lane == armedAmbianceLane && isBlankAmbianceLane (lane))
        {
            ambianceAction (SoundBand::AmbianceWay::Back);
            return true;
        }
        return false;
    }
    // The chop strip lies under the settings panel and beside the MIDI OUT mode: it goes after them.
    return round == EscapeRound::modes && breaks.escape();
}

bool SoundSection::key (const juce::KeyPress& key, KeyRound round)
{
    return round == KeyRound::chops && playChopKey (padKeyIndex (key), key.getModifiers().isShiftDown() ? 0.5f : 1.0f);
}

void SoundSection::followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench)
{
    workbenchChops.follow (band, dusker.kitBuilderIfMade(), soundId, inWorkbench, shell.dragContainer());
}
} // namespace dusker::editor
