#pragma once
// A processor over a temporary data root with a factory pack of one kit, and a roller on it
// whose editor hooks record what the roll asked of the editor.
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "ui/generator/LoopRoller.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
constexpr const char* rollPackId = "test.factory";

struct RollRig
{
    // Extra packs "test.extra1".. each hold one kit of one kick.
    explicit RollRig (std::uint64_t seed = 0x1234abcdull, int extraPacks = 0)
    {
        for (int i = 1; i <= extraPacks; ++i)
            testsupport::writeTestPack (content, "test.extra" + juce::String (i), { { "kick", "kick", "KICK", 0.5f } });
        testsupport::writeTestPack (content, rollPackId,
                                    { { "kick1", "kick", "BIG KICK", 0.5f },
                                      { "snare1", "snare", "SNARE SNAP", 0.25f },
                                      { "hat1", "closedHat", "CLOSED HAT TICK", 0.8f },
                                      { "perc1", "perc", "CONGA HIGH", 0.4f } });
        p = std::make_unique<DuskerProcessor> (content);
        fieldsOf (*p).kitPackId = rollPackId;
        fieldsOf (*p).kitId = "k1";
        p->setSyncTempo (false, false);
        roller = std::make_unique<LoopRoller> (*p, root.dataRoot().getChildFile ("Recent rolls.json"));
        roller->nextSeed = [seed]() mutable { return seed++; };
        roller->editor.caption = [this] (const juce::String& t) { captions.add (t); };
        roller->editor.openLibrary = [this] (int tab) { openedLibrary = tab; };
    }

    juce::String caption() const { return captions.isEmpty() ? juce::String() : captions[captions.size() - 1]; }

    TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
    std::unique_ptr<LoopRoller> roller;
    juce::StringArray captions;
    int openedLibrary = -1;
};
} // namespace dusker::test
