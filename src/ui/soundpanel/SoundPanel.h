#pragma once
// The mixer's sound panel: the effect chain of one lane as a rack of module panels (EQ, Boom,
// Saturation, Chorus, Pitch, Effects, Reverb), two open side by side and the rest as tabs, with
// menus to add, remove and configure modules. Each module panel is a SoundPanel itself. It holds
// the pattern and a lane index and finds the lane on each use.
#include "core/PatternModel.h"
#include "processor/engine/EngineOutputs.h"
#include "ui/shared/Spectrum.h"
#include "ui/soundpanel/SoundControls.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Motion.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <memory>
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
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    Lane* lane() const noexcept { return controls.shownLane(); }
    const Spectrum& rackSpectrum() const noexcept;
    void soundEdited();
    void reverbEdited();
    void ensureRack();
    void layoutRack();
    void layoutModule();
    bool rackMouseDown (const juce::MouseEvent&);
    void startGesture();
    void endGesture();
    void dragControl (const juce::MouseEvent&);
    void resetControl (int id);
    void wheelControl (int id, float deltaY, bool fine);
    void snapGlides();
    std::pair<juce::Point<float>, float> sliderTrack (int id) const;
    juce::String hoverLine (int id) const;
    bool isShort() const noexcept;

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
