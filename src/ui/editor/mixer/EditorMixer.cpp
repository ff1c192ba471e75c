// The mixer page in the window: its strips and master section wired to the master operations,
// its refresh from the live loop, and its meters on the tick.
#include "ui/editor/mixer/MixerSection.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/toolkit/Palette.h"

namespace dusker::editor
{
void MixerSection::wireMixer()
{
    shell.window().addChildComponent (mixerView);
    mixerView.setViewedComponent (&mixer, false);
    mixerView.setScrollBarsShown (false, false);
    mixerView.setScrollBarThickness (10);
    mixerView.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, palette::paper.withAlpha (0.32f));
    mixer.setVisible (false);
    shell.window().addChildComponent (mixBar);
    shell.window().addChildComponent (mixShow);
    mixTarget.onCommit = [this] (const juce::String& label) { shell.notices().refreshAfterEdit (label, false); };

    mixer.onChanged = [this]
    {
        // An action that led to the panel's edit (the duck menu) has named its step already.
        shell.notices().refreshAfterEdit (panelStep.isEmpty() ? juce::String ("MIX") : panelStep, false);
        refreshMixer();
    };
    mixer.onMasterParameter = [this] (const juce::String& id, float value)
    {
        masterSection.setMasterParameter (id, value);
        refreshMixer();
        shell.window().repaint (shell.layoutRegions().footer);
    };
    mixer.onCharacter = [this] (int look)
    {
        masterSection.applyLook (look);
        refreshMixer();
    };
    mixer.onSelectStrip = [this] (int channel)
    {
        mixerSound.decidedFor = -1; // a click on a strip decides again whether its rack shows
        masterSelected = channel < 0;
        if (channel >= 0)
            shell.pattern().selectLane (channel);
        refreshMixer();
    };
    mixer.onOpenStrip = [this] (int lane) { openLaneEditor (lane); };
    mixer.onSolo = [this] (int lane, bool exclusive)
    {
        shell.pattern().toggleLaneSolo (lane, exclusive);
        refreshMixer();
    };
    mixer.onMute = [this] (int lane)
    {
        shell.pattern().toggleLaneMute (lane);
        refreshMixer();
    };
    mixer.onEffectsBypass = [this] (int lane)
    {
        shell.showCaption (masterSection.toggleEffectsOff (lane));
        refreshMixer();
    };
    mixer.onResetStrip = [this] (int lane)
    {
        if (lane < 0)
            mixRun.endAutoMix();
        shell.showCaption (masterSection.resetEffects (lane));
        refreshMixer();
    };
    mixer.onHint = [this] (const juce::String& text)
    {
        mixer.setHoverText (text);
        shell.showHoverHelp (text);
    };
    mixer.onLeave = [this] { shell.pages().setPage (Page::pattern); };
    // One drag is one undo step; a master control's drag is one host gesture.
    mixer.onGesture = [this] (bool on, const juce::String& id)
    {
        dusker.setEditGesture (on);
        if (id.isNotEmpty())
            if (auto* parameter = dusker.getParameterState().getParameter (id))
            {
                if (on)
                    parameter->beginChangeGesture();
                else
                    parameter->endChangeGesture();
            }
    };
    wireMixerDeck();
    wireAutoMix();
    wireMixPresets();
    wireChannelStrip();
}

void MixerSection::layoutMixer()
{
    const bool onMixer = shell.pages().pageNow() == Page::mixer;
    mixer.setVisible (onMixer);
    mixerView.setVisible (onMixer);
    mixBar.setVisible (onMixer);
    mixShow.setVisible (onMixer && mixRun.running() && ! mixAway);
    if (! onMixer)
    {
        channelStrip.setVisible (false);
        presetCard.dismiss();
        return;
    }
    mixBar.setBounds (shell.layoutRegions().autoMixBar);
    placeMixerStrips();
    mixShow.setBounds (shell.layoutRegions().autoMixBar.getUnion (shell.layoutRegions().content));
    layoutChannelStrip();
    refreshMixer();
}

// The strips keep the whole page's height, which they need. While the drawer lies over the
// page's lower part they scroll in the room above it, and opening it brings the faders there,
// so none lies under the drawer.
void MixerSection::placeMixerStrips()
{
    const auto whole = shell.layoutRegions().content;
    auto room = whole;
    if (! shell.layoutRegions().soundBand.isEmpty())
        room.setBottom (juce::jlimit (whole.getY(), whole.getBottom(), shell.layoutRegions().soundBand.getY()));
    const bool scrolls = room.getHeight() < whole.getHeight();
    const bool opening = scrolls && mixerView.getHeight() != room.getHeight();
    mixerView.setScrollBarsShown (scrolls, false);
    // Without its scroll bar the opaque strips fill the view: marked opaque, it keeps the window
    // from painting the hidden lanes under every meter tick.
    mixerView.setOpaque (! scrolls);
    mixerView.setBounds (room);
    mixer.setSize (whole.getWidth(), whole.getHeight());
    if (opening)
        mixerView.setViewPosition (0, whole.getHeight() - room.getHeight());
}

void MixerSection::refreshMixer()
{
    if (! mixer.isVisible())
        return;
    mixer.setPattern (&mixTarget.pattern());
    const auto m = dusker.masterSettings();
    mixer.setMasterState (m, masterLookNames(), matchMasterLook (m));
    mixer.setSelectedChannel (masterSelected ? -1 : shell.pattern().selectedLaneNow());
    channelStrip.setChannel (&dusker.getPattern(), shell.pattern().selectedLaneNow());
    refreshSoundRack();
    refreshLaneEditor();
}

void MixerSection::tickMixer (int dt, double now)
{
    mixer.tickMeters (dt);
    if (mixerSound.decidedFor != shell.pattern().selectedLaneNow() && mixer.isShowing() && ! mixer.isMouseButtonDown (true))
        refreshSoundRack();
    // A hidden view is not followed, so its code is not even entered; it is fed again on its
    // first tick in view.
    if (fxPanel.isVisible() || soundRack.isVisible())
        tickEffectViews (dt);
    if (laneEditor.isVisible())
        tickLaneEditor();
    if (pullEditor.isVisible())
        tickPullEditor();
    if (shell.pages().pageNow() == Page::mixer)
    {
        std::array<float, MixerPanel::maxLanes> levels {};
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = dusker.getMeters().laneMeters[i].load();
        mixer.setMeterLevels (levels.data(), (int) levels.size(), dusker.getMeters().masterPeak.load());
        if ((int) mixer.stripLayouts().size() != juce::jmin ((int) dusker.getPattern().lanes.size(), MixerPanel::maxLanes) + 1)
            refreshMixer();
    }
    if (shell.pages().pageNow() == Page::mixer || mixRun.running())
        pollAutoMix (dt, now);
    if (mixShow.tick (dt) && ! mixRun.running() && mixShow.revealValue() <= 0.0f)
        mixShow.setVisible (false);
}

void MixerSection::showFocusInPanels (int lane)
{
    if (laneEditor.shownLaneIndex() != lane)
        refreshLaneEditor();
    if (soundRack.shownLaneIndex() != lane)
    {
        soundRack.setLane (lane >= 0 ? &mixTarget.pattern() : nullptr, lane, lane >= 0 ? dusker.getPattern().lanes[(size_t) lane].name : juce::String());
        soundRack.setReverbSettings (dusker.getPadReverb());
    }
    channelStrip.setChannel (&dusker.getPattern(), lane);
    if (lane >= 0 && ! masterSelected && mixer.selected() != lane)
        mixer.setSelectedChannel (lane);
}
} // namespace dusker
