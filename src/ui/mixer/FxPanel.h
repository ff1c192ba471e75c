#pragma once
// The effect panel: the popover that edits one effect of one mixer channel (a lane's module or
// one of the master's effects) beside its chain slot, with its on button, a display that suits
// the effect (the EQ graph with its handles, or the spectrum through the effect), mode chips and
// up to six knobs. Its edits go through EffectEdits, which finds the lane on each use.
#include "ui/mixer/ChainMeters.h"
#include "ui/mixer/EffectEdits.h"
#include "ui/shared/Spectrum.h"
#include "ui/toolkit/Popover.h"
#include <memory>

namespace dusker
{
class FxPanel : public Popover
{
public:
    static constexpr juce::uint32 masterAccent = 0xffb98c2e;

    // Shows the panel for channel (-1 the master) and kind beside an anchor of the parent; it
    // stays hidden when it cannot be placed.
    void openAt (PatternModel& pattern, int channel, int kind, juce::Colour accent, juce::Rectangle<int> anchor);
    // The same for a lane outside the loop (a built sound's), found on each use.
    void openOn (std::function<Lane*()> findLane, int kind, juce::Colour accent, juce::Rectangle<int> anchor);
    bool showsOutsideLane() const noexcept { return edits != nullptr && edits->channelIndex() == EffectEdits::outsideLoop; }
    bool isShown() const noexcept { return isVisible() && edits != nullptr; }
    int channelShown() const noexcept;
    int kindShown() const noexcept { return edits != nullptr ? edits->kind() : -1; }
    EffectEdits* effectEdits() noexcept { return edits.get(); }
    // The master's cached plug-in values, copied in after every mixer refresh.
    void setMasterValues (const std::map<juce::String, float>& values);

    void takeSpectrum (const AnalysisBlock& block) { spectrum.take (block); }
    bool advanceSpectrum (int elapsedMs) { return spectrum.advance (elapsedMs); }
    const Spectrum::Bands& spectrumShown() const noexcept { return spectrum.shown(); }
    // AGE, GLUE, TAPE and LIMIT: one tick's meters of the channel shown.
    bool showsChainKind() const noexcept { return edits != nullptr && isChainKind(); }
    void feedMeters (const ChainMeterReading& reading);
    const ChainMeters& chainMeters() const noexcept { return meters; }

    // Geometry, in the panel's coordinates.
    juce::Rectangle<int> bodyBounds() const;
    juce::Rectangle<int> knobBounds (int i) const;
    juce::Rectangle<int> onButton() const { return { slab.getX() + 11, slab.getY() + 6, 23, 23 }; }
    juce::Rectangle<int> closeButton() const { return { slab.getRight() - 34, slab.getY() + 6, 23, 23 }; }
    juce::Rectangle<int> modeChip (int i) const;
    juce::Rectangle<float> eqGraph() const;
    juce::Point<float> eqHandleCentre (int band) const;
    int eqHandleAt (juce::Point<float> p) const;
    int paramCount() const { return edits != nullptr ? edits->paramCount() : 0; }

    std::function<void()> onChanged;
    std::function<void (const juce::String& id, float value)> onMasterParameter;
    std::function<void (const juce::String&)> onHover;
    // A knob or handle drag starts (true) and ends (false): one undo step.
    std::function<void (bool)> onGesture;
    // A wheel step is about to edit: the editor folds a run of steps into one undo step.
    std::function<void()> onWheelTurn;
    // A right-click on a knob that moves a plug-in parameter: its id and the knob's area here.
    std::function<void (const juce::String& id, juce::Rectangle<int>)> onKnobLinkMenu;

    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void dismissed() override;

private:
    bool isChainKind() const noexcept;
    void openWith (std::unique_ptr<EffectEdits>, juce::Colour accent, juce::Rectangle<int> anchor);
    int modeCount() const noexcept;
    void changed();
    void setEqBandFromPoint (int band, juce::Point<float> p);
    juce::String knobLabel (int i) const;
    juce::String knobText (int i) const;
    void paintEqDisplay (juce::Graphics&, juce::Rectangle<float> body);
    void paintModuleDisplay (juce::Graphics&, juce::Rectangle<float> body);
    void paintChainDisplay (juce::Graphics&, juce::Rectangle<float> body);

    std::unique_ptr<EffectEdits> edits;
    std::map<juce::String, float> masterCopy;
    juce::Colour accent { 0xffe04a30 };
    Spectrum spectrum;
    ChainMeters meters; // kept across opens: the histories go on filling
    int dragKnob = -1, hoverKnob = -1, dragBand = -1, hoverBand = -1, hoverChip = -1;
    bool closeHover = false;
    juce::Point<float> dragStart;
    float valueAtStart = 0.0f;
};
} // namespace dusker
