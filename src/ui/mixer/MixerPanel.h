#pragma once
// The mixer page: one strip per lane of the loop (at most 12, scrolled sideways when they do
// not fit) and the master strip at the right. It shows the live loop through a pointer and
// keeps lane indices only, resolving them on every paint and gesture, so a roll, an undo or a
// new host state never leaves it holding a freed lane. Every change goes out through callbacks.
#include "core/MasterSettings.h"
#include "core/PatternModel.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <cstdint>

namespace dusker
{
class MixerPanel : public juce::Component
{
public:
    static constexpr int maxLanes = 12;

    struct ControlRef
    {
        int channel = -2; // -1 master, -2 none
        int knob = -1;    // 0 the pan or balance knob, -1 the fader
        bool isLevel = false;
        bool valid() const noexcept { return channel != -2 && (isLevel || knob >= 0); }
        bool operator== (const ControlRef& o) const noexcept
        {
            return channel == o.channel && knob == o.knob && isLevel == o.isLevel;
        }
    };

    struct StripLayout
    {
        juce::Rectangle<int> bounds, accent, nameBox, chainArea, fxKey, clearKey, duckRow, deckRow, knob, panReadout,
            muteKey, soloKey, fader, meter, levelLabel, peakLabel;
        std::array<juce::Rectangle<int>, 7> slots;
    };

    MixerPanel();

    // The callbacks, in their fixed order.
    std::function<void()> onChanged;
    std::function<void (const juce::String&, float)> onMasterParameter;
    std::function<void (int)> onCharacter;
    std::function<void (int)> onSelectStrip;
    std::function<void (int)> onOpenStrip;
    std::function<void (bool)> onDeck;
    std::function<void (int, int, juce::Rectangle<int>)> onAddEffectMenu;
    std::function<void (int, int, juce::Rectangle<int>)> onOpenEffect;
    std::function<void (int, int)> onEffectRemoved;
    std::function<void()> onLeave;
    std::function<void (int, juce::Rectangle<int>)> onPullEditor;
    std::function<void (int, juce::Rectangle<int>)> onDuckMenu;
    std::function<void (int, bool)> onSolo;
    std::function<void (int)> onMute;
    std::function<void (int)> onEffectsBypass;
    std::function<void (int)> onResetStrip;
    std::function<void (const juce::String&)> onHint;
    // A drag of a fader or knob opens (true) and closes (false): one drag is one undo step, and
    // a master control's drag is one host gesture of that parameter.
    std::function<void (bool, const juce::String& parameterId)> onGesture;

    void setPattern (PatternModel* p);
    void setMasterState (const MasterSettings& m, const juce::StringArray& lookNames, int currentLook);
    void setMeterLevels (const float* levels, int count, float masterLevel);
    void setDuckActivity (const float* values, int count);
    // The duck lights ease and the peaks fall. At rest (every light on its target, every peak
    // on its level) a step changes only the hold ages and the peak window, so it counts the
    // ages up once here and adds them when a level comes in.
    void tickMeters (int elapsedMs)
    {
        if (metersAtRest)
            restMeters (juce::jmax (elapsedMs, 0));
        else
            stepMeters (juce::jmax (elapsedMs, 0));
    }
    std::uint64_t meterSteps = 0; // full steps the meters took
    // What the meters asked to repaint since the last paint (their bars and the master's peak readout), and how
    // many whole strips were painted: a meter tick paints the bars, never whole strips.
    const juce::RectangleList<int>& meterRegion() const noexcept { return meterDirty; }
    mutable std::uint64_t stripPaints = 0;
    void setScroll (int pixels);
    void setSelectedChannel (int channel);
    void rememberHint (const juce::String& text) { lastHint = text; }
    void clearHint();
    void setHoverText (const juce::String& text) { lastHint = text; }

    int deckKind = 0;
    float deckAmount = 0.0f;
    bool deckOn = true;
    juce::String deckStyleName;
    bool deckPercussion = false;

    // Queries.
    float controlValue (const ControlRef& c) const;
    void setControlValue (const ControlRef& c, float v);
    int stripAt (juce::Point<int> p) const;
    ControlRef controlAt (juce::Point<int> p) const;
    juce::String readout (const ControlRef& c) const;
    juce::String channelName (int channel) const;
    juce::String deckLabel() const;
    juce::String deckHint() const;
    bool moduleOn (int channel, int module) const;
    bool hasEffects (int channel) const;
    // The parameter a slot shows and a drag across it changes; -1 for EQ, TONE and SOUND.
    static int quickParam (int module) noexcept;
    float quickAmount (int channel, int module) const; // 0..1, -1 when none
    juce::String quickAmountText (int channel, int module) const;
    juce::String moduleLabel (int channel, int module) const;
    juce::String channelPresetId (int channel) const;
    void setQuickAmount (int channel, int module, float value);
    void setDuckSource (int lane, int source);
    // The slot a moving chain drag is aimed at, -1 when none moves.
    int chainDragTarget() const noexcept { return chain.moving ? chain.target : -1; }
    const std::vector<StripLayout>& stripLayouts() const noexcept { return strips; }
    int channelOfStrip (int strip) const noexcept;
    int scrollOffset() const noexcept { return scroll; }
    int scrollLimit() const noexcept { return maxScroll; }
    int selected() const noexcept { return selectedChannel; }
    const MasterSettings& masterCopy() const noexcept { return master; }
    float peakDb (int lane) const noexcept;
    float masterPeakDb() const noexcept { return masterPeak.db; }
    juce::String masterPeakText() const;
    juce::Rectangle<int> lanesRegion() const noexcept { return lanesArea; }

    static float laneFaderValue (float db) noexcept;
    static float laneFaderDb (float v) noexcept;
    static juce::String levelText (float db);
    static juce::String panText (float pan);
    static float toDb (float level) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    struct PeakHold
    {
        float db = -120.0f;
        int ageMs = 0;
    };
    Lane* laneAt (int channel) const;
    Lane* channelLane (int channel) const;
    void layoutStrips();
    void hint (const juce::String& text);
    juce::String hoverTextAt (juce::Point<int> p) const;
    juce::String gestureParameter (const ControlRef& c) const;
    void paintStrip (juce::Graphics&, int strip) const;
    void paintChain (juce::Graphics&, const StripLayout&, int strip, int channel, juce::Colour colour) const;
    void paintSlot (juce::Graphics&, juce::Rectangle<int> r, int channel, int module, juce::Colour colour, bool hovered) const;
    juce::String quickParamName (int channel, int module) const;
    int slotModule (int channel, int slot) const; // -1 for an empty slot
    void updateHover (juce::Point<int> p);
    void releaseChain();
    void chainDrag (const juce::MouseEvent& e);
    void paintFader (juce::Graphics&, const StripLayout&, int channel) const;
    void paintMeter (juce::Graphics&, const StripLayout&, int channel) const;
    void paintPeakLabel (juce::Graphics&, const StripLayout&) const;
    // What a meter draws: its bar's height and the peak mark's as shares of the meter (the
    // mark -1 when under the floor), and whether the bar is in the clip colour.
    struct MeterMarks
    {
        float bar = 0.0f, peak = -1.0f;
        bool clipped = false;
        bool operator== (const MeterMarks& o) const noexcept { return bar == o.bar && peak == o.peak && clipped == o.clipped; }
    };
    MeterMarks meterMarks (int channel) const noexcept;
    // The rows of a meter that differ between two states of it.
    static void addMeterChange (juce::RectangleList<int>& dirty, juce::Rectangle<int> meter, const MeterMarks& was,
                                const MeterMarks& now, juce::Rectangle<int> visible);
    juce::Colour cardColour (int channel) const noexcept;
    void repaintMeters();
    void stepMeters (int dt);
    void restMeters (int dt) noexcept
    {
        restMs = juce::jmin (restMs + dt, maxHoldMs);
        advancePeakWindow (dt);
    }
    void advancePeakWindow (int dt) noexcept
    {
        windowMs += dt;
        if (windowMs >= 2000)
        {
            windowPeak = windowMax;
            windowMax = toDb (masterLevel);
            windowMs = 0;
        }
    }
    void wakeMeters() noexcept;

    PatternModel* pattern = nullptr;
    int selectedChannel = 0;
    MasterSettings master;
    juce::StringArray looks;
    int currentLook = -1;
    std::array<float, maxLanes> duckTarget {}, duckShown {}, laneLevel {};
    float masterLevel = 0.0f;
    std::array<PeakHold, maxLanes> lanePeak {};
    PeakHold masterPeak;
    float windowPeak = -120.0f, windowMax = -120.0f;
    int windowMs = 0;
    static constexpr int maxHoldMs = 1000000;
    bool metersAtRest = false;
    int restMs = 0; // hold age gathered at rest, not yet in the peaks
    juce::RectangleList<int> meterDirty;
    // What each strip's meter (the master's last) was last asked to show; unset after a new layout.
    std::array<MeterMarks, maxLanes + 1> shownMarks {};
    std::array<bool, maxLanes + 1> marksShown {};
    juce::String shownPeakText;
    float shownWindowPeak = 1.0e9f; // the window peak the readout's text was made from
    bool shownPeakClip = false;
    std::vector<StripLayout> strips;
    juce::Rectangle<int> lanesArea, masterArea, scrollTrack, bottomBand;
    juce::String lastHint;
    int scroll = 0, maxScroll = 0;
    ControlRef hoverControl;
    int hoverStrip = -1;
    int hoverSlot = -1, hoverSlotStrip = -1;
    bool hoverSlotSwitch = false, hoverSlotRemove = false;
    int hoverFxKey = -1, hoverClearKey = -1;

    ControlRef dragControl;
    float dragStartValue = 0.0f;
    juce::Point<int> dragStartPos;
    bool gestureOpen = false;
    juce::String gestureId;
    bool scrollDrag = false;
    int scrollGrab = 0;
    struct ChainPress
    {
        int strip = -1, origin = -1, target = -1, module = -1, channel = -2;
        bool moving = false, pressedSwitch = false, pressedRemove = false, amountDrag = false;
        float amountAtPress = 0.0f;
        juce::Point<int> pressPos, mousePos;
    } chain;
};
} // namespace dusker
