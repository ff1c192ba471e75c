#pragma once
// The sound area of the window: the sound band of the selected lane (its layers, keys and
// status card), the ambiance well's recording, the break flow (the chop key and the chop
// strip), the chop bank and the workbench's chop panel.
#include "processor/DuskerProcessor.h"
#include "processor/RollPicks.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/SoundRole.h"
#include "ui/editor/sound/EditorBreak.h"
#include "ui/editor/sound/EditorChopPanel.h"
#include "ui/shared/EditTarget.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundEdits.h"
#include <array>

namespace dusker::editor
{
class SoundSection : public Section, public SoundRole
{
public:
    SoundSection (EditorShell& s, DuskerProcessor& d) : shell (s), dusker (d) {}

    // The sound band of the selected lane (EditorSound.cpp).
    void wireSoundBand();
    void layoutSoundBand();
    void feedSoundBand() override;
    SoundBand& soundBandView() noexcept { return soundBand; }
    // What the band shows: its tab, the lane and the layer.
    int soundBandSection() const noexcept override { return soundBand.shownSection(); }
    int soundBandLane() const noexcept override { return soundBand.shownLaneIndex(); }
    int soundBandLayer() const noexcept override { return soundBand.shownLayer(); }
    juce::Rectangle<int> opaqueSoundBandAbove (const juce::Component& below) const override;
    const SoundBand& soundBandView() const noexcept { return soundBand; }
    // The band's status card: its facts and its action (EditorSoundStatus.cpp).
    void feedSoundStatus (int lanesSelected) override;

    // The ambiance well's recording for a blank ambiance lane (EditorAmbiance.cpp).
    void ambianceAction (SoundBand::AmbianceWay way);
    void armAmbiance (int lane) override;
    void recordAmbiance();
    // Listens to the chosen source unless the kit builder already listens to one.
    juce::String listenToMic();
    void refreshAmbianceRecording() override;
    void landAmbiance (kit::Recorder::Take take, const juce::String& name);
    bool isBlankAmbianceLane (int lane) const override;
    bool isAmbianceArmed() const noexcept override { return ambianceArmed; }
    void setAmbianceArmed (bool armed) noexcept override { ambianceArmed = armed; }
    int armedAmbianceLaneNow() const noexcept override { return armedAmbianceLane; }
    bool isAmbianceRecording() const noexcept override { return ambianceRecording; }
    // Still public for the window's Escape step, which reads them directly.
    int armedAmbianceLane = -1;
    bool ambianceArmed = false, ambianceRecording = false;
    // Ends an armed or running ambiance recording, which belonged to the session replaced
    // (EditorAmbiance.cpp).
    void resetRecordingState();

    // The chop key, the chop strip and reading a break (EditorBreak*.cpp).
    EditorBreak& breakFlow() noexcept { return breaks; }
    const EditorBreak& breakFlow() const noexcept { return breaks; }
    WorkbenchChops& workbenchChopPanel() noexcept { return workbenchChops; }
    // The workbench's chop panel's focused chop, heard; a built kit's chop dropped on a lane.
    int focusedWorkbenchChop() override;
    void hearWorkbenchChop (int chop) override;
    void useChopOnLane (int chop, int lane) override { breaks.useChopOnLane (chop, lane); }
    // The chop strip as the workbench's recording sources, the Clear menu and the band's vinyl
    // ask of it: waiting for the phone or ready to record, the phone app open, the strip emptied,
    // its source row, whether it holds chops or a loop, and whether it lies over an area of the
    // window.
    bool isChopStripWaitingForPhone() noexcept override { return breaks.strip().currentMode() == ChopStrip::phoneWait; }
    bool isChopStripReadyToRecord() noexcept override { return breaks.strip().currentMode() == ChopStrip::readyToRecord; }
    void setChopStripPhoneOpen (bool open) override { breaks.strip().setPhoneOpen (open); }
    void clearChopStrip() override { breaks.strip().clear(); }
    void setChopStripInput (const ChopStripInput& input) override { breaks.strip().setInputSource (input); }
    bool breakHasChops() noexcept override { return ! breaks.strip().chopRows().empty(); }
    bool breakHasLoop() noexcept override { return breaks.strip().loopClip() != nullptr; }
    bool chopStripCovers (juce::Rectangle<int> area) override;
    bool isChopStripOpen() const noexcept override { return breaks.isChopStripOpen(); }
    void openBreakRecorder (bool phone) override { breaks.openBreakRecorder (phone); }
    void importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip) override { breaks.importBreakFile (file, name, source, openStrip); }
    // The chop strip's bank handed to the chop voices; while one is set the pad keys play its
    // chops (EditorChopBank.cpp).
    void adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank) override;
    bool playChopKey (int pad, float velocity);
    // The workbench's chop panel's recording and mic requests.
    void wireChopPanelRequests();
    void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) override;

    // Its share of the window's tick, notices, Escape and keys (EditorSoundShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    void changed (What what) override;
    void overlays (OverlayChain& chain) override;
    bool escape (EscapeRound round) override;
    bool key (const juce::KeyPress& key, KeyRound round) override;

private:
    // The band's layer keys: rolls, library steps, saving and adding (EditorSoundLayers.cpp).
    void wireSoundLayerKeys();
    void feedSoundLayerKeys (const Lane& lane);
    std::array<juce::String, 3> layerOriginsOf (const Lane& lane) const;
    void wireSoundStatus();
    void feedLayerKits();

    EditorShell& shell;
    DuskerProcessor& dusker;
    ProcessorEditTarget soundTarget { dusker };
    SoundEdits soundEdits { soundTarget };
    RollDraw soundDraw { (std::uint64_t) juce::Random::getSystemRandom().nextInt64() };
    SoundBand soundBand;
    EditorBreak breaks { shell, dusker };
    WorkbenchChops workbenchChops { dusker.getAuditionPlayer() };
};
} // namespace dusker::editor
