#pragma once
// The ducking editor: the popover, opened from a lane's ducking row on the mixer, in which the
// lane ducks under a chosen source lane by a depth with an attack and a release, watching both
// lanes' levels. It holds the pattern and a lane index and finds the lanes on each use.
#include "core/PatternModel.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Popover.h"
#include <array>

namespace dusker
{
class PullEditor : public Popover
{
public:
    static constexpr int width = 320, height = 251, historyLength = 512;

    // Opens beside the anchor for the lane; false when the lane or the room is missing.
    bool openFor (PatternModel& pattern, int lane, double bpm, juce::Rectangle<int> anchor);
    int laneShown() const noexcept { return pattern != nullptr ? lane : -1; }

    void setSource (int index);
    void openSourceMenu();
    juce::String paramText (int knob) const;
    juce::String laneLabel (int index) const;
    bool isDucking() const noexcept;

    // The levels of the source and the lane, one pair per tick, oldest dropped.
    void pushLevels (float source, float own) noexcept;
    // Level samples per second of pushLevels (the editor's tick rate).
    double historyRate = 60.0;

    juce::Rectangle<int> header() const { return { slab.getX(), slab.getY(), slab.getWidth(), 26 }; }
    juce::Rectangle<int> closeKey() const;
    juce::Rectangle<int> switchKey() const;
    juce::Rectangle<int> sourceRow() const;
    juce::Rectangle<int> levelView() const;
    juce::Rectangle<int> knobCell (int knob) const;

    std::function<void()> onChanged;
    std::function<void (const juce::String&)> onHint;
    std::function<void (std::vector<InkMenu::Item>, juce::Point<int>, int)> onMenu;
    std::function<void (bool)> onGesture;

    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void dismissed() override;
    bool isAnimating() override;
    juce::Rectangle<int> panelBounds() override { return levelView(); }

private:
    Lane* editedLane() const noexcept;
    int hoverAt (juce::Point<int> p) const;
    void changed();
    void paintLevels (juce::Graphics&, const Lane& own);
    void paintKnob (juce::Graphics&, int knob, juce::Colour colour);

    PatternModel* pattern = nullptr;
    int lane = -1;
    double tempo = 90.0;
    int hoverCode = -1, dragKnob = -1, dragStartY = 0;
    float dragStartValue = 0.0f;
    std::array<float, historyLength> sourceLevels {}, ownLevels {};
    int written = 0;
};
} // namespace dusker
