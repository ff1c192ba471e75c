// The host state's bytes are pinned: a faster writer must save exactly what the old one did,
// so projects saved before and after compare equal and hosts see no spurious change.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TreeCompare.h"
#include "core/SessionWriter.h"
#include "core/TreeXml.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include <juce_cryptography/juce_cryptography.h>
#include <functional>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Twelve lanes, four bars, and 50 kept takes whose hits, names and knobs all differ.
void keepFiftyVariedTakes (DuskerProcessor& p)
{
    fieldsOf (p).pattern.lanes.clear();
    for (int i = 0; i < 12; ++i)
        fieldsOf (p).pattern.lanes.push_back (makeLane (static_cast<Role> (i)));
    fieldsOf (p).pattern.bars = 4;
    fieldsOf (p).humanizeSeed = 0x1234abcd;
    fieldsOf (p).probSeed = 0x0badf00d;
    fieldsOf (p).rollNumber = 7;
    fieldsOf (p).takeName = "NIGHT \xc3\xa9 <&>";
    for (int t = 0; t < 50; ++t)
    {
        for (size_t l = 0; l < fieldsOf (p).pattern.lanes.size(); ++l)
        {
            auto& lane = fieldsOf (p).pattern.lanes[l];
            lane.level = -0.37f * (float) ((t + (int) l) % 9);
            lane.pan = 0.013f * (float) (t - 25);
            lane.reverb = 0.021f * (float) (t % 7);
            for (size_t s = 0; s < lane.steps.size(); ++s)
            {
                lane.steps[s].clear();
                if ((s + l + (size_t) t) % 5 == 0)
                {
                    Hit hit;
                    hit.v = 0.1f + 0.0173f * (float) ((s * 7 + (size_t) t) % 50);
                    hit.t = 0.01f * (float) ((s + l) % 13);
                    hit.p = s % 3 == 0 ? 0.5f : 1.0f;
                    hit.cond = (std::uint8_t) (s % 4);
                    lane.steps[s].push_back (hit);
                }
            }
        }
        Take take;
        take.pattern = fieldsOf (p).pattern;
        take.name = "TAKE " + juce::String (t + 1);
        take.number = t + 2;
        take.density = 0.01f * (float) t;
        take.swing = 0.3f + 0.007f * (float) t;
        take.bpm = t % 2 == 0 ? 90.0 + t : 0.0;
        take.humanizeSeed = 1000u + (std::uint32_t) t;
        take.probSeed = 2000u + (std::uint32_t) t;
        if (t % 3 == 0)
            take.mixer.set ("masterGain", 0.5 + 0.01 * t);
        fieldsOf (p).takes.push_back (std::move (take));
    }
    p.setActiveTakeIndex (-1);
    p.patternChanged();
}

juce::String digestOfState (DuskerProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return juce::SHA256 (block.getData(), block.getSize()).toHexString();
}
} // namespace

TEST (StateBytes, FiftyTakesSaveTheSameBytesAndRoundTrip)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    keepFiftyVariedTakes (p);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    const auto digest = juce::SHA256 (block.getData(), block.getSize()).toHexString();
    EXPECT_EQ (digest, "231ec9fc4dd822ab1525a392fbb16a5b8609c3a6b2a15772bb774b698715f347") << "bytes " << block.getSize();

    DuskerProcessor reloaded;
    reloaded.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_EQ (fieldsOf (reloaded).takes.size(), 50u);
    EXPECT_EQ (digestOfState (reloaded), digest);
}

namespace
{
// A host block as the processor writes one: magic, text length, the text and a zero byte.
juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream text;
    treexml::write (tree, text);
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getDataSize());
    out.write (text.getData(), text.getDataSize());
    out.writeByte (0);
    return block;
}
} // namespace

// The saved text is read straight into the tree; it must be JUCE's tree to the last property,
// and a session with poisoned values, cleaned in place, must open as the copying path opens it.
TEST (StateBytes, SavedStateReadsAsJuceReadsItAndCleansAsTheCopyDid)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    keepFiftyVariedTakes (p);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    const auto* text = static_cast<const char*> (block.getData()) + 8;
    const auto length = block.getSize() - 9;
    const auto plain = treexml::readPlain (text, length, 128);
    ASSERT_TRUE (plain.has_value());
    const auto xml = juce::parseXML (juce::String::fromUTF8 (text, (int) length));
    ASSERT_NE (xml, nullptr);
    testsupport::expectSameTree (*plain, treexml::read (*xml));

    auto poisoned = p.makeStateTree();
    auto lanes = poisoned.getChildWithName ("DUSKER_SESSION").getChildWithName ("LANES");
    lanes.getChild (0).setProperty ("level", "nan", nullptr);
    lanes.getChild (1).setProperty ("pan", "-1e999", nullptr);
    auto take = poisoned.getChildWithName ("DUSKER_SESSION").getChildWithName ("SHELF").getChild (3);
    take.getChildWithName ("DUSKER_SESSION").getChildWithName ("LANES").getChild (2).setProperty ("level", "inf", nullptr);
    const auto poisonedBlock = blockOf (poisoned);

    DuskerProcessor inPlace, copied;
    inPlace.setStateInformation (poisonedBlock.getData(), (int) poisonedBlock.getSize());
    ASSERT_TRUE (copied.loadStateTree (poisoned, false, true));
    ASSERT_EQ (fieldsOf (inPlace).takes.size(), 50u);
    EXPECT_EQ (fieldsOf (inPlace).pattern.lanes[0].level, -6.0f);
    EXPECT_EQ (fieldsOf (inPlace).pattern.lanes[1].pan, 0.0f);
    EXPECT_EQ (fieldsOf (inPlace).takes[3].pattern.lanes[2].level, -6.0f);
    EXPECT_EQ (digestOfState (inPlace), digestOfState (copied));
    // The caller's tree was read through a copy and keeps its poison.
    EXPECT_EQ (lanes.getChild (0).getProperty ("level"), juce::var ("nan"));
}

namespace
{
// Edits of every kind a kept take meets between two saves, the takes' order and count too.
void editTakes (DuskerProcessor& p, int round)
{
    auto& takes = fieldsOf (p).takes;
    takes[3].pattern.lanes[1].steps[0].push_back (Hit {});
    takes[5].pattern.lanes[2].pan = round == 0 ? -0.0f : 0.0f; // written apart, equal as numbers
    takes[7].mixer.set ("masterGain", round == 0 ? juce::var (1) : juce::var (1.0));
    takes[9].name = "RENAMED " + juce::String (round);
    takes[11].pattern.pages[2].resize (takes[11].pattern.lanes.size());
    takes[11].pattern.pages[2][0][4].push_back (Hit {});
    takes[13].pattern.lanes[0].modules.ageOn = ! takes[13].pattern.lanes[0].modules.ageOn;
    takes[15].pattern.lanes[3].sample.sampleId = "other" + juce::String (round);
    auto moved = std::move (takes[20]);
    takes.erase (takes.begin() + 20);
    takes.insert (takes.begin(), std::move (moved));
    takes.erase (takes.begin() + 30);
    takes.push_back (takes[round + 1]);
}

juce::MemoryBlock stateOf (DuskerProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace

// A save writes again only the takes changed since the save before; its bytes are still those
// of a processor saving the same takes for the first time.
TEST (StateBytes, SavesAfterEditedTakesMatchAFirstSave)
{
    test::TempDataRoot root;
    DuskerProcessor saved;
    keepFiftyVariedTakes (saved);
    stateOf (saved);
    for (int round = 0; round < 2; ++round)
    {
        editTakes (saved, round);
        DuskerProcessor fresh;
        fieldsOf (fresh).pattern = fieldsOf (saved).pattern;
        fieldsOf (fresh).takes = fieldsOf (saved).takes;
        fieldsOf (fresh).humanizeSeed = fieldsOf (saved).humanizeSeed.load();
        fieldsOf (fresh).probSeed = fieldsOf (saved).probSeed.load();
        fieldsOf (fresh).rollNumber = fieldsOf (saved).rollNumber;
        fieldsOf (fresh).takeName = fieldsOf (saved).takeName;
        fresh.patternChanged();
        const auto block = stateOf (saved);
        EXPECT_TRUE (block == stateOf (fresh)) << "round " << round;
        EXPECT_TRUE (block == stateOf (saved)) << "round " << round;
    }
}

// A load takes the kept takes whose text it read before as it read them then, and reads the
// others: what it opens is what a processor opening the block first opens.
TEST (StateBytes, LoadsOfEditedTakesOpenAsAFirstLoad)
{
    test::TempDataRoot root;
    DuskerProcessor source;
    keepFiftyVariedTakes (source);
    const auto first = stateOf (source);
    editTakes (source, 0);
    fieldsOf (source).pattern.lanes[0].steps[1].push_back (Hit {});
    source.patternChanged();
    const auto edited = stateOf (source);

    DuskerProcessor loaded;
    for (const auto* block : { &first, &edited, &first, &edited })
    {
        loaded.setStateInformation (block->getData(), (int) block->getSize());
        DuskerProcessor fresh;
        fresh.setStateInformation (block->getData(), (int) block->getSize());
        ASSERT_EQ (fieldsOf (loaded).takes.size(), fieldsOf (fresh).takes.size());
        for (size_t i = 0; i < fieldsOf (fresh).takes.size(); ++i)
        {
            std::string a, b;
            appendTakeText (fieldsOf (loaded).takes[i], a);
            appendTakeText (fieldsOf (fresh).takes[i], b);
            EXPECT_EQ (a, b) << "take " << i;
        }
        EXPECT_TRUE (stateOf (loaded) == stateOf (fresh));
    }
}

// Each way a kept take changes between two host saves, one after another: the block read back
// through a fresh processor, and through one that read each block before, holds the takes as
// they are now.
TEST (StateBytes, EachTakeEditBetweenSavesReadsBackAsItIsNow)
{
    test::TempDataRoot root;
    DuskerProcessor saved, loader;
    keepFiftyVariedTakes (saved);
    const auto first = stateOf (saved);
    loader.setStateInformation (first.getData(), (int) first.getSize());
    using Edit = std::function<void (DuskerProcessor&)>;
    const std::pair<const char*, Edit> edits[] = {
        { "renamed", [] (auto& p) { fieldsOf (p).takes[9].name = "RENAMED"; } },
        { "a hit added", [] (auto& p) { fieldsOf (p).takes[3].pattern.lanes[1].steps[63].push_back (Hit {}); } },
        { "a hit's velocity", [] (auto& p) { fieldsOf (p).takes[4].pattern.lanes[1].steps[0].front().v = 0.9f; } },
        { "a knob", [] (auto& p) { fieldsOf (p).takes[6].swing = 0.61f; } },
        { "the current take, through the loop", [] (auto& p) {
              p.setActiveTakeIndex (2);
              fieldsOf (p).pattern.lanes[0].steps[5].push_back (Hit {});
              p.patternChanged();
          } },
        { "removed", [] (auto& p) { fieldsOf (p).takes.erase (fieldsOf (p).takes.begin() + 30); } },
        { "two swapped", [] (auto& p) { std::swap (fieldsOf (p).takes[10], fieldsOf (p).takes[11]); } },
        { "moved to the front", [] (auto& p) { std::rotate (fieldsOf (p).takes.begin(), fieldsOf (p).takes.begin() + 20, fieldsOf (p).takes.begin() + 21); } },
        { "added at the end", [] (auto& p) {
              auto take = fieldsOf (p).takes[1];
              take.number = 99;
              take.name = "NEW";
              fieldsOf (p).takes.push_back (std::move (take));
          } },
        { "a copy added at the front", [] (auto& p) { fieldsOf (p).takes.insert (fieldsOf (p).takes.begin(), fieldsOf (p).takes[7]); } },
    };
    for (const auto& [name, edit] : edits)
    {
        SCOPED_TRACE (name);
        edit (saved);
        const auto block = stateOf (saved);
        DuskerProcessor fresh;
        for (auto* p : { &fresh, &loader })
        {
            p->setStateInformation (block.getData(), (int) block.getSize());
            ASSERT_EQ (fieldsOf (*p).takes.size(), fieldsOf (saved).takes.size());
            for (size_t i = 0; i < fieldsOf (saved).takes.size(); ++i)
            {
                std::string now, read;
                appendTakeText (fieldsOf (saved).takes[i], now);
                appendTakeText (fieldsOf (*p).takes[i], read);
                EXPECT_EQ (read, now) << (p == &fresh ? "fresh" : "loader") << ", take " << i;
            }
        }
    }
    // A host's undo to the first block.
    loader.setStateInformation (first.getData(), (int) first.getSize());
    DuskerProcessor fresh;
    fresh.setStateInformation (first.getData(), (int) first.getSize());
    EXPECT_TRUE (stateOf (loader) == stateOf (fresh));
}
