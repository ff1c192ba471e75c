#pragma once
// The popover that edits the hits of one step of one lane: where each sits, how long it rings,
// how hard and how likely it plays, on which passes, and how many hits the step holds. It shows
// the previous, edited and next steps and walks between them. It holds the loop and the lane and
// step indices, never a pointer into a lane, and looks the step up at every use, so a changed
// lane list leaves it editing nothing rather than freed hits.
#include "core/PatternModel.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Popover.h"

namespace dusker
{
// "EVERY PASS", "1ST OF 2" … for a pass condition; any other value reads "EVERY PASS".
juce::String passConditionName (int cond);
// The tag drawn on a hit bar; empty for every pass.
juce::String passConditionTag (int cond);

class StepNoteEditor : public Popover
{
public:
    static constexpr int panelWidth = 540, panelHeight = 250;
    static constexpr float columnWidth = 452.0f / 3.0f;

    struct Bar
    {
        int relative = 0;
        int step = 0;
        int hit = 0;
        float x0 = 0.0f, x1 = 0.0f, top = 0.0f;
        bool continues = false;
    };

    StepNoteEditor();

    std::function<void()> onChange;
    std::function<void (int step)> onStepChanged;
    std::function<juce::Rectangle<int> (int step)> anchorForStep;
    std::function<void (std::vector<InkMenu::Item>, juce::Rectangle<int>, juce::Colour)> showMenu;
    std::function<void (const juce::String&)> onHover;

    void showFor (PatternModel* pattern, int lane, int step, int stepCount, const juce::String& label,
                  juce::Rectangle<int> anchor);
    // Re-points it after the whole session was replaced; the panel stays where it is.
    void setTarget (PatternModel* pattern, int lane, int step, int stepCount, const juce::String& label);

    int getLane() const noexcept { return laneIndex; }
    int getStep() const noexcept { return stepIndex; }
    int getSelectedHit() const noexcept { return selectedHit; }
    int getSnapIndex() const noexcept { return snapIndex; }
    juce::String title() const;
    // The hits of the edited step; null when the lane or step no longer exists.
    StepHits* stepHits() const noexcept;

    // Geometry, in panel coordinates.
    std::vector<Bar> visibleHits (float slide) const;
    // Index into visibleHits of the bar of the edited step under the point, and its part
    // (0 body, 1 start, 2 length, 3 velocity); -1 for none.
    std::pair<int, int> hitAt (juce::Point<float> p) const;
    int hitArea (juce::Point<float> p) const;
    juce::Rectangle<float> deleteBadgeBounds() const;
    juce::String hoverText (juce::Point<float> p) const;

    // Edits.
    void deleteHit (int index);
    void setHitsPerStep (int count);
    void setVelocity (int index, float v);
    void setChance (float p);
    void setCondition (int cond);
    void cycleCondition (int by);
    void goToStep (int step);
    void openWhenMenu();
    void openSnapMenu();

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void panelDoubleClick (const juce::MouseEvent&) override;
    void panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool panelKeyPressed (const juce::KeyPress&) override;
    float openStep() override { return 0.085f; }
    juce::AffineTransform entryTransform() override;
    void dismissed() override;
    bool isAnimating() override;
    juce::Rectangle<int> panelBounds() override { return getLocalBounds(); }

private:
    juce::Point<float> local (const juce::MouseEvent& e) const;
    float snapTime (float t, const juce::MouseEvent& e) const;
    float currentChance() const;
    int currentCondition() const;
    float switchProgress() const;
    void changed();
    void place (juce::Rectangle<int> anchor);
    void paintTimeline (juce::Graphics& g, float slide);
    void paintHitBar (juce::Graphics& g, const Bar& bar);
    void paintControls (juce::Graphics& g);

    PatternModel* pattern = nullptr;
    int laneIndex = -1;
    int snapIndex = 2;
    juce::String label;
    juce::Colour laneColour { 0xfff4ecd8 };
    int stepIndex = 0, stepCount = 16;
    int selectedHit = -1, hoveredHit = -1, hoveredPart = -1, hoverArea = 0, hoverColumn = 99;
    float lastLength = 0.25f;
    int dragMode = 0;
    juce::Point<float> dragStart;
    Hit dragOrigin;
    float chanceAtStart = 1.0f;
    juce::Rectangle<int> anchor, previousAnchor;
    bool opensBelow = true;
    double switchStart = -1.0;
    int switchDirection = 0;
};
} // namespace dusker
