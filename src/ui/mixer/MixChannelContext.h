#pragma once
// The narrow strip above the mixer's sound area that names the channel being worked on, with
// keys to hear it, to add an effect to it and to close the strip. It keeps a lane index into
// the live loop and resolves it on every paint and press, so a roll or an undo that frees the
// lane leaves it showing no channel rather than a freed one.
#include "core/PatternModel.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class MixChannelContext : public juce::Component
{
public:
    std::function<void()> onAudition, onAddEffect, onClose;

    // The loop the lane index points into, and the lane (-1 for none).
    void setChannel (const PatternModel* pattern, int lane);
    int channelLane() const noexcept { return lane; }
    // The lane shown, or null when the index no longer names one.
    const Lane* channel() const noexcept;

    juce::Rectangle<int> auditionRect() const noexcept { return audition; }
    juce::Rectangle<int> addEffectRect() const noexcept { return addEffect; }
    juce::Rectangle<int> closeRect() const noexcept { return close; }
    juce::String channelCaption() const;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    const PatternModel* pattern = nullptr;
    int lane = -1;
    juce::Rectangle<int> audition, addEffect, close;
};
} // namespace dusker
