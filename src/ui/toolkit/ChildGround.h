#pragma once
// A parent that keeps a picture of its own drawing under one child at the device's pixels, so
// that the child can be opaque: the child lays the picture where it leaves its square bare, and
// a repaint of the child alone no longer repaints the parent and everything under it.
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdint>

namespace dusker
{
class ChildGround
{
public:
    struct Picture
    {
        const juce::Image* image = nullptr; // the child's bounds at the asked scale; none when the parent keeps none
        std::uint32_t version = 0;          // changes whenever the picture is drawn again
    };
    virtual ~ChildGround() = default;
    // The picture under child at that many device pixels a logical one, brought up to date.
    virtual Picture groundUnder (const juce::Component& child, float scale) = 0;
};
} // namespace dusker
