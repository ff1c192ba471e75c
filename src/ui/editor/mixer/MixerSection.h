#pragma once
// The mixer page of the window: its strips and master section, the mix presets, the automatic
// mix, the effect panel, the ducking editor, and the drawer under the strips (the channel
// strip, the sound rack and the lane editor). Each group's bodies live in a file of its own.
#include "mix/MixPresetStore.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/MixerRole.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/AutoMixRun.h"
#include "ui/mixer/AutoMixShow.h"
#include "ui/mixer/ChainMeters.h"
#include "ui/mixer/FxPanel.h"
#include "ui/mixer/MasterOps.h"
#include "ui/mixer/MixChannelContext.h"
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/MixPresetOps.h"
#include "ui/mixer/MixTarget.h"
#include "ui/mixer/MixerPanel.h"
#include "ui/mixer/PullEditor.h"
#include "ui/mixer/WavePicture.h"
#include "ui/shared/EditTarget.h"
#include "ui/soundpanel/SoundPanel.h"
#include <map>

namespace dusker::editor
{
class MixerSection : public Section, public MixerRole
{
public:
    MixerSection (EditorShell& shell, DuskerProcessor& dusker) : shell (shell), dusker (dusker) {}

    // The mixer page: its strips and master section, the automatic mix bar and show, and the
    // automatic mix run (EditorMixer.cpp, EditorAutoMix.cpp).
    void wireMixer();
    void layoutMixer();
    void tickMixer (int dt, double now);
    void leaveMixerPage();
    // The page shown again: a run left behind shows again.
    void enterMixerPage() noexcept { mixAway = false; }
    void refreshMixer() override;
    void pressAutoMix();
    void keepAutoMix();
    void cancelAutoMixRun (const juce::String& message);
    // The loop as it was (false) or the run's mix (true), heard and shown at the result.
    void compareAutoMix (bool after);
    MixerPanel& mixerPanel() noexcept { return mixer; }
    AutoMixBar& autoMixBar() noexcept { return mixBar; }
    AutoMixShow& autoMixShow() noexcept { return mixShow; }
    AutoMixRun& autoMixRun() noexcept { return mixRun; }
    MasterOps& masterOps() noexcept { return masterSection; }
    MixPresetOps& mixPresets() noexcept { return presets; }
    bool isMasterSelected() const noexcept { return masterSelected; }
    // The preset plate of the bar from the loop's preset state.
    void refreshMixPlate();
    // The master strip's deck row: its key switches the roll's colour, and the row shows the
    // loop's deck, the switch and the style it comes from (EditorMixerDeck.cpp).
    void wireMixerDeck();
    void refreshMixerDeck() override;
    // The mix preset card over the bar's plate (EditorMixPresets.cpp).
    MixPresetCard& mixPresetCard() noexcept { return presetCard; }
    void togglePresetCard();
    void refreshPresetCard (bool force);
    void savePresetFlow();
    void showYourPresetMenu (const juce::String& id, juce::Rectangle<int> anchor);
    // The channel strip over the mixer's sound area (ChannelStripWiring.cpp).
    MixChannelContext& channelStripComponent() noexcept { return channelStrip; }
    bool isChannelStripShown() const noexcept { return channelStripShown; }
    void setChannelStripShown (bool shown);
    // Whether the drawer under the strips is asked for: the channel strip or the sound rack.
    bool mixerDrawerWanted() const noexcept { return channelStripShown || mixerSound.requested; }

    // The mixer's sound panel: the selected lane's effects rack under the channel strip
    // (EditorSoundRack.cpp). The strip's "ADD EFFECT" opens soundRackPanel().showAddEffectMenu.
    SoundPanel& soundRackPanel() noexcept { return soundRack; }
    SoundPanel& laneEditorPanel() noexcept { return laneEditor; }
    void wireSoundRack();
    void layoutSoundRack();
    // A double-click on a mixer lane's name: the lane editor opens under the channel strip.
    void openLaneEditor (int lane);
    // The note-overlap menu of the selected lane below an anchor in editor coordinates.
    void showOverlapMenu (juce::Rectangle<int> anchor);
    void setMixerSoundOpen (bool open);
    bool isMixerSoundOpen() const noexcept { return mixerSound.open; }
    // The lane editor (EditorLaneEditor.cpp).
    void wireLaneEditor();
    void layoutLaneEditor();
    void refreshLaneEditor();

    // The effect panel over the mixer, opened from a chain slot (EditorFxPanel.cpp).
    FxPanel& fxPanelView() noexcept { return fxPanel; }
    void wireFxPanel();
    std::map<juce::String, float> masterEffectValues() const override;
    // An open master panel follows a controller (or the host) moving the master's effect mixes.
    void followMasterEffects() override;
    // The effect panel as the workbench opens it on a built sound, with the master's values.
    bool isFxPanelShown() const override { return fxPanel.isVisible(); }
    void dismissFxPanel() override { fxPanel.dismiss(); }
    void openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor) override;
    // The lane in focus shown in the lane editor, the sound rack, the channel strip and the mixer.
    void showFocusInPanels (int lane) override;
    void openFxPanel (int module, int channel, juce::Rectangle<int> slot);
    // Asks the limiter for its loudness as it reads it.
    ChainMeterReading chainMeterReading (int channel, int kind);
    // An empty chain slot's menu of the effects the channel (-1 the master) lacks, and adding
    // one at that slot, which then opens its panel.
    void showMixerEffectMenu (int channel, int slot, juce::Rectangle<int> anchor);
    void addEffect (int channel, int kind, int position);

    // The ducking editor and the duck menu over the mixer (EditorPullEditor.cpp).
    PullEditor& pullEditorView() noexcept { return pullEditor; }
    void wirePullEditor();
    void togglePullEditor (int lane, juce::Rectangle<int> anchor);
    void openDuckMenu (int lane, juce::Rectangle<int> anchor);

    // Its share of the window's tick, notices, Escape and keys (EditorMixerShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    void changed (What what) override;
    void overlays (OverlayChain& chain) override;
    bool escape (EscapeRound round) override;

private:
    void tickPullEditor();
    void refreshSoundRack();
    void noteChannelEffects();
    void tickEffectViews (int dt);
    void tickLaneEditor();
    void wireAutoMix();
    void wireMixPresets();
    void pollAutoMix (int dt, double now);
    void finishAutoMixShow();
    void wireChannelStrip();
    void layoutChannelStrip();
    void openChannelStripEffectMenu();

    EditorShell& shell;
    DuskerProcessor& dusker;

    PullEditor pullEditor;
    FxPanel fxPanel;
    SoundPanel soundRack;
    SoundPanel laneEditor;
    struct MixerSound
    {
        bool requested = false, open = false;
        int decidedFor = -1; // the lane whose effects last decided whether the rack shows
    } mixerSound;
    AnalysisBlock analysisBlock; // read from the engine on the tick, too big for the stack

    // The mixer page's state; after the processor it reaches.
    ProcessorMixTarget mixTarget { dusker };
    ProcessorEditTarget soundTarget { dusker }; // the gesture marks of the sound panels' edits
    MasterOps masterSection { mixTarget };
    AutoMixRun mixRun { mixTarget };
    mixpreset::Store presetStore { mixpreset::storeFile() };
    MixPresetOps presets { mixTarget, presetStore, [this] (std::function<void()> action)
                           { mixRun.runMixFade (std::move (action), shell.nowMs()); } };
    std::uint64_t presetEditHash = 0;
    juce::String presetChoiceId;
    LiveWaves liveWaves;
    MixerPanel mixer;
    // The strips in the room the drawer leaves them (EditorMixer.cpp).
    juce::Viewport mixerView;
    void placeMixerStrips();
    AutoMixBar mixBar;
    AutoMixShow mixShow;
    MixPresetCard presetCard;
    MixChannelContext channelStrip;
    bool masterSelected = false, mixAway = false, channelStripShown = false;
    // The name an action gives the panel's edit it leads to (the duck menu's), else "MIX".
    juce::String panelStep;

    JUCE_DECLARE_NON_COPYABLE (MixerSection)
};
} // namespace dusker::editor
