#pragma once
// Helpers for the interface tests: synthetic mouse events, painting a component into an image
// and reading its pixels. Components are built without a window.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::test
{
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1,
                                 juce::Component* eventComponent = nullptr)
{
    auto* source = &target;
    if (eventComponent != nullptr)
        source = eventComponent;
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, source, source, now,
                             position, now, clicks, false);
}

inline juce::MouseEvent mouseAt (juce::Component& target, int x, int y,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    return mouseAt (target, juce::Point<float> ((float) x, (float) y), mods, clicks);
}

inline juce::MouseWheelDetails wheel (float deltaY, bool smooth = false)
{
    juce::MouseWheelDetails w {};
    w.deltaX = 0.0f;
    w.deltaY = deltaY;
    w.isReversed = false;
    w.isSmooth = smooth;
    w.isInertial = false;
    return w;
}

// The component painted with its children into an image of its own size.
inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

// Paints with a function into a fresh image (transparent, or filled with a ground colour).
template <typename Painter>
juce::Image paintInto (int w, int h, Painter&& painter, juce::Colour ground = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    if (! ground.isTransparent())
        g.fillAll (ground);
    painter (g);
    return image;
}

// True when every pixel of a (over a's size) equals b's.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// True when two colours differ by at most tol in every channel.
inline bool near (juce::Colour a, juce::Colour b, int tol = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tol && std::abs (a.getGreen() - b.getGreen()) <= tol
        && std::abs (a.getBlue() - b.getBlue()) <= tol && std::abs (a.getAlpha() - b.getAlpha()) <= tol;
}

// How many pixels of an area differ between two images by more than tol in some channel.
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tol = 3)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), tol)) ++n;
    return n;
}

// How many pixels of the image (in an area) are not fully transparent.
inline int paintedPixels (const juce::Image& image, juce::Rectangle<int> area = {})
{
    if (area.isEmpty()) area = image.getBounds();
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0) ++n;
    return n;
}

// A plain parent standing in for the editor.
struct Page : juce::Component
{
    juce::Colour ground { 0xFFECE1C6 };
    void paint (juce::Graphics& g) override { g.fillAll (ground); }
};
} // namespace dusker::test
