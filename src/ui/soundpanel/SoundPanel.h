#pragma once
// The mixer's sound panel: the effect chain of one lane as a rack of module panels (EQ, Boom,
// Saturation, Chorus, Pitch, Effects, Reverb), two open side by side and the rest as tabs, with
// menus to add, remove and configure modules. Each module panel is a SoundPanel itself. It holds
// the pattern and a lane index and finds the lane on each use.
#include "core/PatternModel.h"
#include "processor/engine/EngineOutputs.h"
#include "core/SampleData.h"
#include "ui/shared/Spectrum.h"
#include "ui/shared/WavePeaks.h"
#include "ui/soundpanel/SoundControls.h"
#include "ui/soundpanel/WaveView.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Motion.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace dusker
{
class SoundPanel : public juce::Component
{
public:
    enum Module
    {
        eq = 0,
        sound = 1,
        saturation = 2,
        boom = 3,
        effects = 4,
        reverb = 5,
        chorus = 6,
        pitch = 7
    };
    static constexpr int moduleCount = 8;

    struct RoomPreset
    {
        const char* name;
        float size, damp, preDelay, width;
    };
    static const std::array<RoomPreset, 6>& roomPresets() noexcept;
    static const char* moduleName (int module) noexcept;

    SoundPanel();
    ~SoundPanel() override;

    // The lane editor face (SoundPanelLaneEditor*.cpp): the lane's sample as a zoomable waveform
    // with trim and fade handles, and six knobs.
    void setCompact (bool on);
    bool isCompact() const noexcept { return compact; }
    void setSample (std::shared_ptr<const SampleData> s);
    void setDisplayName (const juce::String& name);
    // Eases the knobs toward the lane's values; true when any moved.
    bool refreshValues();
    void setPlayheadPosition (float p);
    float playheadPosition() const noexcept { return playhead; }
    void fitView();
    void zoomView (float factor, float anchor);
    void scrollView (float start);
    const WaveView& waveView() const noexcept { return view; }
    juce::Rectangle<int> waveArea() const noexcept { return face.wave; }
    juce::Rectangle<int> knobCell (int id) const noexcept;
    // Where a trim or fade handle (41 to 46) sits in the waveform area; nothing without a lane.
    std::optional<juce::Point<float>> handlePoint (int id) const;
    juce::Rectangle<int> zoomButton (int which) const noexcept;
    juce::Rectangle<int> overlapBox() const noexcept { return face.overlap; }
    // Fired by a click on the waveform with the shown lane's index.
    std::function<void (int)> onAudition;

    void setRack (bool on);
    void setRackOption (bool on);
    bool isRack() const noexcept { return rack; }
    bool isModulePanel() const noexcept { return parent != nullptr; }
    int moduleIdentity() const noexcept { return moduleId; }

    // Shows lane `index` of the pattern (none for -1); the same lane and key again refresh.
    void setLane (PatternModel* pattern, int index, const juce::String& key);
    int shownLaneIndex() const noexcept { return controls.laneIndex(); }
    void setReverbSettings (const PadReverbSettings& settings);
    const PadReverbSettings& reverbSettings() const noexcept { return controls.reverbSettings(); }
    void propagateTempo (double bpm);
    double tempoNow() const noexcept { return tempo; }
    // Steps the spectrum and the module panels' glides; true when anything moved.
    bool tick (int elapsedMs);
    void takeSpectrum (const AnalysisBlock& block);
    // The bands it draws: a module panel's are its rack's.
    const Spectrum& rackSpectrum() const noexcept;
    double analysisRateNow() const noexcept { return analysisRate; }

    // The control vocabulary (ids of SoundControls, EQ handles 47 to 50 through the EQ view).
    float controlValue (int id) const;
    void setControlValue (int id, float v);
    juce::String controlReadout (int id) const;
    float controlDefault (int id) const noexcept { return controls.controlDefault (id); }

    // The rack: the modules present (bit n for module kind n), on the shown lane or any lane.
    static int rackMaskOf (const Lane& lane) noexcept;
    // Whether the mixer shows the lane's rack: a module is present or the present set names one.
    static bool hasChannelEffects (const Lane& lane) noexcept;
    int rackMask() const;
    bool isModuleOn (int module) const;
    void setModuleOn (int module, bool on);
    void insertModule (int module);
    void removeModule (int module);
    void toggleModule (int module);
    void openModule (int module);
    void touchModule (int module);
    std::array<int, 2> openSlots() const noexcept { return slots; }
    bool isCollapsed() const noexcept { return collapsed; }
    SoundPanel* modulePanel (int module) const noexcept;
    juce::Rectangle<int> tabRect (int module) const noexcept { return tabs[(size_t) module]; }
    juce::Rectangle<int> tabPowerRect (int module) const noexcept { return tabPowers[(size_t) module]; }

    // The rack's menus; the add-effect menu opens at addAnchor (the channel strip sets it).
    juce::Rectangle<int> addAnchor;
    void showAddEffectMenu();
    void showAddEffectMenu (juce::Rectangle<int> anchor);
    void showModuleMenu (juce::Rectangle<int> anchor);
    void showEffectActions (juce::Rectangle<int> anchor);

    juce::String roomName() const;
    void applyRoomPreset (int index);
    juce::Colour moduleColour() const;
    int mixControl() const noexcept;

    // A module panel's layout.
    juce::Rectangle<int> controlRect (int id) const;
    bool isSlider (int id) const;
    juce::Rectangle<int> powerRect() const noexcept { return power; }
    juce::Rectangle<int> actionsRect() const noexcept { return actions; }
    juce::Rectangle<int> modeChipRect() const noexcept { return modeChip; }
    juce::Rectangle<int> syncToggleRect() const noexcept { return syncToggle; }
    juce::Rectangle<int> moreRect() const noexcept { return more; }
    juce::Rectangle<int> eqRect() const noexcept { return eqArea; }
    bool isExpanded() const noexcept { return expanded; }
    // The control under a point of this panel (0 none).
    int hitTestControl (juce::Point<float> p) const;
    int hoveredControl() const noexcept { return hoverControl; }

    std::function<void()> onSoundEdited;
    std::function<void (const PadReverbSettings&)> onReverbEdited;
    std::function<void (juce::Rectangle<int>)> onOverlapMenu;
    std::function<juce::String()> chokeLinkText;
    std::function<void (std::vector<InkMenu::Item>, juce::Rectangle<int>)> showMenu;
    // A drag or wheel turn starts (true) and ends (false): its edits are one undo step.
    std::function<void (bool)> onGesture;
    // A wheel step is about to edit: the editor folds a run of steps into one undo step.
    std::function<void()> onWheelTurn;
    // What the control under the pointer is, for the hover help.
    std::function<void (const juce::String&)> onHoverText;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scaleFactor) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    Lane* lane() const noexcept { return controls.shownLane(); }
    void soundEdited();
    void reverbEdited();
    void ensureRack();
    void layoutRack();
    void layoutModule();
    bool rackMouseDown (const juce::MouseEvent&);
    void startGesture();
    void endGesture();
    void dragControl (const juce::MouseEvent&);
    // Moves the running value of a knob drag once the pointer went 2 px up or down; false before.
    bool dragKnob (const juce::MouseEvent&);
    void resetControl (int id);
    void wheelControl (int id, float deltaY, bool fine);
    void snapGlides();
    std::pair<juce::Point<float>, float> sliderTrack (int id) const;
    juce::String hoverLine (int id) const;
    bool isShort() const noexcept;

    // Lane editor face.
    enum Handle
    {
        startHandle = 41,
        endHandle = 42,
        fadeInHandle = 43,
        fadeOutHandle = 44,
        attackCurveHandle = 45,
        releaseCurveHandle = 46
    };
    // Level, Pitch, Pan over Attack, Release, Nudge.
    static constexpr std::array<int, 6> laneKnobs { SoundControls::level,  SoundControls::pitch,   SoundControls::pan,
                                                    SoundControls::attack, SoundControls::release, SoundControls::nudge };
    void layoutLaneEditor();
    // The header follows the lane's name and the view its nudge, trim and reverse.
    void showLaneInEditor();
    void syncPreRoll();
    void rebuildPeaks();
    float nudgeFraction() const;
    std::pair<float, float> drawnFades() const;
    float envelopeAt (float t) const;
    int laneEditorHit (juce::Point<float> p) const;
    void laneEditorDown (const juce::MouseEvent&);
    void laneEditorDrag (const juce::MouseEvent&);
    void laneEditorUp (const juce::MouseEvent&);
    void laneEditorDoubleClick (const juce::MouseEvent&);
    void laneEditorMove (const juce::MouseEvent&);
    // The scrollbar's thumb (x and width along the track) and which end grip a point is on.
    std::pair<float, float> scrollThumb() const;
    int scrollbarGrip (juce::Point<float> p) const;
    void scrollbarDrag (float x);
    void laneEditorWheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    void dragHandle (const juce::MouseEvent&);
    void cancelLaneGestures();
    void paintLaneEditor (juce::Graphics&);
    void paintWave (juce::Graphics&, juce::Colour, float strength);
    void paintRuler (juce::Graphics&);
    void paintHandles (juce::Graphics&, juce::Colour laneColour);
    void paintKnobs (juce::Graphics&, juce::Colour laneColour);
    juce::String handleReadout (int id) const;
    static const char* laneKnobCaption (int id) noexcept;
    juce::String laneEditorHoverLine (int id) const;

    struct LaneEditorLayout
    {
        juce::Rectangle<int> block, name, overlap, length, reverse, fit, plus, minus, scrollbar, readout, wave;
        std::array<juce::Rectangle<int>, 6> knobs {};
        int divider = 0;
    } face;
    bool compact = false;
    WaveView view;
    WavePeaks peaks;
    std::shared_ptr<const SampleData> sample;
    double durationSeconds = 1.0;
    float peakLevel = 0.001f, playhead = -1.0f;
    juce::String displayName;
    std::vector<WavePeaks::Block> columns;
    float cachedStart = 0.0f, cachedEnd = 1.0f;
    bool cachedReverse = false;
    bool pendingClick = false, panning = false, barPan = false;
    int gripDrag = 0;
    float gripStart = 0.0f, gripEnd = 0.0f, grabOffset = 0.0f;
    float viewAtPress = 0.0f, fractionPerPixel = 0.0f, pitchWheel = 0.0f;

    // Painting (SoundPanelPaint.cpp).
    void paintModule (juce::Graphics&);
    void paintRackFace (juce::Graphics&);
    void paintEq (juce::Graphics&, float opacity);
    void paintSlider (juce::Graphics&, int id, const juce::String& caption);
    void paintMixDial (juce::Graphics&);
    juce::String captionOf (int id) const;

    // The EQ view's curve costs a filter design per point: kept until its inputs change.
    struct EqCurve
    {
        juce::Path path;
        juce::Rectangle<float> plot;
        LaneEQ eq;
        double rate = 0.0;
        bool valid = false;
    } eqCurve;
    const juce::Path& eqCurvePath (const LaneEQ& eq, juce::Rectangle<float> plot);

    SoundControls controls;
    PatternModel* pattern = nullptr;
    juce::String laneKey;
    bool rack = false, rackOption = false;
    double tempo = 90.0, analysisRate = 44100.0;
    Spectrum spectrum;

    // Shown positions, by control id, eased toward the lane's values on the tick.
    std::array<Glide, 55> shown {};

    // Rack instance.
    std::vector<std::unique_ptr<SoundPanel>> modules;
    std::array<int, 2> slots { sound, sound };
    std::array<std::uint64_t, moduleCount> lastUsed {};
    std::uint64_t stampCounter = 0;
    bool collapsed = false;
    std::array<juce::Rectangle<int>, moduleCount> tabs {}, tabPowers {};

    // Module panel.
    SoundPanel* parent = nullptr;
    int moduleId = sound;
    bool expanded = false;
    juce::Rectangle<int> power, title, actions, modeChip, syncToggle, more, mixRect, eqArea;
    std::array<juce::Rectangle<int>, 55> rects {};

    // Gestures.
    int dragId = 0, hoverControl = 0;
    float valueAtPress = 0.0f, running = 0.0f, lastDy = 0.0f;
    juce::Point<float> pressAt, pointer { -1.0f, -1.0f };
    bool dragging = false, gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundPanel)
};
} // namespace dusker
