#pragma once
// The effect panel's edits without paint: which parameters one effect of one channel shows,
// their 0..1 values, what setting one writes (a stored value of the lane, or on the master a
// plug-in parameter), the switch, the mode buttons, and the hover lines of its knobs and
// buttons. It holds the pattern and a channel index (-1 the master), or a finder of a lane
// outside the loop (a built sound's), and finds the lane on each use.
#include "core/PatternModel.h"
#include "ui/shared/EffectCatalogue.h"
#include <functional>
#include <map>

namespace dusker
{
class EffectEdits
{
public:
    EffectEdits (PatternModel& pattern, int channel, int kind);
    // A lane outside the loop; its channel reads outsideLoop.
    EffectEdits (std::function<Lane*()> findLane, int kind);
    static constexpr int outsideLoop = -3;

    Lane* lane() const noexcept;
    bool onMaster() const noexcept { return channel == -1; }
    int channelIndex() const noexcept { return channel; }
    int kind() const noexcept { return effect; }

    int selectedBand = 0; // EQ: 0 low cut, 1 bell 1, 2 bell 2, 3 high cut
    // The master's cached plug-in values ("ageOn", "ageMix" ...), kept by the editor.
    std::map<juce::String, float> masterValues;

    int paramCount() const noexcept;
    bool isHostParam (int i) const noexcept;
    // The plug-in parameter knob i moves on the master ("ageMix" ...); nullptr for lane values.
    const char* hostParamId (int i) const noexcept;
    float paramValue (int i) const noexcept;
    void setParam (int i, float v);
    float paramDefault (int i) const noexcept;
    juce::String valueText (int i) const;
    bool isEffectOn() const noexcept;

    void pressSwitch();
    // Mode button i of a kind with modes, or variant i of EFFECTS; false when none applies.
    bool pressMode (int i);

    juce::String knobHover (int i) const;
    juce::String modeHover (int i) const;

    std::function<void()> onChange;
    std::function<void (const juce::String& id, float value)> onHostParameter;

private:
    float masterValue (const char* id) const noexcept;

    PatternModel* pattern = nullptr;
    std::function<Lane*()> findLane;
    int channel;
    int effect;
};
} // namespace dusker
