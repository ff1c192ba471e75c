#pragma once
// The base of every floating panel: a transparent component over its whole parent holding a
// slab (a rounded card with an arrow notch towards the control that opened it). The base places
// the slab, fades it in, dims the page, closes on Escape or a click outside the slab, and hands
// the input that lands on the slab to the panel hooks.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class Popover : public juce::Component, public juce::Timer
{
public:
    // Which edge of the slab carries the notch.
    enum ArrowSide { arrowNone = 0, arrowTop = 1, arrowBottom = 2, arrowLeft = 3, arrowRight = 4 };

    Popover();
    ~Popover() override = default;

    std::function<void()> onDismiss;

    // Computes the slab beside (or above/below) an anchor of the parent; false without a parent.
    bool placeNear (juce::Rectangle<int> anchor, int width, int height, bool beside);
    void open (juce::Rectangle<int> slabBounds, int side, int position);
    void dismiss();
    juce::Path slabPath() const;

    juce::Rectangle<int> getSlab() const noexcept { return slab; }
    int getArrowSide() const noexcept { return arrowSide; }
    int getArrowPos() const noexcept { return arrowPos; }
    float getProgress() const noexcept { return progress; }

    // The panel hooks.
    virtual void paintPanel (juce::Graphics&);
    virtual void paintSlab (juce::Graphics&) = 0;
    virtual void panelMouseDown (const juce::MouseEvent&) {}
    virtual void panelMouseDrag (const juce::MouseEvent&) {}
    virtual void panelMouseUp (const juce::MouseEvent&) {}
    virtual void panelMouseMove (const juce::MouseEvent&) {}
    virtual void panelMouseExit() {}
    virtual void panelDoubleClick (const juce::MouseEvent& e) { panelMouseDown (e); }
    virtual void panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
    virtual bool panelKeyPressed (const juce::KeyPress&) { return false; }
    virtual float openStep() { return 0.16f; }
    virtual juce::AffineTransform entryTransform();
    virtual void dismissed() {}
    virtual bool isAnimating() { return false; }
    virtual juce::Rectangle<int> panelBounds() { return slab; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;

protected:
    juce::Rectangle<int> slab;
    int arrowSide = arrowBottom;
    int arrowPos = 0;
    float progress = 1.0f;

private:
    bool inSlab (const juce::MouseEvent& e) const { return slab.contains (e.getPosition()); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Popover)
};
} // namespace dusker
