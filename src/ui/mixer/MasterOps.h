#pragma once
// The master section's operations of the mixer page: one master parameter as an undo step,
// a look applied, a lane's or the master's effects switched out and in, and reset. Each
// returns the caption to show (empty for none).
#include "ui/mixer/MixTarget.h"

namespace dusker
{
class MasterOps
{
public:
    explicit MasterOps (MixTarget& t) : target (t) {}

    // A missing parameter is ignored; raising a mix switches its effect on.
    void setMasterParameter (const juce::String& id, float value);
    float ageMixAmount() const;
    // No undo step of its own: a look is one of the master's settings.
    void applyLook (int index);
    // lane -1 is the master.
    juce::String toggleEffectsOff (int lane);
    juce::String resetEffects (int lane);

    // The name the labels and captions use: "MASTER" for -1, else the lane's, upper case;
    // empty for a lane that does not exist.
    juce::String channelName (int lane) const;

private:
    MixTarget& target;
};
} // namespace dusker
