/*
 * Gathers a lane's steps and first modules while the text is read, in an object hung on the lane's
 * node, where the readers find it through of. For an element, takes chooses the target, open sets
 * what is being read, attribute collects and close files the result. The members carry this state
 * from call to call, so the calls must come in that order.
 */
#include "core/LaneReadAhead.h"
#include "core/SessionCleaner.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "core/StepTree.h"

namespace dusker
{
namespace
{
// The property of a lane node that holds what was read ahead: no attribute name has a space.
const juce::Identifier readAheadKey { "read ahead" };
} // namespace

const LaneReadAhead* LaneReadAhead::of (const juce::ValueTree& lane)
{
    return dynamic_cast<const LaneReadAhead*> (lane.getProperty (readAheadKey).getObject());
}

bool LaneTaker::takes (const juce::Identifier& type, juce::ValueTree& parent, int place)
{
    if ((type != ids::stepType && type != ids::soundModulesType) || ! parent.hasType (ids::laneType)
        || ! SessionCleaningFilter::cleansSessionAt (place))
        return false;
    into = dynamic_cast<LaneReadAhead*> (parent.getProperty (readAheadKey).getObject());
    if (into == nullptr)
    {
        auto ahead = juce::ReferenceCountedObjectPtr<LaneReadAhead> (new LaneReadAhead());
        into = ahead.get();
        // The node's property now shares ownership, which keeps the plain pointer in into valid
        // after ahead goes out of scope.
        parent.setProperty (readAheadKey, juce::var (ahead.get()), nullptr);
    }
    takingStep = type == ids::stepType;
    // A later modules element is still taken, but nothing of it is stored.
    firstModules = ! takingStep && ! into->modules.has_value();
    return true;
}

void LaneTaker::open (const juce::Identifier& type, int depth)
{
    // Attributes of elements that match no case below, such as one nested in a note, are ignored.
    reading = Reading::nothing;
    if (depth == 0 && takingStep)
    {
        // Keeps the index of the step before from being used for a step without one.
        hasIndex = false;
        reading = Reading::step;
    }
    else if (depth == 0 && firstModules)
    {
        attributes.clear();
        reading = Reading::modules;
    }
    else if (depth == 1 && takingStep && type == ids::noteType)
    {
        attributes.clear();
        reading = Reading::note;
        inNote = true;
    }
}

// The reader hands over only the first attribute of a name, as the tree keeps it.
void LaneTaker::attribute (const juce::Identifier& key, const juce::var& value)
{
    if (reading == Reading::note || reading == Reading::modules)
    {
        attributes.emplace_back (key, value);
    }
    else if (reading == Reading::step && key == ids::index)
    {
        index = value;
        hasIndex = true;
    }
}

void LaneTaker::close (int depth)
{
    // inNote is needed because other elements can close at this depth too, and they must not add a
    // hit.
    if (depth == 1 && inNote)
    {
        hits.push_back (readNote (attributes));
        inNote = false;
    }
    else if (depth == 0 && takingStep)
    {
        into->steps.emplace_back (sessionvalue::readInt (hasIndex ? &index : nullptr, -1), std::move (hits));
        // A moved-from container has no promised content, so the next step starts from a fresh
        // one.
        hits = {};
    }
    else if (depth == 0 && firstModules)
    {
        into->modules = std::move (attributes);
        attributes = {};
    }
}
} // namespace dusker
