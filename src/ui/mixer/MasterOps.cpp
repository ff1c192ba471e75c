/*
 * Turns the master section's actions into changes on the MixTarget, which holds the pattern, the
 * parameters and the undo history. Parameter edits go through setParameter, while switching out
 * and resetting change the pattern directly: they push an undo step first, then change and commit
 * inside an edit gesture. A negative lane stands for the master throughout, and an index past the
 * last lane changes nothing.
 */
#include "ui/mixer/MasterOps.h"
#include "core/LaneFactory.h"
#include "core/LaneRack.h"
#include "mix/automix/LaneDressHash.h"
#include "processor/LaneNames.h"
#include "ui/mixer/MasterLooks.h"

namespace dusker
{
namespace
{
struct MixPartner
{
    const char* mix;
    const char* on;
};
// Pairs each mix with the switch that setMasterParameter turns on with it; a mix without a row
// here leaves its switch alone.
const MixPartner partners[] = { { "ageMix", "ageOn" }, { "glueMix", "glueOn" }, { "tapeMix", "tapeOn" },
                                { "reverbMix", "reverbOn" }, { "limiterMix", "limiterOn" } };
} // namespace

juce::String MasterOps::channelName (int lane) const
{
    if (lane < 0)
        return masterLaneName;
    const auto& lanes = target.pattern().lanes;
    if (lane >= (int) lanes.size())
        return {};
    return laneNameWithNumber (lanes[(size_t) lane]).toUpperCase();
}

void MasterOps::setMasterParameter (const juce::String& id, float value)
{
    if (! target.setParameter (id.toRawUTF8(), value))
        return;
    // Setting ageMix to 0.3 while ageOn is 0 also sets ageOn to 1; setting it to 0 leaves the
    // switch as it was. A switch the target lacks reads as 1 and is skipped. Recording comes last,
    // after both values are in place.
    if (value > 0.0f)
        for (const auto& p : partners)
            if (id == p.mix && target.parameter (p.on).value_or (1.0f) < 0.5f)
                target.setParameter (p.on, 1.0f);
    target.record ("Master");
}

float MasterOps::ageMixAmount() const
{
    return juce::jlimit (0.0f, 1.0f, target.parameter ("ageMix").value_or (0.0f));
}

// Sets switches and mixes only, so gain, pan and mute stay put. It calls setParameter directly
// because setMasterParameter would record every value separately.
void MasterOps::applyLook (int index)
{
    if (index < 0 || index >= masterLookCount())
        return;
    const auto& s = masterLooks()[index].settings;
    const std::pair<const char*, float> values[] = {
        { "ageOn", s.ageOn ? 1.0f : 0.0f },         { "ageMix", s.ageMix },
        { "glueOn", s.glueOn ? 1.0f : 0.0f },       { "glueMix", s.glueMix },
        { "tapeOn", s.tapeOn ? 1.0f : 0.0f },       { "tapeMix", s.tapeMix },
        { "reverbOn", s.reverbOn ? 1.0f : 0.0f },   { "reverbMix", s.reverbMix },
        { "limiterOn", s.limiterOn ? 1.0f : 0.0f }, { "limiterMix", s.limiterMix },
    };
    for (const auto& [id, v] : values)
        target.setParameter (id, v);
}

juce::String MasterOps::toggleEffectsOff (int lane)
{
    auto& pattern = target.pattern();
    if (lane >= (int) pattern.lanes.size())
        return {};
    auto& channel = lane < 0 ? pattern.master : pattern.lanes[(size_t) lane];
    const auto name = channelName (lane);
    // The undo step has to be pushed before fxOff changes, or it would hold the new state.
    target.pushUndoStep();
    target.setEditGesture (true);
    const bool goingOut = ! channel.fxOff;
    channel.fxOff = goingOut;
    target.commit (name + (goingOut ? " EFFECTS OFF" : " EFFECTS ON"));
    target.setEditGesture (false);
    return name + (goingOut ? juce::String::fromUTF8 (" \xe2\x80\x94 EVERY EFFECT SWITCHED OUT") : juce::String::fromUTF8 (" \xe2\x80\x94 EFFECTS BACK IN"));
}

juce::String MasterOps::resetEffects (int lane)
{
    auto& pattern = target.pattern();
    if (lane >= (int) pattern.lanes.size())
        return {};
    if (lane < 0)
    {
        target.pushUndoStep();
        target.setEditGesture (true);
        pattern.master = makeMasterLane();
        // The master the parameters ship with, so a reset master reads as no effects of one's own.
        target.setMaster (shippedMaster (target.master()));
        target.commit ("RESET THE MASTER");
        target.setEditGesture (false);
        return juce::String::fromUTF8 ("MASTER \xe2\x80\x94 BACK AS IT SHIPPED");
    }
    const auto name = channelName (lane);
    target.pushUndoStep();
    target.setEditGesture (true);
    auto& l = pattern.lanes[(size_t) lane];
    l.modules = SoundModules {};
    l.eq = LaneEQ {};
    l.saturate = 0.0f;
    l.dust = 0.0f;
    l.reverb = 0.0f;
    l.dress = LaneDress {};
    l.fxOff = false;
    l.assist.modulesOn = 0;
    // The hash is taken after the fields above are cleared; taken earlier, it would describe the
    // lane as it was before the reset.
    l.assist.dressHash = (std::int32_t) laneDressHash (l, l.assist);
    target.commit ("RESET " + name + "'S EFFECTS");
    target.setEditGesture (false);
    return name + juce::String::fromUTF8 (" \xe2\x80\x94 EVERY EFFECT TAKEN OFF");
}
} // namespace dusker
