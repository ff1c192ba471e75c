// A host save re-uses the text of each kept take that did not change since the save before, and
// a host load the take it read before from the same text at the same place: whatever changed
// between, each take is written and read as it is now, and only what the session holds is kept.
#include <gtest/gtest.h>
#include "core/KnownTakes.h"
#include "core/LaneFactory.h"
#include "core/LaneReadAhead.h"
#include "core/SessionCleaner.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/SharedTakes.h"
#include "core/TakeTexts.h"
#include "core/TreeXml.h"
#include <functional>

using namespace dusker;

namespace
{
// Takes of four lanes, each with hits, knobs and a name of its own.
std::vector<Take> someTakes (int count, int seed = 0)
{
    std::vector<Take> takes;
    for (int t = 0; t < count; ++t)
    {
        Take take;
        for (int l = 0; l < 4; ++l)
        {
            auto lane = makeLane (static_cast<Role> (l));
            lane.level = -0.5f * (float) ((t + l + seed) % 7);
            for (int s = (t + l) % 3; s < 64; s += 3 + l)
            {
                Hit hit;
                hit.v = 0.3f + 0.01f * (float) (s + t);
                lane.steps[(size_t) s].push_back (hit);
            }
            take.pattern.lanes.push_back (std::move (lane));
        }
        take.number = t + 1;
        take.name = "TAKE " + juce::String (t + 1 + seed);
        take.swing = 0.2f + 0.01f * (float) t;
        takes.push_back (std::move (take));
    }
    return takes;
}

std::string textOf (const Take& take)
{
    std::string text;
    appendTakeText (take, text);
    return text;
}

SharedTakes sharedOf (const std::vector<Take>& takes)
{
    SharedTakes shared;
    shareTakes (takes, shared);
    return shared;
}

// The texts of the takes handed over as the processor hands them: shared, each take that did
// not change since the call before with the value it had then.
void expectTextsOf (TakeTexts& texts, const std::vector<Take>& takes, SharedTakes& shared)
{
    shareTakes (takes, shared);
    const auto& written = texts.textsOf (shared);
    ASSERT_EQ (written.size(), takes.size());
    for (size_t i = 0; i < takes.size(); ++i)
        EXPECT_EQ (*written[i], textOf (takes[i])) << "take " << i;
    EXPECT_EQ (texts.size(), takes.size());
}
} // namespace

TEST (TakeTexts, EachEditBetweenSavesWritesTheTakeAsItIsNow)
{
    auto takes = someTakes (8);
    TakeTexts texts;
    SharedTakes shared;
    expectTextsOf (texts, takes, shared);
    using Edit = std::function<void (std::vector<Take>&)>;
    const std::pair<const char*, Edit> edits[] = {
        { "renamed", [] (auto& t) { t[2].name = "RENAMED"; } },
        { "a hit added", [] (auto& t) { t[3].pattern.lanes[1].steps[63].push_back (Hit {}); } },
        { "a hit moved in time", [] (auto& t) { t[4].pattern.lanes[0].steps[4].front().t = 0.25f; } },
        { "a knob", [] (auto& t) { t[5].swing = 0.6f; } },
        { "a lane's sound", [] (auto& t) { t[6].pattern.lanes[2].sample.sampleId = "other"; } },
        { "a lane's module", [] (auto& t) { t[7].pattern.lanes[3].modules.ageOn = ! t[7].pattern.lanes[3].modules.ageOn; } },
        { "a stored page", [] (auto& t) {
              t[0].pattern.pageSaved[1] = true;
              t[0].pattern.pages[1].resize (t[0].pattern.lanes.size());
              t[0].pattern.pages[1][0][7].push_back (Hit {});
          } },
        { "the take's mixer", [] (auto& t) { t[1].mixer.set ("masterGain", 0.25); } },
        { "-0 for 0", [] (auto& t) { t[2].pattern.lanes[0].pan = -0.0f; } },
        { "renumbered", [] (auto& t) { t[3].number = 40; } },
        { "removed", [] (auto& t) { t.erase (t.begin() + 4); } },
        { "two swapped", [] (auto& t) { std::swap (t[0], t[1]); } },
        { "moved to the front", [] (auto& t) { std::rotate (t.begin(), t.end() - 1, t.end()); } },
        { "added at the end", [] (auto& t) { t.push_back (someTakes (1, 9).front()); } },
        { "a copy added at the front", [] (auto& t) { t.insert (t.begin(), t[3]); } },
        { "all removed", [] (auto& t) { t.clear(); } },
        { "others in their places", [] (auto& t) { t = someTakes (8, 1); } },
    };
    for (const auto& [name, edit] : edits)
    {
        SCOPED_TRACE (name);
        edit (takes);
        expectTextsOf (texts, takes, shared);
    }
}

TEST (TakeTexts, KeepsTheTextsOfTheTakesHeldOnly)
{
    auto takes = someTakes (6);
    TakeTexts texts;
    texts.textsOf (sharedOf (takes));
    takes.erase (takes.begin() + 1, takes.begin() + 4);
    texts.keepHeld (sharedOf (takes));
    EXPECT_EQ (texts.size(), 3u);
    SharedTakes shared;
    expectTextsOf (texts, takes, shared);
    texts.keepHeld (sharedOf (someTakes (3, 5)));
    EXPECT_EQ (texts.size(), 0u);
    expectTextsOf (texts, takes, shared);
}

namespace
{
// A host block's text: the state, its session with the takes on its shelf, and as many more
// copies of the session as asked.
std::string stateText (const std::vector<Take>& takes, int moreSessions = 0)
{
    SessionState s;
    s.pattern = takes.front().pattern;
    s.takes = takes;
    juce::ValueTree state ("DUSKER_STATE");
    for (int i = 0; i <= moreSessions; ++i)
        state.appendChild (writeSession (s), nullptr);
    std::string text;
    treexml::appendText (state, text);
    return text;
}

// The takes of the block's session as a host load reads them, with what known knows; without
// known, as read for the first time.
std::vector<Take> readTakes (const std::string& text, KnownTakes* known)
{
    const SessionCleaningFilter cleaning ("DUSKER_STATE");
    LaneTaker laneChildren;
    KnownTakes none;
    auto& skipper = known != nullptr ? *known : none;
    const auto tree = treexml::readPlain (text.data(), text.size(), 128, cleaning, laneChildren, skipper);
    SessionState s;
    EXPECT_TRUE (tree.has_value() && readSessionBody (tree->getChildWithName (ids::sessionType), s, 0, &skipper));
    skipper.blockRead();
    return s.takes;
}

void expectSameTakes (const std::vector<Take>& read, const std::vector<Take>& expected)
{
    ASSERT_EQ (read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ (textOf (read[i]), textOf (expected[i])) << "take " << i;
}
} // namespace

// Each block read after another: a take's text that differs anywhere, or stands at another
// place, is read anew; a block whose text repeats a known take outside the shelf read takes
// nothing from it.
TEST (KnownTakes, ATakeIsTakenAsReadBeforeOnlyFromTheSameTextAtTheSamePlace)
{
    const auto first = someTakes (6);
    auto lateHit = first;
    lateHit[2].pattern.lanes.back().steps[63].push_back (Hit {});
    auto renamed = first;
    renamed[4].name = "TAKE 5 ";
    auto swapped = first;
    std::swap (swapped[1], swapped[2]);
    auto shifted = first;
    shifted.erase (shifted.begin());
    auto others = someTakes (3, 2);
    const std::pair<const char*, std::string> blocks[] = {
        { "the first", stateText (first) },
        { "a hit late in a take's text", stateText (lateHit) },
        { "a name one space longer", stateText (renamed) },
        { "two takes swapped", stateText (swapped) },
        { "the first again", stateText (first) },
        { "each take a place earlier", stateText (shifted) },
        { "the first, its session twice", stateText (first, 1) },
        { "other takes", stateText (others) },
        { "the first again", stateText (first) },
    };
    KnownTakes known;
    for (const auto& [name, text] : blocks)
    {
        SCOPED_TRACE (name);
        const auto fresh = readTakes (text, nullptr);
        expectSameTakes (readTakes (text, &known), fresh);
        EXPECT_EQ (known.size(), fresh.size()) << "one kept per take of the shelf read";
    }
    // The session opened holds copies of the takes as they were read.
    auto opened = readTakes (stateText (first), &known);
    known.keepHeld (opened);
    EXPECT_EQ (known.size(), 6u);
    opened.resize (4);
    known.keepHeld (opened);
    EXPECT_EQ (known.size(), 4u);
    known.keepHeld (readTakes (stateText (others), nullptr));
    EXPECT_EQ (known.size(), 0u);
}

// Takes shared by the holders that never edit them: a take keeps its shared value while its
// values stay (bit for bit: -0 for 0 is a change), and the shared values write the session
// the takes stand for.
TEST (SharedTakes, ATakeKeepsItsValueUntilItChangesAndWritesAsItsTake)
{
    auto takes = someTakes (5);
    SharedTakes shared;
    shareTakes (takes, shared);
    ASSERT_EQ (shared.size(), takes.size());
    const auto before = shared;
    takes[1].name = "RENAMED";
    takes[3].pattern.lanes[0].pan = -0.0f;
    shareTakes (takes, shared);
    for (size_t i = 0; i < takes.size(); ++i)
    {
        EXPECT_EQ (shared[i] == before[i], i != 1 && i != 3) << "take " << i;
        EXPECT_EQ (textOf (*shared[i]), textOf (takes[i])) << "take " << i;
    }
    EXPECT_EQ (textOf (*before[1]), textOf (someTakes (5)[1])) << "a shared value is never edited";
    takes.pop_back();
    shareTakes (takes, shared);
    EXPECT_EQ (shared.size(), 4u);
    for (size_t i = 0; i < takes.size(); ++i)
        EXPECT_EQ (textOf (copiesOf (shared)[i]), textOf (takes[i]));

    SessionState session;
    session.pattern = takes.front().pattern;
    session.currentTake = 2;
    SessionState whole = session;
    whole.takes = takes;
    std::string a, b;
    treexml::appendText (writeSession (whole), a);
    treexml::appendText (writeSession (session, shared), b);
    EXPECT_EQ (a, b);
    std::string none, noneShared;
    treexml::appendText (writeSession (session), none);
    treexml::appendText (writeSession (session, SharedTakes {}), noneShared);
    EXPECT_EQ (none, noneShared) << "no takes: no shelf";
}

// The takes an opened session holds, shared: those known as read give the value kept for them.
TEST (KnownTakes, TheTakesHeldAreSharedWithTheValuesKnown)
{
    const auto first = someTakes (4);
    KnownTakes known;
    readTakes (stateText (first), &known);
    auto opened = readTakes (stateText (first), &known);
    const auto shared = known.keepHeld (opened);
    opened[2].swing = 0.9f;
    const auto again = known.keepHeld (opened);
    ASSERT_EQ (again.size(), 4u);
    for (size_t i = 0; i < again.size(); ++i)
    {
        EXPECT_EQ (again[i] == shared[i], i != 2) << "take " << i;
        EXPECT_EQ (textOf (*again[i]), textOf (opened[i])) << "take " << i;
    }
    EXPECT_EQ (known.size(), 3u);

    // The shelf just read gives its takes, in the session's order, as the values known or kept.
    auto renamed = first;
    renamed[1].name = "OTHER";
    const auto text = stateText (renamed);
    const SessionCleaningFilter cleaning ("DUSKER_STATE");
    LaneTaker laneChildren;
    const auto tree = treexml::readPlain (text.data(), text.size(), 128, cleaning, laneChildren, known);
    SessionState s;
    ASSERT_TRUE (tree.has_value() && readSessionBody (tree->getChildWithName (ids::sessionType), s, 0, &known));
    const auto shelf = known.shelfTakes();
    ASSERT_EQ (shelf.size(), 4u);
    for (size_t i = 0; i < shelf.size(); ++i)
    {
        EXPECT_EQ (textOf (*shelf[i]), textOf (s.takes[i])) << "take " << i;
        EXPECT_EQ (shelf[i] == again[i], i == 0 || i == 3) << "take " << i;
    }
    EXPECT_TRUE (known.shelfTakes().empty()) << "given once";
    known.blockRead();
}
