#pragma once
// A lane's header card to the left of its step grid: its colour, title and the lock, mute and
// solo keys. Clicks and the menu key leave through callbacks; the card holds a lane index,
// never edits the lane.
#include "core/PatternModel.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class PadCard : public juce::Component
{
public:
    enum class Key
    {
        none,
        lock,
        mute,
        solo
    };

    // Looked up in the pattern at every use.
    void setLane (const PatternModel* pattern, int laneIndex);
    void setSelected (bool on);
    void setSoundMissing (bool missing);
    // Raises the flash to at least the velocity (0.2..1); the owner's timer lets it fade.
    void flash (float velocity);
    bool fade (float amount);

    // The key under a point of the card.
    Key keyAt (juce::Point<int> p) const;
    juce::Rectangle<int> keyBounds (Key key) const;

    std::function<void (int lane, juce::ModifierKeys mods)> onSelectLane;
    std::function<void (int lane, juce::Rectangle<int> area)> onLaneMenu;
    std::function<void (int lane, juce::Rectangle<int> area)> onLockMenu;
    std::function<void (int lane)> onToggleLock;
    std::function<void (int lane)> onToggleMute;
    std::function<void (int lane, bool exclusive)> onToggleSolo;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    const Lane* lane() const noexcept;

    const PatternModel* pattern = nullptr;
    int laneIndex = 0;
    bool selected = false, soundMissing = false;
    float flashLevel = 0.0f;
};
} // namespace dusker
