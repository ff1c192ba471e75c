/*
 * Drives readSession with hand-built trees and checks what reaches the SessionState. A tree is
 * first accepted or refused as a whole; in an accepted one, unusable values fall back to defaults,
 * oversized ones are clamped and doubtful file paths are dropped. The cases start from sessionTree
 * and laneNode, which give a readable session, and then spoil one thing. readAccepted and
 * readLaneOf return the state or the lane that was read, so each check looks at a plain field.
 */
#include <gtest/gtest.h>
#include "SessionCompare.h"
#include "SessionTrees.h"
#include "TempFolder.h"
#include "core/SessionPaths.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Fills the output with values a refused read must leave alone. The scale of 1.75 differs from the
// 1.5 the reader gives when the key is absent, and the named lane shows up a lane list that was
// cleared or replaced.
SessionState markedSession()
{
    SessionState s;
    s.packId = "untouched";
    s.pattern.lanes.push_back (Lane());
    s.pattern.lanes.back().name = "KEEP ME";
    s.uiScale = 1.75f;
    return s;
}
} // namespace

TEST (SessionReader, RefusedTreesLeaveTheOutputUntouched)
{
    // sessionTree supplies the version and the LANES child itself, so these two cases have to take
    // them out again.
    auto noVersion = sessionTree ({ laneNode ("kick") });
    noVersion.removeProperty ("version", nullptr);
    auto noLanes = sessionTree ({});
    noLanes.removeChild (noLanes.getChildWithName ("LANES"), nullptr);

    struct Case
    {
        const char* name;
        juce::ValueTree tree;
    };
    // An empty lane list is refused unless emptyRack is true, and emptyRack set to false counts
    // the same as no key. Role names are matched by exact case, so "Kick" is as unknown as "bass"
    // and leaves that tree without a usable lane.
    const Case cases[] = {
        { "host state type", juce::ValueTree ("DUSKER_STATE") },
        { "other type", node ("SESSION", { { "version", 1 } }) },
        { "invalid tree", juce::ValueTree() },
        { "no version", noVersion },
        { "version 2", sessionTree ({ laneNode ("kick") }, { { "version", 2 } }) },
        { "version as text 1.5", sessionTree ({ laneNode ("kick") }, { { "version", "0" } }) },
        { "no LANES", noLanes },
        { "only unknown roles", sessionTree ({ laneNode ("bass"), laneNode ("Kick") }) },
        { "no lane and no emptyRack", sessionTree ({}) },
        { "emptyRack false", sessionTree ({}, { { "emptyRack", false } }) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh output for each case keeps one case's damage from showing up in the next.
        auto out = markedSession();
        EXPECT_FALSE (readSession (c.tree, out));
        EXPECT_TRUE (testsupport::sessionDifferences (out, markedSession()).empty());
    }
}

TEST (SessionReader, EmptyRackIsAcceptedWithNoLanes)
{
    // The one lane has an unknown role and is skipped, which leaves none; emptyRack makes that a
    // valid session. The writer sets the same key for a session without lanes, so its own output
    // passes too.
    auto s = readAccepted (sessionTree ({ laneNode ("bass") }, { { "emptyRack", true } }));
    EXPECT_TRUE (s.pattern.lanes.empty());
    EXPECT_TRUE (readAccepted (writeSession (SessionState())).pattern.lanes.empty());
}

TEST (SessionReader, ReadsAtMostTwelveLanesAndSkipsUnknownRoles)
{
    auto tree = sessionTree ({ laneNode ("bass") });
    // A ValueTree is a handle to shared data, so lanes appended here land in the tree that is
    // read.
    auto lanes = tree.getChildWithName ("LANES");
    lanes.appendChild (node ("NOTALANE"), nullptr);
    for (int i = 0; i < 15; ++i)
        lanes.appendChild (laneNode ("snare", { { "name", juce::String (i) } }), nullptr);
    // Of 17 children, the "bass" lane and NOTALANE are skipped without using up a place. The 15
    // snares are then taken in order until twelve are held, "0" to "11", and the last three are
    // dropped.
    const auto s = readAccepted (tree);
    ASSERT_EQ (s.pattern.lanes.size(), 12u);
    EXPECT_EQ (s.pattern.lanes.front().name, "0");
    EXPECT_EQ (s.pattern.lanes.back().name, "11");
}

TEST (SessionReader, CallersTreeIsNeverChanged)
{
    // Copying a ValueTree copies the handle and not the data, so a reader that cleaned its
    // argument in place would change the caller's session. Both values here are of the kind
    // cleaning takes out, and the XML text before and after would show it.
    const auto tree = sessionTree ({ laneNode ("kick", { { "level", "inf" }, { "pan", juce::var (std::nan ("")) } }) });
    const auto before = tree.toXmlString();
    readAccepted (tree);
    EXPECT_EQ (tree.toXmlString(), before);
}

TEST (SessionReaderCleaning, HostileValuesReadAsAbsent)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        const char* key;
        juce::var value;
        std::function<void (const Lane&)> check;
    };
    // What counts is whether the number fits a float. "1e39" is past the float limit of about
    // 3.4e38, so level falls back to its default of -6, while "1e30" fits and is clamped to 6.
    // Integers are clamped before they are narrowed: 4294967296 is 2^32, whose low 32 bits are 0,
    // yet duckSrc becomes 11. Seeds are hex, so "1e99" is the valid seed 0x1e99 and not a huge
    // number. Names stay as text, even "inf".
    const Case cases[] = {
        { "level text inf", "level", "inf", [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level text -Infinity", "level", "-Infinity", [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level text 1e39", "level", "1e39", [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level text of 40 plain digits", "level", "-1000000000000000000000000000000000000000",
          [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level text of 30 plain digits is kept", "level", "-0.00000000000000000000000000001",
          [] (const Lane& l) { EXPECT_NEAR (l.level, 0.0f, 1e-6f); } },
        { "level double inf", "level", inf, [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level double nan", "level", std::nan (""), [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level double 1e300", "level", 1.0e300, [] (const Lane& l) { EXPECT_EQ (l.level, -6.0f); } },
        { "level 1e30 is clamped", "level", "1e30", [] (const Lane& l) { EXPECT_EQ (l.level, 6.0f); } },
        { "level huge int is clamped", "level", "-99999999999999999999", [] (const Lane& l) { EXPECT_EQ (l.level, -100.0f); } },
        { "name keys are never cleaned", "customName", "inf", [] (const Lane& l) { EXPECT_EQ (l.customName, "inf"); } },
        { "sampleId nan is removed", "sampleId", "nan", [] (const Lane& l) { EXPECT_TRUE (l.sample.sampleId.isEmpty()); } },
        { "sampleId 123 stays", "sampleId", "123", [] (const Lane& l) { EXPECT_EQ (l.sample.sampleId, "123"); } },
        { "sampleId 1e999 is removed as a huge number", "sampleId", "1e999", [] (const Lane& l) { EXPECT_TRUE (l.sample.sampleId.isEmpty()); } },
        { "hand with an inf part", "hand", "0.2 inf 0.4 1", [] (const Lane& l) { EXPECT_FALSE (l.hand.on); } },
        { "hand with a nan part", "hand", "0.2 0.3 NaN", [] (const Lane& l) { EXPECT_FALSE (l.hand.on); } },
        { "genSeed 1e99 keeps its digits", "genSeed", "1e99", [] (const Lane& l) { EXPECT_EQ (l.genSeed, 0x1e99u); } },
        { "genSeed inf is removed", "genSeed", "inf", [] (const Lane& l) { EXPECT_EQ (l.genSeed, 0u); } },
        { "huge duck source int is clamped", "duckSrc", "4294967296", [] (const Lane& l) { EXPECT_EQ (l.duckSrc, 11); } },
        { "lowest 64-bit text", "duckSrc", "-9223372036854775808", [] (const Lane& l) { EXPECT_EQ (l.duckSrc, -1); } },
        { "overlong digits", "midiNote", "123456789012345678901234567890", [] (const Lane& l) { EXPECT_EQ (l.midiNote, std::numeric_limits<std::int32_t>::max()); } },
        { "huge choke double", "choke", 1.0e30, [] (const Lane& l) { EXPECT_EQ (l.choke, std::numeric_limits<std::int32_t>::max()); } },
        { "nudgeMs inf", "nudgeMs", "+inf", [] (const Lane& l) { EXPECT_EQ (l.nudgeMs, 0.0f); } },
        { "attack 3e38 kept as read", "attack", "3e38", [] (const Lane& l) { EXPECT_EQ (l.attack, 3e38f); } },
        { "attack not a number text", "attack", "1e39x", [] (const Lane& l) { EXPECT_TRUE (std::isfinite (l.attack)); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto lane = laneNode ("kick");
        // The value goes in with its own type, so text such as "inf" and a real double infinity
        // take their separate ways through the reader.
        lane.setProperty (c.key, c.value, nullptr);
        c.check (readLaneOf (lane));
    }
}

TEST (SessionReaderCleaning, UserKitsAreCleanedOnlyOfInfinitiesAndHugeNumbers)
{
    auto tree = sessionTree ({ laneNode ("kick") });
    auto kits = node ("USER_KITS");
    // The kits stay a tree in the session, so cleaning shows as a missing property instead of a
    // default. "12abc" is not a number and stays as it is, and kitName may hold "inf" because it
    // is a name.
    kits.appendChild (node ("USER_KIT", { { "gain", "inf" }, { "level", "1e999" }, { "odd", "12abc" }, { "fine", "0.5" },
                                          { "gainDouble", std::nan ("") }, { "kitName", "inf" } }),
                      nullptr);
    tree.appendChild (kits, nullptr);
    const auto kit = readAccepted (tree).userKits.getChild (0);
    EXPECT_FALSE (kit.hasProperty ("gain"));
    EXPECT_FALSE (kit.hasProperty ("level"));
    EXPECT_FALSE (kit.hasProperty ("gainDouble"));
    EXPECT_EQ (kit["odd"].toString(), "12abc");
    EXPECT_EQ (kit["fine"].toString(), "0.5");
    EXPECT_EQ (kit["kitName"].toString(), "inf");
}

TEST (SessionReaderCleaning, StopsSixtyFourLevelsDown)
{
    auto tree = sessionTree ({ laneNode ("kick") });
    auto kits = node ("USER_KITS");
    tree.appendChild (kits, nullptr);
    // USER_KITS is level 1, so the first child added below is level 2 and the chain ends at level
    // 70. Each pass hangs a new node under the last one.
    auto parent = kits;
    for (int depth = 2; depth <= 70; ++depth)
    {
        auto child = node ("DEEP", { { "bad", "inf" }, { "depth", depth } });
        parent.appendChild (child, nullptr);
        parent = child;
    }
    auto level = readAccepted (tree).userKits;
    for (int depth = 2; depth <= 70; ++depth)
    {
        level = level.getChild (0);
        // An invalid tree has no properties and would pass for a cleaned one, so the walk has to
        // stop if a level is missing.
        ASSERT_TRUE (level.isValid());
        // Levels 2 to 64 lose "bad"; 65 to 70 still hold it. The nodes below the limit are kept,
        // just not cleaned.
        EXPECT_EQ (level.hasProperty ("bad"), depth > 64) << depth;
    }
}

TEST (SessionReaderPaths, LayerPathsAreOutsideInput)
{
    testsupport::TempFolder folder;
    const auto sound = folder.path().getChildFile ("kick one.wav");
    sound.replaceWithText ("RIFF");
    const auto link = folder.path().getChildFile ("link.wav");
    link.getParentDirectory().createDirectory();
    // The link's own path looks like an ordinary sound file, so it can be refused only by finding
    // out where it leads.
    juce::File ("/dev/zero").createSymbolicLink (link, true);

    struct Case
    {
        const char* name;
        juce::String path;
        bool kept;
    };
    // A missing file is kept, but an existing folder is refused. The "/dev/" case further on shows
    // that the place in the path matters, not the word. The climbing path has spare ".." steps,
    // which at the root stay at the root, so it ends in /proc from a temporary folder that is not
    // too deep.
    const Case cases[] = {
        { "Linux absolute file", sound.getFullPathName(), true },
        { "missing file is kept", folder.path().getChildFile ("gone.wav").getFullPathName(), true },
        { "home style", "/home/u/x.wav", true },
        { "device", "/dev/zero", false },
        { "device further on is fine", folder.path().getFullPathName() + "/dev/x.wav", true },
        { "Windows device", "\\\\.\\PhysicalDrive0", false },
        { "slashed device", "//./pipe/x", false },
        { "UNC share", "\\\\host\\share\\x.wav", false },
        { "long path form", "\\\\?\\C:\\x.wav", false },
        { "double slash", "//host/share/x.wav", false },
        { "climbs into proc", folder.path().getFullPathName() + "/../../../../../../../../proc/self/environ", false },
        { "sys", "/sys/kernel/notes", false },
        { "link to a device", link.getFullPathName(), false },
        { "a folder", folder.path().getFullPathName(), false },
        { "relative", "sounds/x.wav", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (isSafeOutsidePath (c.path), c.kept);

        // The same path goes in as the main sample and as layers B and C. A refused path must also
        // switch its layer off, though layerOn asks for both, and the sampleId beside it is
        // cleared whether the path is kept or not.
        const auto lane = readLaneOf (laneNode ("kick", { { "externalPath", c.path }, { "sampleId", "s" },
                                                          { "layerOn", "BC" }, { "layerBPath", c.path },
                                                          { "layerCPath", c.path } }));
        EXPECT_EQ (lane.sample.isExternal, c.kept);
        EXPECT_EQ (lane.ns, ! c.kept);
        EXPECT_TRUE (lane.sample.sampleId.isEmpty());
        EXPECT_EQ (lane.layerOn[0], c.kept);
        EXPECT_EQ (lane.layerOn[1], c.kept);
        EXPECT_EQ (lane.layerRefs[0].externalPath, c.kept ? c.path : juce::String());
    }
}

// This check goes by the start of the text and by exact case, so "/DEV/x" passes. It is narrower
// than isSafeOutsidePath, which also refuses links to devices and paths that climb into /proc.
TEST (SessionReaderPaths, PlainFilePathLooksOnlyAtTheStart)
{
    EXPECT_FALSE (isPlainFilePath ("/dev/sda"));
    EXPECT_FALSE (isPlainFilePath ("//./x"));
    EXPECT_FALSE (isPlainFilePath ("\\\\.\\x"));
    EXPECT_TRUE (isPlainFilePath ("/home/dev/x.wav"));
    EXPECT_TRUE (isPlainFilePath ("/DEV/x"));
}
