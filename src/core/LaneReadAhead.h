#pragma once
// A host load reads some of a session's lane children straight from the saved text while the
// rest becomes a tree: the "STEP" elements, thousands of small ones that would each be built,
// read and freed as nodes, and the wide "SoundModules". What was read waits on the lane's node
// for the lane's readers (readSteps, readLane).
#include "core/Hit.h"
#include "core/TreeXml.h"
#include <optional>

namespace dusker
{
struct LaneReadAhead : juce::ReferenceCountedObject
{
    // Each "STEP" as its index and hits, in order.
    std::vector<std::pair<std::int64_t, StepHits>> steps;
    // The first "SoundModules", as the tree's first child of that type.
    std::optional<treexml::Attributes> modules;

    // What was read ahead for a lane node, or nullptr.
    static const LaneReadAhead* of (const juce::ValueTree& lane);
};

class LaneTaker : public treexml::ElementTaker
{
public:
    // Takes only where the filter's places are in a session and outside its user kits,
    // whose tree is kept as it came.
    bool takes (const juce::Identifier& type, juce::ValueTree& parent, int place) override;
    void open (const juce::Identifier& type, int depth) override;
    void attribute (const juce::Identifier& key, const juce::var& value) override;
    void close (int depth) override;

private:
    enum class Reading { step, note, modules, nothing };
    Reading reading = Reading::nothing;
    bool takingStep = false, inNote = false, firstModules = false;
    juce::var index;
    bool hasIndex = false;
    treexml::Attributes attributes;
    StepHits hits;
    LaneReadAhead* into = nullptr;
};
} // namespace dusker
