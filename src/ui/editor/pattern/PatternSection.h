#pragma once
// The pattern page's section of the window: the sequencer page, the generator band with its
// choosers and vinyl, the pads and their record strip, and the take row. It owns their widgets,
// wiring, layout, share of the tick and keys; the rest of the window it reaches through the shell.
#include "grooves/roll/RollRequest.h"
#include "processor/DuskerProcessor.h"
#include "ui/chrome/FaceSwitch.h"
#include "ui/editor/pattern/HitClock.h"
#include "ui/editor/pattern/StepsStrip.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/PatternRole.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/generator/FeelPopover.h"
#include "ui/generator/GenrePicker.h"
#include "ui/generator/LoopRoller.h"
#include "ui/generator/MachineBand.h"
#include "ui/generator/RollSettingsOps.h"
#include "ui/generator/RollWithShelf.h"
#include "ui/generator/TakeRowOps.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/sequencer/PadView.h"
#include "ui/sequencer/SequencerPage.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include "ui/sequencer/VinylDisc.h"
#include "ui/takes/NewTakePopover.h"
#include "ui/toolkit/Motion.h"

namespace dusker::editor
{
class PatternSection : public Section, public PatternRole
{
public:
    PatternSection (EditorShell& shell, DuskerProcessor& dusker);

    // Roll commands (EditorRoll.cpp).
    void wireRollHooks();
    bool rollAll();
    // Once per tick while a roll waits for a kit: the band's wait, and the roll once a kit is on.
    void rollWhenKitLanded();
    void rollLane (int lane);
    RollRequest& fillRollRequest (RollRequest& out, StyleKey key);
    RollRequest& patternRollRequest (RollRequest& out);
    void reshapeOnKnobChange();
    void endKnobGesture() override;
    void rememberRollKnobs() override;
    void setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind) override;
    const editor::KnobGesture& knobGesture() const noexcept override { return knobs; }
    LoopRoller& loopRoller() noexcept { return roller; }

    // The generator band on the pattern page, its choosers and its vinyl (EditorBand.cpp).
    MachineBand& machineBand() noexcept { return band; }
    GenrePicker& genrePicker() noexcept { return picker; }
    RollWithShelf& rollWithShelf() noexcept { return shelf; }
    const VinylDisc& vinylDisc() const noexcept { return vinyl; }
    VinylDisc& vinylDisc() noexcept { return vinyl; }
    RollSettingsOps& rollSettingsOps() noexcept { return rollSettings; }
    void refreshBand() override;
    void wireBand();
    void layoutBand();
    void tickBand (int dt);
    // Whether the sound browser lies over the band's record, whose turns and flashes would
    // then repaint the browser's cards under them on every frame.
    bool vinylCovered() noexcept;
    // What the other sections ask of the band: its SEND key lit while the row's takes are on the
    // pack card, the genre chip and picker the tour points at (in the window), and the roll's
    // colour the mixer deck switches.
    void showTakesSending (bool sending) override;
    juce::Rectangle<int> genreChipArea() override;
    void openGenrePicker() override;
    bool isGenrePickerShown() const noexcept override { return picker.isVisible(); }
    juce::Rectangle<int> genrePickerPanel (int extraWidth, int height) const override;
    void dismissGenrePicker() override { picker.dismiss(); }
    void setRollColour (bool on) override;
    // The band and its vinyl as the groove panel shows them: the band's platter given over to
    // the panel's head disc, the band's picture (whole, at a scale) and its take discs in the
    // window, the record painted into a square, covered or not, and whether it moves.
    void setBandOverlaid (bool overlaid) override { band.setOverlaid (overlaid); }
    juce::Image bandPicture() override;
    juce::Image bandBackdrop() override;
    juce::Rectangle<int> takeDiscArea (int take) override;
    void paintVinylInto (juce::Graphics& g, juce::Rectangle<float> square) override;
    void setVinylCovered (bool covered) override { vinyl.setCovered (covered); }
    bool isVinylMoving() const override { return vinyl.isTransitioning() || ! vinyl.getFlashes().empty(); }
    // The kits the roll draws from, as the sound browser picks them.
    juce::StringArray chosenRollKeys() const override { return rollSettings.chosenRollKeys(); }
    void toggleRollWith (const juce::String& key) override { rollSettings.toggleRollWith (key); }

    // The take row: its operations, the take menu with its reorder gesture, saving and the
    // remix (EditorTakes.cpp).
    TakeRowOps& takeRowOps() noexcept { return takeRow; }
    bool keepPackTake (const juce::String& packId, int packTake, int slot) override { return takeRow.keepPackTake (packId, packTake, slot); }
    // The take row as the saved takes and the grooves use it: the loop as a take, whether the
    // row has a current take, a take selected, loaded or put in the row, a new take asked for.
    Take captureTake() const override { return takeRow.captureTake(); }
    bool hasCurrentTake() const noexcept override { return takeRow.hasCurrent(); }
    void selectTake (int index, bool storeFirst) override { takeRow.selectTake (index, storeFirst); }
    void loadTake (Take take, int index, const juce::String& caption, bool ownTempo = false) override { takeRow.loadTake (std::move (take), index, caption, ownTempo); }
    int putInRow (Take& take, int slot) override { return takeRow.putInRow (take, slot); }
    void requestNewTake() override { takeRow.requestNewTake(); }
    void showTakeMenu (int take, juce::Rectangle<int> anchor) override;
    bool isTakeMenuOpen() const noexcept { return takeMenuOpen; }
    // Take index -1 is the current take; without a crate the crate menu opens under the anchor.
    void saveTake (int take, juce::Rectangle<int> anchor = {}, const juce::String& crate = {}) override;
    juce::Result newCrate (const juce::String& name, bool remember);
    // The whole session a saved take was saved from ("Load original session").
    void loadSavedTake (const juce::String& path) override;
    void remixTake();
    // The remix amount from the take row's remix control, its step buttons and the wheel.
    void setVaryPercent (int percent);
    // The take row's remix control in the window; empty while the band is not shown.
    juce::Rectangle<int> remixKeyArea() const;
    // The wheel over the remix control steps the remix amount; false when it is elsewhere.
    bool mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    void wireTakes();
    bool takeMenuPress (const juce::MouseEvent&);
    // The new-take popover the take row asks what to copy (EditorNewTake.cpp).
    NewTakePopover& newTakeOptions() noexcept { return newTakePopover; }
    void wireNewTake();

    // The sequencer page: its panel, the note editor and the handlers that edit the loop.
    SequencerPanel& sequencerPanelComponent() noexcept { return sequencerPanel; }
    const SequencerPanel& sequencerPanelView() const noexcept { return sequencerPanel; }
    SequencerPage& sequencerPageOps() noexcept { return sequencerPage; }
    const SequencerPage& sequencerPageOps() const noexcept { return sequencerPage; }
    StepNoteEditor& noteEditorPopover() noexcept { return noteEditor; }
    // What the other sections ask of the lanes: the lanes selected, lanes and pads flashed or
    // redrawn, the page's top edge and its place among the window's layers, a lane scrolled to,
    // the cards a drag may land on, the note grid and the view rewound with the transport.
    unsigned selectedLaneMask() const noexcept override { return sequencerPanel.selectedLaneMask(); }
    void flashLanes (const std::vector<int>& lanes) override { sequencerPanel.flashLanes (lanes); }
    void flashPad (int lane, float velocity) override { sequencerPanel.flashPad (lane, velocity); }
    void refreshLane (int lane) override { sequencerPanel.refreshLane (lane); }
    int sequencerTop() const noexcept override { return sequencerPanel.getY(); }
    int sequencerPanelLayer() override { return shell.window().getIndexOfChildComponent (&sequencerPanel); }
    void scrollToLane (int lane) override { sequencerPanel.scrollToLane (lane); }
    void setCardDrops (const juce::String& instance, int sounds, int chops) override { sequencerPanel.setCardDrops (instance, sounds, chops); }
    float noteGrid() const noexcept override { return sequencerPanel.getGrid(); }
    void rewindSequencerView() noexcept override { sequencerPanel.rewindView(); }
    // The page's captions, menus, renames and roll requests (PatternSection.cpp).
    void wireSequencerPage();
    // The mixer's solo and mute keys act as the lanes' own; the Clear menu's rows.
    void toggleLaneSolo (int lane, bool exclusive) override;
    void toggleLaneMute (int lane) override;
    void clearSequencer() override;
    void clearOtherTakes() override;
    // A groove or factory groove loaded on the lanes, and the factory groove last loaded.
    void loadGroove (const GroovePreset& groove) override;
    void loadGroovePreset (int index) override;
    int lastGroovePreset() override { return sequencerPage.edits().lastGroovePreset(); }
    juce::String loadedGrooveName() override { return sequencerPage.edits().grooveName(); }
    // The lanes, pads and face switch pushed down under the groove panel's edge; the face switch
    // kept behind a layer of the drawers.
    void lowerLanes (int push) override;
    void putFaceSwitchBehind (juce::Component& layer) override { faceSwitch.toBehind (&layer); }

    // The lane menu's feel panel (EditorMenus.cpp).
    void wireMenus();
    void showLaneFeel (int lane);
    void feelChanged();
    bool feelShowing() const;
    void keepFeelTarget();
    FeelPopover& feelPopover() noexcept { return feel; }

    // SWING and LOOSE on the selected lanes (EditorFeelDials.cpp); readFeelDials is true when
    // the dials changed; the tick's followFeelDials reads them only when what they show from moved.
    std::vector<int> feelLanes() const;
    void wireFeelDials();
    void applyFeelEdit (const EditOutcome& outcome);
    bool readFeelDials() override;
    bool followFeelDials() override;
    // The top bar's dials dragged, reset or changed (the chrome section wires the bar).
    void beginFeelDrag (bool humanize) override;
    void dragFeel (bool humanize, float dy, bool fine) override;
    void resetFeel (bool humanize) override;
    editor::FeelDialsFeed feelDialsFeed() const;

    // Pads: live pad hits, the steps/pads faces and their cross-fade, the focused lane and its
    // meter focus, and the record options strip (EditorPads.cpp, EditorRecordStrip.cpp).
    void hitPad (int lane, float velocity) noexcept;
    void setPadsView (bool on);
    bool isPadsView() const noexcept override { return padsView; }
    // The note snap menu below the sequencer's grid label; with the pads shown it also sets how
    // far recorded hits are pulled to the grid (EditorSnapMenu.cpp).
    void showSnapMenu();
    void applyPadsFade();
    void selectLane (int lane) override;
    int selectedLaneNow() const noexcept override { return selectedLane; }
    void refreshSoundBand() override;
    void publishMeterFocus() override;
    void layoutRecordBar (juce::Rectangle<int> strip);
    void paintRecordBar (juce::Graphics&);
    void showRepeatRateMenu();
    void showCountInMenu (juce::Rectangle<int> anchor);
    // The settings page's choice of the pads' MIDI map.
    void choosePadMap (int map) override;
    // The steps face's tool strip and the MIDI OUT mode it switches (EditorStepsStrip.cpp).
    void setMidiOutMode (bool on);
    bool isMidiOutMode() const noexcept override { return stepsStrip.midiOut; }
    // Leaving for the mixer ends the MIDI OUT mode; the page switch lays the window out itself.
    void dropMidiOutMode();
    void paintDragToDawSheet (juce::Graphics&);
    const stepsstrip::Rects& stepsStripRects() const noexcept { return stepsStrip.rects; }
    juce::Rectangle<int> midiOutKeyArea() const noexcept override { return stepsStrip.rects.midiOutKey; }
    float stepsStripHoverAmount() const noexcept { return stepsStrip.hoverFade.value; }
    PadView& padViewComponent() noexcept { return padView; }
    FaceSwitch& faceSwitchComponent() noexcept { return faceSwitch; }
    const padstrip::Rects& recordBarRects() const noexcept { return recordRects; }
    const Glide& padsFadeGlide() const noexcept { return padsFade; }
    bool isPadsFadeSettled() const noexcept { return padsFadeSettled; }
    // The FIXED value is dragged up and down; the strip's keys light and explain themselves
    // under the pointer (the window's mouse handlers hand them here).
    void mouseDrag (const juce::MouseEvent&);
    void mouseUp (const juce::MouseEvent&);
    void mouseMove (const juce::MouseEvent&);
    void mouseExit (const juce::MouseEvent&);

    void wirePads();
    void layoutPads();
    void tickPads (int dt);
    // The tick's share of refreshSoundBand: all of it once the model, the kit or the selection
    // moved, else only what the library and the downloads change (EditorPads.cpp).
    void followSoundBand();
    editor::SoundBandFeed soundBandFeed() const;
    void settlePadsFade();
    bool recordBarMouseDown (const juce::MouseEvent&);
    void layoutStepsStrip();
    void tickStepsStrip();
    int stepsStripPartAt (juce::Point<int>) const;
    bool stepsStripMouseDown (const juce::MouseEvent&);
    bool stepsStripMouseMove (juce::Point<int>);

    // Played hits: the engine's hit events light the vinyl's rings and the pads (EditorHitEvents.cpp).
    void showPlayedHits (double nowMs);

    // Its share of the window's tick, notices, Escape and keys (EditorPatternShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    void changed (What what) override;
    void overlays (OverlayChain& chain) override;
    bool escape (EscapeRound round) override;
    bool key (const juce::KeyPress& key, KeyRound round) override;

private:
    // The pattern page's own keys, G, K, the steps view's edits and its bars (EditorPatternShare.cpp).
    bool patternKey (const juce::KeyPress& key);
    EditorShell& shell;
    DuskerProcessor& dusker;

    void saveTakeInto (const juce::ValueTree& tree, juce::Rectangle<int> anchor, const juce::String& title,
                       const juce::String& crate);
    void writeSavedTake (const juce::ValueTree& tree, const juce::String& crate, const juce::String& name);

    struct StepsStripState
    {
        enum Part { none, repeat, midiOutKey, done };
        stepsstrip::Rects rects;
        bool midiOut = false;
        int hovered = none;
        // The hovered key's light comes up over a few ticks; a new key starts from dark.
        Glide hoverFade { 0.0f, 0.0f, 0.34f };
    } stepsStrip;
    PadView padView;
    FaceSwitch faceSwitch;
    bool padsView = false;
    Glide padsFade { 0.0f, 0.0f, 0.0f };
    bool padsFadeSettled = true;
    int selectedLane = 0;
    padstrip::Rects recordRects;
    bool repeatMenuOpen = false, countMenuOpen = false, stripHovered = false;
    struct FixedDrag
    {
        bool active = false;
        int startY = 0;
        float startValue = 0.85f;
    } fixedDrag;
    editor::HitClock hitClock;
    editor::KnobGesture knobs;
    juce::String lastCrate; // the crate last made from the save menu

    LoopRoller roller;
    RollSettingsOps rollSettings { dusker };
    TakeRowOps takeRow { dusker };
    bool takeMenuOpen = false;

    // The sequencer page: its panel, the note editor and the handlers that edit the loop.
    SequencerPanel sequencerPanel;
    StepNoteEditor noteEditor;
    SequencerPage sequencerPage { dusker, sequencerPanel };

    MachineBand band;
    VinylDisc vinyl;
    GenrePicker picker;
    RollWithShelf shelf;
    FeelPopover feel; // shown inside the lane menu, as its "Feel" row's side panel
    NewTakePopover newTakePopover;
};
} // namespace dusker::editor
