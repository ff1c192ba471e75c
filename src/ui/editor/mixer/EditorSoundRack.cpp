// The mixer's sound panel in the window: the selected lane's effects rack under the channel
// strip, open while the lane has channel effects. Every edit it reports is one "Channel
// effects" step; a drag folds into one step and a run of wheel steps into one.
#include "ui/editor/mixer/MixerSection.h"
#include "processor/engine/AnalysisMasterField.h"
#include "ui/soundpanel/NoteOverlap.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/shared/EditTarget.h"

namespace dusker::editor
{
void MixerSection::wireSoundRack()
{
    shell.window().addChildComponent (soundRack);
    soundRack.setRack (true);
    soundRack.setRackOption (true);
    soundRack.onSoundEdited = [this]
    {
        shell.notices().refreshAfterEdit ("Channel effects", false);
        noteChannelEffects();
    };
    soundRack.onReverbEdited = [this] (const PadReverbSettings& s)
    {
        dusker.setPadReverb (s);
        shell.notices().refreshAfterEdit ("Channel effects", false);
    };
    soundRack.showMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor)
    { shell.overlays().inkMenu().showBelow (std::move (items), shell.window().getLocalArea (&soundRack, anchor), 190); };
    soundRack.chokeLinkText = [this] { return overlap::chokeSummary (dusker.getPattern(), soundRack.shownLaneIndex()); };
    soundRack.onOverlapMenu = [this] (juce::Rectangle<int> r) { showOverlapMenu (shell.window().getLocalArea (&soundRack, r)); };
    soundRack.onGesture = [this] (bool on)
    {
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    soundRack.onWheelTurn = [this] { shell.chrome().setWheelGesture(); };
    soundRack.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    shell.overlayChain().add ({ [this] { return mixerSound.open; }, [this] { setMixerSoundOpen (false); },
                    OverlayChain::panelPopoverRank });
}

void MixerSection::layoutSoundRack()
{
    mixerSound.open = shell.pages().pageNow() == Page::mixer && mixerSound.requested;
    soundRack.setVisible (mixerSound.open);
    if (! mixerSound.open)
    {
        soundRack.setBounds ({});
        return;
    }
    soundRack.setBounds (editorlayout::belowChannelStrip (shell.layoutRegions().soundBand));
    refreshSoundRack();
}

void MixerSection::refreshSoundRack()
{
    const int lane = shell.pattern().selectedLaneNow();
    if (shell.pages().pageNow() != Page::mixer || lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    // A newly selected channel shows its rack when it has effects; the close key holds until then.
    // While the press that chose it lasts the rack waits, so the drawer never opens over the
    // fader being dragged; the tick decides once it is let go.
    if (lane != mixerSound.decidedFor && mixer.isMouseButtonDown (true))
        return;
    if (lane != mixerSound.decidedFor)
    {
        mixerSound.decidedFor = lane;
        const bool present = SoundPanel::hasChannelEffects (dusker.getPattern().lanes[(size_t) lane]);
        if (present != mixerSound.requested)
        {
            mixerSound.requested = present;
            shell.window().resized();
            return;
        }
    }
    if (! mixerSound.open)
        return;
    soundRack.setLane (&mixTarget.pattern(), lane, dusker.getPattern().lanes[(size_t) lane].name);
    soundRack.setReverbSettings (dusker.getPadReverb());
    soundRack.repaint();
}

void MixerSection::setMixerSoundOpen (bool open)
{
    if (open && dusker.getPattern().lanes.empty())
        return;
    mixerSound.decidedFor = shell.pattern().selectedLaneNow();
    mixerSound.requested = open;
    if (open && shell.pages().pageNow() == Page::pattern)
    {
        shell.pages().setPage (Page::mixer);
        return;
    }
    soundRack.setLane (nullptr, -1, {});
    shell.window().resized();
    shell.pattern().refreshSoundBand();
    shell.window().repaint (shell.layoutRegions().soundBand);
}

void MixerSection::noteChannelEffects()
{
    const int lane = soundRack.shownLaneIndex();
    if (shell.pages().pageNow() != Page::mixer || lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    const bool present = SoundPanel::hasChannelEffects (dusker.getPattern().lanes[(size_t) lane]);
    if (present == mixerSound.requested)
        return;
    mixerSound.requested = present;
    shell.window().resized();
    shell.window().repaint();
}

void MixerSection::tickEffectViews (int dt)
{
    // A built sound's panel has no channel playing to listen to.
    const bool panel = fxPanel.isShown() && ! fxPanel.showsOutsideLane(), rack = soundRack.isVisible();
    if (! panel && ! rack)
        return;
    // The spectra listen to the channel shown: the effect panel's, else the rack's lane.
    auto& engine = dusker.getEngine();
    const int channel = panel ? fxPanel.channelShown() : soundRack.shownLaneIndex();
    const int field = channel < 0 ? analysisrequest::masterLaneField : channel + 1;
    const auto request = engine.analysisRequest.load();
    if (analysisrequest::laneField (request) != field || analysisrequest::layerField (request) != 0)
        engine.requestAnalysis (field, 0);
    for (int i = 0; i < 4 && engine.analysisBlocks.pop (analysisBlock); ++i)
        if (analysisBlock.request == engine.analysisRequest.load())
        {
            if (panel)
                fxPanel.takeSpectrum (analysisBlock);
            else
                soundRack.takeSpectrum (analysisBlock);
        }
    if (panel && fxPanel.advanceSpectrum (dt))
        fxPanel.repaint();
    if (panel && fxPanel.showsChainKind())
        fxPanel.feedMeters (chainMeterReading (fxPanel.channelShown(), fxPanel.kindShown()));
    if (! rack)
        return;
    soundRack.propagateTempo (dusker.currentBpm());
    if (soundRack.tick (dt))
        soundRack.repaint();
}

// The chain meters the audio thread left in the channel's glue or limiter (the master's
// chain for -1), with the channel's output level.
ChainMeterReading MixerSection::chainMeterReading (int channel, int kind)
{
    ChainMeterReading r;
    if (channel < 0)
        r.level = dusker.getMeters().masterPeak.load();
    else if (channel < (int) dusker.getMeters().laneMeters.size())
        r.level = dusker.getMeters().laneMeters[(size_t) channel].load();
    if (channel >= (int) dusker.getEngine().laneFx.size())
        return r;
    MasterFx& fx = channel < 0 ? dusker.getMasterFx() : dusker.getEngine().laneFx[(size_t) channel].effects;
    if (kind == module::glue)
        r.reduction = fx.glue.meter.load (std::memory_order_relaxed);
    else if (kind == module::limit)
    {
        fx.limit.askForLoudness();
        r.reduction = fx.limit.meter.load (std::memory_order_relaxed);
        r.before = fx.limit.inputLoudness.load (std::memory_order_relaxed);
        r.loudness = fx.limit.outputLoudness.load (std::memory_order_relaxed);
        r.peak = fx.limit.outputPeak.load (std::memory_order_relaxed);
    }
    return r;
}
} // namespace dusker
