// The user kits a session carries: written for the kits the session uses, adopted on open
// without replacing the user's own kits, and paths in them trusted for nothing.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "core/SessionWriter.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// root is declared first, so it exists before the processor is built and outlives it. The
// processor gets a content folder that nothing here creates, and the tests bring their own kits.
class SessionKitsTest : public ::testing::Test
{
protected:
    // Builds a kit with one kick sample whose wav really exists, so that it can be loaded and
    // played. The name also names the wav, so two kits of one name share a file. The ids are not
    // set here; the tests read them from the kit returned.
    UserKit kitNamed (const juce::String& name)
    {
        UserKit k;
        k.name = name;
        UserSample s;
        s.name = name + " KICK";
        s.role = Role::kick;
        const auto file = root.root().getChildFile ("sounds").getChildFile (name + ".wav");
        EXPECT_TRUE (writeTestWav (file, 0.5f));
        s.path = file.getFullPathName();
        k.samples.push_back (s);
        return k;
    }

    // A session from elsewhere: one kick lane playing the kit's sound, carrying the kits.
    SessionState sessionWith (std::initializer_list<UserKit> kits, const UserKit& played)
    {
        // The lane, packId and kitId refer to the played kit by id alone. Its contents travel only
        // if it is also in the list of kits, so callers pass it in both places.
        SessionState s;
        auto lane = makeLane (Role::kick);
        lane.sample = { played.id, played.samples[0].id, {}, false };
        s.pattern.lanes.push_back (lane);
        s.packId = played.id;
        s.kitId = played.id;
        for (const auto& k : kits)
            s.userKits.appendChild (UserKit::toValueTree (k), nullptr);
        return s;
    }

    juce::ValueTree savedKits()
    {
        // A missing child gives an invalid tree with no children, so a wrong layout shows as a
        // count of 0 and not as a crash.
        return p.makeStateTree().getChildWithName ("DUSKER_SESSION").getChildWithName ("USER_KITS");
    }

    test::TempDataRoot root;
    DuskerProcessor p { root.root().getChildFile ("no content") };
};
} // namespace

TEST_F (SessionKitsTest, TheStateCarriesTheUserKitsInUse)
{
    // The three kits differ in how they are reached: USED by a lane of the current pattern, IN
    // TAKE only by a layer of a lane in a take, UNUSED by nothing.
    const auto used = kitNamed ("USED"), unused = kitNamed ("UNUSED"), inTake = kitNamed ("IN TAKE");
    for (const auto& k : { used, unused, inTake })
        ASSERT_TRUE (fieldsOf (p).library.putUserKit (k));
    auto lane = makeLane (Role::kick);
    lane.sample = { used.id, used.samples[0].id, {}, false };
    fieldsOf (p).pattern.lanes = { lane };
    Take take;
    // Clearing the main sample leaves the layer as the take's one link to a kit, so the kit is
    // found only if layers are searched too.
    lane.sample = {};
    lane.layerRefs[1] = { inTake.id, inTake.samples[0].id, {}, false };
    take.pattern.lanes = { lane };
    fieldsOf (p).takes = { take };
    p.patternChanged();

    const auto kits = savedKits();
    ASSERT_EQ (kits.getNumChildren(), 2);
    // The kit of the current pattern comes before the one reached through the take.
    EXPECT_EQ (kits.getChild (0)["id"].toString(), used.id);
    EXPECT_EQ (kits.getChild (1)["id"].toString(), inTake.id);
}

TEST_F (SessionKitsTest, OpeningAdoptsSessionKitsButNeverReplacesTheUsersOwn)
{
    const auto local = kitNamed ("LOCAL");
    ASSERT_TRUE (fieldsOf (p).library.putUserKit (local));
    const auto localFile = fieldsOf (p).library.userKitFile (local.id);
    // Read before the session opens, so that any rewrite of the user's kit file shows up in the
    // comparison below.
    const auto localBytes = localFile.loadFileAsString();
    // The copy keeps the id, so to the library it is the same kit under another name.
    auto olderCopy = local;
    olderCopy.name = "OLDER COPY";
    const auto travelling = kitNamed ("TRAVELLING");

    p.openSession (sessionWith ({ olderCopy, travelling }, travelling), true);
    EXPECT_EQ (fieldsOf (p).library.findUserKit (local.id)->name, "LOCAL");    // on disk: kept
    EXPECT_EQ (localFile.loadFileAsString(), localBytes);
    ASSERT_NE (fieldsOf (p).library.findUserKit (travelling.id), nullptr);     // absent: adopted
    EXPECT_FALSE (fieldsOf (p).library.userKitFile (travelling.id).exists()); // but not written

    // The session's kit plays: its sounds come from their files.
    const auto* kit = fieldsOf (p).soundBank.getCurrent();
    EXPECT_EQ (kit->packId, travelling.id);
    EXPECT_EQ (kit->kitName, "TRAVELLING");
    // A loaded sample, not just its id, shows that the wav was read from the path the session
    // gave.
    ASSERT_NE (kit->samples[0], nullptr);
    EXPECT_EQ (kit->sampleIds[0], travelling.samples[0].id);

    // A kit that came only with a session is replaced by a later session's copy.
    auto renamed = travelling;
    renamed.name = "TRAVELLING ON";
    p.openSession (sessionWith ({ renamed }, renamed), true);
    EXPECT_EQ (fieldsOf (p).library.findUserKit (travelling.id)->name, "TRAVELLING ON");
}

TEST_F (SessionKitsTest, PathsInASessionDeleteNothingOutsideTheProgramsFolders)
{
    const auto precious = root.home().getChildFile ("Pictures").getChildFile ("precious.jpg");
    ASSERT_TRUE (precious.getParentDirectory().createDirectory());
    ASSERT_TRUE (precious.replaceWithText ("jpg"));
    const auto local = kitNamed ("LOCAL");
    ASSERT_TRUE (fieldsOf (p).library.putUserKit (local));

    struct Case { const char* name; juce::String artwork; };
    // The second path below starts with this folder's own path, so comparing beginnings alone
    // would take it for a cover; only resolving the dots shows that it leaves the folder.
    const auto covers = fieldsOf (p).library.getKitsFolder().getChildFile ("Covers");
    const Case cases[] = {
        { "outside", precious.getFullPathName() },
        { "dots out of the covers folder", covers.getFullPathName() + "/../../../../../home/Pictures/precious.jpg" },
        { "relative", "../../home/Pictures/precious.jpg" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Made anew for each case, because the kit is removed from the library at the end of the
        // round.
        auto hostile = kitNamed ("HOSTILE");
        hostile.artwork = c.artwork;
        auto shadow = local; // the same id as the user's own kit
        shadow.name = "SHADOW";
        shadow.artwork = c.artwork;
        p.openSession (sessionWith ({ hostile, shadow }, hostile), true);
        EXPECT_EQ (fieldsOf (p).library.findUserKit (local.id)->name, "LOCAL");
        ASSERT_NE (fieldsOf (p).library.findUserKit (hostile.id), nullptr);
        // Removing a kit is the moment its artwork could be deleted with it, so the picture is
        // looked for straight afterwards.
        EXPECT_TRUE (fieldsOf (p).library.removeUserKit (hostile.id));
        EXPECT_TRUE (precious.existsAsFile());
    }
    // The user's kit file has outlasted three sessions that carried a kit of the same id.
    EXPECT_TRUE (fieldsOf (p).library.userKitFile (local.id).existsAsFile());
}

TEST_F (SessionKitsTest, RestoringATakesKitsAdoptsOnlyTheOnesTheLibraryLacks)
{
    // Known only from an earlier session, so nothing but the lookup keeps it from being replaced.
    const auto known = kitNamed ("KNOWN");
    juce::ValueTree earlier { "USER_KITS" };
    earlier.appendChild (UserKit::toValueTree (known), nullptr);
    // Adopting, unlike putUserKit, leaves no kit file on disk, which gives KNOWN the state the
    // test needs.
    fieldsOf (p).library.adoptSessionKits (earlier);
    ASSERT_NE (fieldsOf (p).library.findUserKit (known.id), nullptr);

    auto changed = known;
    changed.name = "KNOWN CHANGED";
    const auto fresh = kitNamed ("FRESH");
    auto session = sessionWith ({ changed, fresh }, fresh);
    // An entry whose id is no kit id must be skipped: the count below rises by one, for FRESH
    // alone.
    session.userKits.appendChild (juce::ValueTree { "USER_KIT" }.setProperty ("id", "not a user kit", nullptr), nullptr);
    juce::ValueTree state { "DUSKER_STATE" };
    state.appendChild (writeSession (session), nullptr);
    const auto before = fieldsOf (p).library.getUserKits().size();

    // This differs from openSession, which replaces a kit known only from a session by the newer
    // copy. Here the copy already in the library wins, so KNOWN keeps its name.
    p.restoreSessionKits (state);
    EXPECT_EQ (fieldsOf (p).library.getUserKits().size(), before + 1);
    EXPECT_EQ (fieldsOf (p).library.findUserKit (known.id)->name, "KNOWN");
    ASSERT_NE (fieldsOf (p).library.findUserKit (fresh.id), nullptr);
    EXPECT_EQ (fieldsOf (p).library.findUserKit (fresh.id)->name, "FRESH");
}

TEST_F (SessionKitsTest, RestoringKitsOfATreeWithoutASessionChangesNothing)
{
    const auto stray = kitNamed ("STRAY");
    juce::ValueTree kits { "USER_KITS" };
    kits.appendChild (UserKit::toValueTree (stray), nullptr);
    // The kits hang directly under the state, with no session node between, so they must not be
    // picked up even though they are well formed.
    juce::ValueTree state { "DUSKER_STATE" };
    state.appendChild (kits, nullptr);
    const auto before = fieldsOf (p).library.getUserKits().size();

    p.restoreSessionKits (state);
    // A default tree is invalid, and it must count as a state without a session.
    p.restoreSessionKits ({});
    EXPECT_EQ (fieldsOf (p).library.getUserKits().size(), before);
    EXPECT_EQ (fieldsOf (p).library.findUserKit (stray.id), nullptr);
}
