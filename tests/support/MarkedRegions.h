#pragma once
// What a window would repaint: the regions a frame and its children mark, as a cached image set
// on the frame hears of them (the frame owns it once set).
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::test
{
struct MarkedRegions : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        all = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        marked.add (area);
        return true;
    }
    void releaseResources() override {}

    void clear()
    {
        marked.clear();
        all = false;
    }
    // The smallest rectangle around everything marked.
    juce::Rectangle<int> bounds() const { return marked.getBounds(); }
    bool covers (juce::Rectangle<int> area) const { return all || bounds().contains (area); }
    double area() const
    {
        double a = 0.0;
        for (const auto& r : marked)
            a += (double) r.getWidth() * r.getHeight();
        return a;
    }

    juce::RectangleList<int> marked;
    bool all = false;
};

// A visible frame around a component, at its bounds, recording what it and the component mark.
// Declare it after the component, so it lets go of it first.
struct MarkingFrame
{
    explicit MarkingFrame (juce::Component& component)
    {
        frame.setBounds (component.getBounds());
        frame.addAndMakeVisible (component);
        frame.setVisible (true);
        frame.setCachedComponentImage (regions);
    }
    ~MarkingFrame() { frame.setCachedComponentImage (nullptr); }
    MarkingFrame (const MarkingFrame&) = delete;
    MarkingFrame& operator= (const MarkingFrame&) = delete;

    juce::Component frame;
    MarkedRegions* regions = new MarkedRegions(); // the frame owns it
};
} // namespace dusker::test
