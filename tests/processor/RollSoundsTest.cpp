// Sounds for rolls on a fixed synthetic library: roll-with scopes, new-beat lane composition,
// the sound reroll and stepping a lane's sound; the listing of seeded rolls is committed.
#include <gtest/gtest.h>
#include "RollLibrary.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "grooves/StyleCatalogue.h"
#include "core/StyleNames.h"
#include "processor/DuskerProcessor.h"
#include <set>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// The first number is the family, the same one settingsOf() takes; trap's 6 is the family whose
// scope holds the trap.gold kit.
constexpr StyleKey trap { 6, 0 }, chop { 0, 0 }, afroHouse { 7, 4 }, brush { 4, 1 };

// Mode 0 rolls by the family's genre; the percussion cases pass 1.
RollSettings settingsOf (int family, std::uint8_t mode = 0)
{
    RollSettings s;
    s.family = family;
    s.generationMode = mode;
    return s;
}

// Gives the "pack:sample" form that collections and scopes use for their entries, so the results
// can be compared with those directly.
juce::String soundOf (const SampleRef& r) { return r.isExternal ? "file:" + r.externalPath : r.packId + ":" + r.sampleId; }

// Holds a processor over a temporary content folder. A test calls start() first, since p is null
// until then, and then openLanes() to replace the loop; the processor's other state, such as the
// sound pools, carries over between calls to openLanes().
class RollSoundsTest : public ::testing::Test
{
protected:
    // The packs are written before the processor is made, so that it opens on a filled folder. A
    // second call needs the old processor and folder gone first, as the scope test does.
    void start (bool withGenreKits = true)
    {
        ASSERT_TRUE (writeRollPacks (content, rollPacks (withGenreKits)));
        p = std::make_unique<DuskerProcessor> (content);
    }

    // A session of the given lanes on the core kit, every lane sounding the kit's sound.
    void openLanes (const std::vector<Role>& roles)
    {
        SessionState s;
        // Cleared first, so the loop holds exactly the roles asked for, with lane indexes in the
        // order of the list.
        s.pattern.lanes.clear();
        for (auto r : roles)
            s.pattern.lanes.push_back (makeLane (r));
        s.packId = "dusker.core";
        s.kitId = "core";
        p->openSession (std::move (s), true);
    }

    // The reference points into the lane vector, so it must not be kept across a call that adds,
    // removes or replaces lanes.
    Lane& lane (size_t i) { return fieldsOf (*p).pattern.lanes[i]; }

    // Serves two uses: the text of the committed listing, and a before and after comparison of the
    // loop. A change to its format therefore changes the committed file too.
    juce::String listing() const
    {
        juce::String out;
        for (const auto& l : fieldsOf (*p).pattern.lanes)
            out << roleId (l.role) << " " << soundOf (l.sample) << " \"" << l.name << "\"" << (l.hasBand ? " band" : "")
                << (l.ns ? " ns" : "") << "\n";
        return out;
    }

    // Replaces the whole saved-sounds file with this one collection, so a second call drops the
    // collection written before it. The sounds are "pack:sample" keys and need not exist in the
    // library.
    void writeCollection (const juce::String& id, const juce::StringArray& sounds)
    {
        juce::DynamicObject::Ptr c (new juce::DynamicObject());
        c->setProperty ("id", id);
        c->setProperty ("name", id.toUpperCase());
        juce::Array<juce::var> list;
        for (const auto& s : sounds)
            list.add (s);
        c->setProperty ("sounds", list);
        juce::DynamicObject::Ptr root (new juce::DynamicObject());
        root->setProperty ("collections", juce::Array<juce::var> { juce::var (c.get()) });
        ASSERT_TRUE (fieldsOf (*p).savedSounds.file.replaceWithText (juce::JSON::toString (juce::var (root.get()))));
    }

    // The order of these members matters: content is derived from root, and p is destroyed first,
    // while the temporary folder still exists.
    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

// Empty entries go before the list is cut to three. Cutting first would leave just a:1 and b:2
// from the five entries here.
TEST_F (RollSoundsTest, RollWithKeepsTheFirstThreeNonEmptyEntries)
{
    start();
    p->setRollWithEntries ("trap", { "", "a:1", "b:2", "c:3", "d:4" });
    EXPECT_EQ (p->rollWithEntries ("trap"), juce::StringArray ({ "a:1", "b:2", "c:3" }));
    p->setRollWithEntries ("trap", { "", "" });
    // A list with nothing but empty entries removes the style's record instead of storing an empty
    // list.
    EXPECT_EQ (fieldsOf (*p).rollWith.count ("trap"), 0u);
    EXPECT_TRUE (p->rollWithEntries ("trap").isEmpty());
}

// Checks which kits a roll may draw from, by genre and by the user's entries. Entries that lead to
// no existing sound are ignored: the scope then stays restricted to the genre's kits, with
// userChosen false.
TEST_F (RollSoundsTest, ScopesFollowTheGenreAndTheUsersChoice)
{
    struct Case
    {
        const char* name;
        bool withGenreKits; // the lofi and trap kits
        RollSettings settings;
        const char* styleId;
        juce::StringArray entries;
        bool restricted, userChosen;
        juce::StringArray kitKeys, collectionSounds;
    };
    // A genre without kits of its own ends in one of two ways: lofi falls back to the core kit,
    // while trap stays restricted with an empty kit list. Families 1 and 0 in mode 1 show that the
    // entries are stored under "classic" and "percussion", not under a name for each family.
    const Case cases[] = {
        { "percussion without entries is open", true, settingsOf (0, 1), "", {}, false, false, {}, {} },
        { "classic draws from the kits without genres", true, settingsOf (0), "", {}, true, false, { "dusker.core:core" }, {} },
        { "lofi has its own kit", true, settingsOf (5), "", {}, true, false, { "lofi.dust:dust" }, {} },
        { "lofi without lofi kits uses the dusker kits", false, settingsOf (5), "", {}, true, false, { "dusker.core:core" }, {} },
        { "house keeps to its own kit", false, settingsOf (7), "", {}, true, false, { "house.jack:jack" }, {} },
        { "genres compare without case", true, settingsOf (6), "", {}, true, false, { "trap.gold:gold" }, {} },
        { "jazzy rolls on the dusker kits", true, settingsOf (4), "", {}, true, false, { "dusker.core:core" }, {} },
        { "trap without trap kits has no kits", false, settingsOf (6), "", {}, true, false, {}, {} },
        { "dusty shares the classic entries", true, settingsOf (1), "classic", { "house.jack:jack" }, true, true,
          { "house.jack:jack" }, {} },
        { "percussion mode keeps its own entries", true, settingsOf (6, 1), "percussion", { "trap.gold:gold" }, true, true,
          { "trap.gold:gold" }, {} },
        { "a missing kit falls back to the genre", true, settingsOf (7), "house", { "gone:kit" }, true, false,
          { "house.jack:jack" }, {} },
        { "a collection of missing sounds falls back", true, settingsOf (7), "house", { "collection:mine" }, true, false,
          { "house.jack:jack" }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The folder is emptied between cases, or lofi.dust and trap.gold from an earlier case
        // would still be found in one that asks for no genre kits.
        root.root().getChildFile ("Content").deleteRecursively();
        p.reset();
        start (c.withGenreKits);
        // An empty style id marks a case in which the user has chosen nothing.
        if (c.styleId[0] != 0)
            p->setRollWithEntries (c.styleId, c.entries);
        // Written for all the cases, so the last one meets a collection that exists but whose
        // single sound does not.
        writeCollection ("mine", { "gone:sound" });
        const auto scope = p->soundSourcesFor (c.settings);
        EXPECT_EQ (scope.restricted, c.restricted);
        EXPECT_EQ (scope.userChosen, c.userChosen);
        EXPECT_EQ (scope.kitKeys, c.kitKeys);
        EXPECT_EQ (scope.collectionSounds, c.collectionSounds);
        // The pack ids follow from the kit keys: "lofi.dust:dust" must give the pack "lofi.dust".
        juce::StringArray packs;
        for (const auto& k : c.kitKeys)
            packs.add (k.upToFirstOccurrenceOf (":", false, false));
        EXPECT_EQ (scope.packIds, packs);
    }
}

// A user kit without genres is left out of the genre rolls but still serves percussion, while one
// that lists a genre joins the packs' kits of that genre.
TEST_F (RollSoundsTest, TheUsersOwnKitsSuitOnlyTheGenresTheyList)
{
    start();
    UserKit plain, lofi;
    plain.id = "user.00000000000000000000000000000001";
    plain.name = "MY PLAIN KIT";
    lofi.id = "user.00000000000000000000000000000002";
    lofi.name = "MY LOFI KIT";
    // Written in mixed case on purpose: it has to match the lofi family all the same.
    lofi.genres = { "LoFi" };
    for (auto* kit : { &plain, &lofi })
    {
        UserSample sound;
        sound.id = "s1";
        sound.name = "MINE";
        // No file is created at this path; the test needs just the kit's record, not its audio.
        sound.path = root.root().getChildFile ("mine.wav").getFullPathName();
        sound.role = Role::kick;
        kit->samples.push_back (sound);
    }
    ASSERT_TRUE (fieldsOf (*p).library.putUserKit (plain));
    ASSERT_TRUE (fieldsOf (*p).library.putUserKit (lofi));
    // A user kit is keyed with its own id on both sides, as pack and as kit.
    const auto plainKey = plain.id + ":" + plain.id, lofiKey = lofi.id + ":" + lofi.id;
    EXPECT_FALSE (p->kitsForGenre (settingsOf (0)).contains (plainKey)) << "no genres: no genre";
    EXPECT_TRUE (p->kitsForGenre (settingsOf (0)).contains ("dusker.core:core"));
    EXPECT_EQ (p->kitsForGenre (settingsOf (5)), juce::StringArray (juce::String ("lofi.dust:dust"), lofiKey));
    EXPECT_TRUE (p->kitsForGenre (settingsOf (0, 1)).contains (plainKey)) << "percussion takes every kit";
}

// A kit entry opens its whole pack, while a collection entry opens just the sounds it lists. With
// both set, a sound is allowed if either one admits it.
TEST_F (RollSoundsTest, CollectionEntriesAllowTheirSoundsOnly)
{
    start();
    // Four keys go in and two come out: the missing sound and the repeated clap are dropped, and
    // the rest keep their order.
    writeCollection ("mine", { "gone:sound", "trap.gold:t_clap", "dusker.core:c_kick", "trap.gold:t_clap" });
    EXPECT_EQ (p->collectionSounds ("mine"), juce::StringArray ({ "trap.gold:t_clap", "dusker.core:c_kick" }));
    EXPECT_TRUE (p->collectionSounds ("other").isEmpty());
    p->setRollWithEntries ("classic", { "collection:mine", "lofi.dust:dust" });
    // Family 3 reads the entries stored under "classic", as family 1 does in the scope test.
    const auto scope = p->soundSourcesFor (settingsOf (3));
    EXPECT_TRUE (scope.restricted && scope.userChosen);
    EXPECT_EQ (scope.collectionSounds, juce::StringArray ({ "trap.gold:t_clap", "dusker.core:c_kick" }));
    EXPECT_EQ (scope.entries, juce::StringArray ({ "collection:mine", "lofi.dust:dust" }));
    struct Case { const char* pack; const char* sample; bool allowed; };
    // "anything" passes because lofi.dust is allowed as a pack and the sample id is not looked up.
    // "Lofi.dust" fails because pack ids compare with case, unlike genres.
    for (const auto& c : { Case { "lofi.dust", "anything", true }, Case { "trap.gold", "t_clap", true },
                           Case { "trap.gold", "t_snare", false }, Case { "Lofi.dust", "l_kick", false },
                           Case { "dusker.core", "c_kick", true }, Case { "dusker.core", "c_snare", false } })
    {
        SCOPED_TRACE (juce::String (c.pack) + ":" + c.sample);
        EXPECT_EQ (scope.allows (c.pack, c.sample), c.allowed);
    }
    // A scope left at its defaults is not restricted and lets any key through.
    EXPECT_TRUE (RollScope().allows ("any", "thing"));
}

// Puts a collection on the open lanes by role, as one edit that can be undone. Ambiance lanes keep
// what they have even when the collection holds an ambiance sound.
TEST_F (RollSoundsTest, ACollectionGoesOnTheLanesThatHaveItsRole)
{
    start();
    openLanes ({ Role::kick, Role::snare, Role::ambiance, Role::tom });
    lane (1).lockSound = true; // locks are not consulted
    const juce::StringArray sounds { "trap.gold:t_kick_long", "dusker.core:c_kick", "trap.gold:t_snare", "dusker.core:c_ambiance" };
    // Kick and snare change, so the count is 2. The first sound of the role wins: t_kick_long is
    // listed before c_kick and goes on the kick lane.
    EXPECT_EQ (p->useCollectionOnLanes ("Trap Bits", sounds), 2);
    EXPECT_EQ (soundOf (lane (0).sample), "trap.gold:t_kick_long");
    EXPECT_EQ (lane (0).name, "T_KICK_LONG");
    EXPECT_EQ (soundOf (lane (1).sample), "trap.gold:t_snare");
    EXPECT_TRUE (lane (2).sample.isEmpty()) << "ambiance lanes are left alone";
    EXPECT_TRUE (lane (3).sample.isEmpty()) << "no sound of the role";
    ASSERT_NE (fieldsOf (*p).undoHistory.newest(), nullptr);
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "USE TRAP BITS");
    EXPECT_FALSE (fieldsOf (*p).varySounds);
    // The second call finds both lanes already on these sounds and returns 0, so the rise in the
    // edit count is not tied to a changed lane.
    const auto commits = fieldsOf (*p).editCount;
    EXPECT_EQ (p->useCollectionOnLanes ("again", sounds), 0);
    EXPECT_GT (fieldsOf (*p).editCount, commits) << "committed whatever the count";
}

// Starts from kick, snare and closed hat with the density at 0, which leaves just the trap parts
// that are missing: a clap and an open hat, appended behind the existing lanes. The new lanes
// carry hasBand, the mark of a composed lane.
TEST_F (RollSoundsTest, CompositionAddsTheStylesPartsWithinTheRack)
{
    start();
    openLanes ({ Role::kick, Role::snare, Role::closedHat });
    const auto result = p->composeLanes (7, 0.0f, trap, {});
    ASSERT_TRUE (result.added);
    ASSERT_EQ (fieldsOf (*p).pattern.lanes.size(), 5u) << listing();
    EXPECT_EQ (lane (3).role, Role::clap);
    EXPECT_EQ (lane (4).role, Role::openHat);
    EXPECT_EQ (result.names, juce::StringArray ({ "CLAP", "OPEN HAT" }));
    for (size_t i = 3; i < 5; ++i)
    {
        EXPECT_TRUE (lane (i).hasBand);
        EXPECT_FALSE (lane (i).ns);
        EXPECT_FALSE (lane (i).sample.isExternal);
    }
    EXPECT_EQ (lane (3).sample.packId, "dusker.core") << "the current kit's pack comes first";
    EXPECT_EQ (lane (3).sample.sampleId, "c_clap") << "the first candidate kind that has sounds";
    EXPECT_EQ (lane (4).choke, makeLane (Role::openHat).choke) << "made as any lane of its role";

    // A second composition sees its own lanes as rolled: nothing new, the marks are cleared
    // on the lanes that are not its own.
    const auto again = p->composeLanes (7, 0.0f, trap, {});
    EXPECT_FALSE (again.added);
    EXPECT_FALSE (lane (0).hasBand);
}

// Four things can hold a part back: the user removed it, the policy has no sound for it, the rack
// is full, or there is room for just one more lane.
TEST_F (RollSoundsTest, CompositionRespectsRemovedPartsPoliciesAndTheLaneLimit)
{
    struct Case
    {
        const char* name;
        std::vector<Role> lanes;
        int removed;
        SoundPolicy policy;
        std::vector<Role> added;
    };
    // A policy is whether it applies, then whole packs, then single "pack:sample" keys.
    SoundPolicy onlyTrap { true, { "trap.gold" }, {} };
    // lofi.dust has neither a clap nor an open hat. The one extra key supplies the open hat, so
    // the clap part is left without a sound.
    SoundPolicy noClaps { true, { "lofi.dust" }, { "trap.gold:t_open" } };
    // Twelve lanes are a full rack.
    std::vector<Role> twelve (12, Role::tom);
    const Case cases[] = {
        { "a removed part is not added back", { Role::kick }, 1 << (int) Role::clap, {}, { Role::openHat } },
        { "a policy keeps to its packs", { Role::kick }, 0, onlyTrap, { Role::clap, Role::openHat } },
        { "a part with no allowed sound adds nothing", { Role::kick }, 0, noClaps, { Role::openHat } },
        { "a full rack gets nothing", twelve, 0, {}, {} },
        { "eleven lanes take one", std::vector<Role> (11, Role::tom), 0, {}, { Role::clap } },
    };
    start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openLanes (c.lanes);
        // Set after openLanes(), which replaces the whole pattern and would wipe the value. There
        // is one bit for each role, at the role's own number.
        fieldsOf (*p).pattern.removedParts = c.removed;
        const auto result = p->composeLanes (3, 0.0f, trap, c.policy);
        EXPECT_EQ (result.added, ! c.added.empty());
        std::vector<Role> added;
        // Composed lanes are appended, so whatever lies past the case's own lanes is new.
        for (size_t i = c.lanes.size(); i < fieldsOf (*p).pattern.lanes.size(); ++i)
            added.push_back (lane (i).role);
        EXPECT_EQ (added, c.added) << listing();
        if (c.policy.active)
            for (size_t i = c.lanes.size(); i < fieldsOf (*p).pattern.lanes.size(); ++i)
                EXPECT_TRUE (c.policy.packIds.contains (lane (i).sample.packId)
                             || c.policy.sampleKeys.contains (soundOf (lane (i).sample)));
    }
    // Once a lane of a removed role exists again, its bit is cleared.
    SessionState s;
    // The clap lane is back while its removed bit is still set. Composing has to clear the bit, or
    // the part would go on counting as removed.
    s.pattern.lanes = { makeLane (Role::kick), makeLane (Role::clap) };
    s.pattern.removedParts = 1 << (int) Role::clap;
    p->openSession (std::move (s), true);
    p->composeLanes (3, 0.0f, trap, {});
    EXPECT_EQ (fieldsOf (*p).pattern.removedParts & (1 << (int) Role::clap), 0);
}

// The number of extra parts is a fraction that each seed rounds up or down, so the test runs forty
// seeds and looks at both the limit and the spread. With 2.2 wanted and two already there, 0.2 is
// left, which gives no extra lane or one.
TEST_F (RollSoundsTest, ExtrasStayWithinTwoAndCountThePercussionAlreadyThere)
{
    start();
    std::set<size_t> extras;
    for (std::uint64_t seed = 1; seed <= 40; ++seed)
    {
        openLanes ({ Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker, Role::perc });
        p->composeLanes (seed, 1.0f, afroHouse, {});
        // The subtraction is unsigned: a composition that lost a lane would give a huge number and
        // fail the limit below.
        const size_t added = fieldsOf (*p).pattern.lanes.size() - 6;
        extras.insert (added);
        EXPECT_LE (added, 1u) << "afro house wants up to 2.2 extras; the shaker and perc lanes take two";
        openLanes ({ Role::kick, Role::snare, Role::closedHat, Role::openHat });
        p->composeLanes (seed, 1.0f, afroHouse, {});
        EXPECT_LE (fieldsOf (*p).pattern.lanes.size(), 4u + 2u + 2u) << "two required parts and at most two extras";
    }
    // The set keeps distinct counts, so a size of 2 means that both 0 and 1 came up among the
    // seeds.
    EXPECT_EQ (extras.size(), 2u) << "0.2 above a whole number: some draws add one more";
}

// Lane 2 is a composed, unlocked 808 and is the one removed. The lanes behind it move down by one,
// and duck sources, which are lane indexes, have to move with them.
TEST_F (RollSoundsTest, Dropping808LanesFixesDuckSources)
{
    start();
    openLanes ({ Role::kick, Role::snare, Role::kick, Role::closedHat, Role::kick, Role::perc, Role::rim, Role::tom });
    lane (0).muted = true;
    lane (2).hasBand = true;
    lane (2).sample = { "trap.gold", "t_808", {}, false };
    lane (4).hasBand = true;
    lane (4).lockPattern = true; // kept: a lock of any kind keeps the lane
    lane (4).sample = { "trap.gold", "t_808", {}, false };
    lane (5).duckSrc = 2;
    lane (7).duckSrc = 7;
    lane (6).duckSrc = 4;
    EXPECT_TRUE (p->dropComposed808Lanes());
    ASSERT_EQ (fieldsOf (*p).pattern.lanes.size(), 7u);
    // Old lane 5 ducked from the removed lane 2, so it has no source now. Old lane 6 pointed at 4
    // and now at 3; old lane 7 pointed at 7 and now at 6.
    EXPECT_EQ (lane (4).duckSrc, -1);
    EXPECT_EQ (lane (5).duckSrc, 3);
    EXPECT_EQ (lane (6).duckSrc, 6);
    EXPECT_FALSE (lane (0).muted) << "the first kick lane is heard again";
    // The locked 808 is still there, but it does not qualify, so a second call finds nothing to
    // drop.
    EXPECT_FALSE (p->dropComposed808Lanes());
}

// Four lanes are passed over for different reasons: a full lock, a sound lock, the hasBand mark
// and the ambiance role. That leaves the kick and the rim to change.
TEST_F (RollSoundsTest, RerollSkipsLockedLanesAndNeverDrawsTheCurrentSound)
{
    start();
    openLanes ({ Role::kick, Role::snare, Role::closedHat, Role::clap, Role::ambiance, Role::rim });
    lane (1).locked = true;
    lane (2).lockSound = true;
    lane (3).hasBand = true;
    // Layer slot 0 is on and must be rerolled together with the lane's main sound; slot 1 has a
    // sound but is off and has to stay as it is.
    lane (5).layerOn[0] = true;
    lane (5).layerRefs[0] = { "dusker.core", "c_stick", {}, false };
    lane (5).layerRefs[1] = { "dusker.core", "c_rim", {}, false }; // layer C is off
    // A copy, not a reference, because the reroll changes the lanes in place.
    const auto before = fieldsOf (*p).pattern.lanes;
    const auto scope = p->soundSourcesFor (settingsOf (0));
    const auto changed = p->rerollSounds (11, chop, &scope);
    EXPECT_EQ (changed, std::vector<int> ({ 0, 5 })) << "each lane once, though two of its layers changed";
    for (size_t i : { 1u, 2u, 3u, 4u })
        EXPECT_EQ (lane (i).sample, before[i].sample);
    EXPECT_NE (soundOf (lane (5).layerRefs[0]), "dusker.core:c_stick");
    EXPECT_EQ (lane (5).layerRefs[1], before[5].layerRefs[1]);
    EXPECT_NE (lane (5).layerNames[0], "");
    EXPECT_EQ (lane (0).sample.packId, "dusker.core");
    EXPECT_NE (lane (0).sample.sampleId, "c_kick") << "the kit's kick was the lane's sound";

    // A scope with nothing else of the role keeps the sound; a lane without one takes any.
    RollScope narrow;
    // lofi.dust holds a single rim and no tom, so neither role has another sound inside this
    // scope.
    narrow.restricted = true;
    narrow.packIds = { "lofi.dust" };
    openLanes ({ Role::rim, Role::tom, Role::tom });
    lane (0).sample = { "lofi.dust", "l_rim", {}, false };
    // The ns mark is what separates the two tom lanes. Neither finds a tom in the scope, but the
    // marked one takes a sound from outside it and loses the mark, while the other is left alone.
    lane (2).ns = true;
    const auto kept = p->rerollSounds (5, chop, &narrow);
    EXPECT_EQ (kept, std::vector<int> ({ 2 }));
    EXPECT_EQ (soundOf (lane (0).sample), "lofi.dust:l_rim");
    EXPECT_TRUE (lane (1).sample.isEmpty());
    // Cuts "dusker.core:c_..." at the first underscore, which checks the pack without fixing which
    // of its sounds was drawn.
    EXPECT_EQ (soundOf (lane (2).sample).upToFirstOccurrenceOf ("_", false, false), "dusker.core:c");
    EXPECT_FALSE (lane (2).ns);
}

// With three sounds in scope and the lane already on one of them, two rerolls have to bring up the
// other two, whatever the seed.
TEST_F (RollSoundsTest, ARolesSoundsComeBackOnlyAfterEachWasDrawn)
{
    start();
    RollScope three;
    three.restricted = true;
    three.collectionSounds = { "dusker.core:c_closedHat", "dusker.core:c_closedHat_b", "lofi.dust:l_hat" };
    for (std::uint64_t seed : { 1u, 2u, 3u, 4u })
    {
        SCOPED_TRACE (seed);
        // The pools live in the processor and outlast openLanes(), so draws made for one seed
        // would otherwise carry into the next.
        fieldsOf (*p).rollPools.clear();
        openLanes ({ Role::closedHat });
        lane (0).sample = { "dusker.core", "c_closedHat", {}, false };
        // As a set, it would hold one entry if the second roll repeated the first, and the
        // comparison would fail.
        std::set<juce::String> firstTwo;
        for (int roll = 0; roll < 2; ++roll)
        {
            ASSERT_EQ (p->rerollSounds (seed * 10 + (std::uint64_t) roll, chop, &three).size(), 1u);
            firstTwo.insert (soundOf (lane (0).sample));
        }
        EXPECT_EQ (firstTwo, (std::set<juce::String> { "dusker.core:c_closedHat_b", "lofi.dust:l_hat" }));
    }
}

// trap.gold has kicks of 240 and 700 ms and an 808 of 1400 ms. The first kick lane is held to 300
// ms, which leaves just the 240 ms one.
TEST_F (RollSoundsTest, KickLanesNeverTake808sAndTheFirstStaysShort)
{
    start();
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE (seed);
        openLanes ({ Role::kick, Role::kick });
        const auto scope = p->soundSourcesFor (settingsOf (6));
        p->rerollSounds (seed, trap, &scope);
        EXPECT_EQ (soundOf (lane (0).sample), "trap.gold:t_kick_short") << "at most 300 ms";
        EXPECT_NE (lane (1).sample.sampleId, "t_808");
        // The short kick is now the current sound and may not be drawn again. The length limit
        // gives way before that rule does, so the 700 ms kick follows.
        p->rerollSounds (seed + 100, trap, &scope);
        EXPECT_EQ (soundOf (lane (0).sample), "trap.gold:t_kick_long") << "no other short kick: any kick";
    }
}

// The third argument picks the list that is stepped through: true walks all the sounds of the role
// in library order, false walks the sounds most like the current one.
TEST_F (RollSoundsTest, SteppingALaneSoundWrapsWithinItsRole)
{
    start();
    openLanes ({ Role::clap });
    const auto list = fieldsOf (*p).library.samplesForRole (Role::clap);
    // Three sounds are needed to tell the cases apart; with two, the second and the last would be
    // the same sound.
    ASSERT_GE (list.size(), 3u);
    struct Case { const char* name; int from; int direction; int to; };
    const int last = (int) list.size() - 1;
    // A sound that is not in the list counts as standing at place 0: next gives place 1, and
    // previous wraps round to the last.
    for (const auto& c : { Case { "from the last, next is the first", last, 1, 0 },
                           Case { "from the first, previous is the last", 0, -1, last },
                           Case { "not in the list, next is the second", -1, 1, 1 },
                           Case { "not in the list, previous is the last", -1, -1, last } })
    {
        SCOPED_TRACE (c.name);
        lane (0).sample = c.from < 0 ? SampleRef { "nowhere", "x", {}, false }
                                     : SampleRef { list[(size_t) c.from].packId, list[(size_t) c.from].sampleId, {}, false };
        // Cleared just for the unknown sound and set back at the end of the pass, so the cases
        // that follow run with the core kit again.
        if (c.from < 0)
            fieldsOf (*p).kitPackId = {};
        p->stepLaneSound (0, c.direction, true);
        EXPECT_EQ (lane (0).sample.sampleId, list[(size_t) c.to].sampleId);
        EXPECT_EQ (lane (0).name, list[(size_t) c.to].sampleName);
        fieldsOf (*p).kitPackId = "dusker.core";
    }
    lane (0).sample = { "dusker.core", "c_clap", {}, false };
    // The list does not start with the sound itself: next goes to its front and previous to its
    // back. The lane is put back on c_clap in between so that both steps start from the same
    // sound.
    const auto similar = fieldsOf (*p).library.similarSamples (Role::clap, "dusker.core", "c_clap", true);
    p->stepLaneSound (0, 1, false);
    EXPECT_EQ (lane (0).sample.sampleId, similar.front().sampleId);
    lane (0).sample = { "dusker.core", "c_clap", {}, false };
    p->stepLaneSound (0, -1, false);
    EXPECT_EQ (lane (0).sample.sampleId, similar.back().sampleId);
    p->stepLaneSound (5, 1, true); // not a lane: nothing happens
}

namespace
{
// Messages show the feel's name in capitals, so the expected texts are built from the same table
// and follow a renamed feel.
juce::String upperName (int style) { return juce::String (percussionStyleName (style)).toUpperCase(); }
constexpr std::uint8_t mixedFeel = 0, shakerFeel = 1, congaFeel = 3, tribalFeel = 26, shimmerFeel = 28;
} // namespace

// A failed percussion roll has to leave no trace: the loop reads the same as before, and the
// result holds a message but no lanes, kinds or change mark.
TEST_F (RollSoundsTest, PercussionStopsOrFailsWithItsMessages)
{
    start();
    struct Case
    {
        const char* name;
        std::vector<Role> lanes;
        // In the second case all twelve lanes are locked and play a conga, which does not suit a
        // shaker feel, so no lane can be reused, replaced or added.
        int locked; // lanes 0..locked-1 are locked
        SampleRef sound;
        std::uint8_t style;
        float density;
        juce::String message;
    };
    const SampleRef conga { "dusker.core", "c_conga", {}, false };
    const Case cases[] = {
        { "a locked kick lane stops the roll", { Role::kick, Role::shaker }, 1, {}, shakerFeel, 0.0f,
          "UNLOCK KICK TO GENERATE PERCUSSION / YOUR LOOP IS UNCHANGED" },
        { "nothing fits and no room", std::vector<Role> (12, Role::perc), 12, conga, shakerFeel, 0.0f,
          "UNLOCK A PERCUSSION LANE TO MAKE ROOM FOR " + upperName (shakerFeel) },
        { "nothing fits an empty plan", { Role::kick }, 0, {}, tribalFeel, -1.0f,
          "NO PLAYABLE " + upperName (tribalFeel) + " SOUNDS / ADD SUITABLE SOUNDS OR CHOOSE ANOTHER PERCUSSION FEEL" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openLanes (c.lanes);
        for (int i = 0; i < (int) c.lanes.size(); ++i)
        {
            // Locks are set after the lanes are made: with locked at 1, lane 0 is locked and lane
            // 1 stays free.
            lane ((size_t) i).locked = i < c.locked;
            if (! c.sound.isEmpty())
                lane ((size_t) i).sample = c.sound;
        }
        // Taken after the locks and sounds are set, so it shows the loop just as the roll finds
        // it.
        const auto before = listing();
        const auto picks = p->generatePercussion (c.style, 9, c.density, true, nullptr, 120.0, nullptr, 0);
        EXPECT_FALSE (picks.ok);
        EXPECT_EQ (picks.message, c.message);
        EXPECT_TRUE (picks.lanes.empty() && picks.kindNames.isEmpty() && ! picks.changed);
        EXPECT_EQ (listing(), before) << "the loop is unchanged";
    }
}

// Covers what becomes of existing lanes: a locked one stays, a fitting one fills a part itself, a
// plain one is reused, a layered one is removed, and an ambiance lane is kept with its sound.
TEST_F (RollSoundsTest, PercussionKeepsReusesAndRemovesLanes)
{
    start();
    // A locked conga survives a shaker feel and serves a conga feel's part itself.
    for (auto style : { shakerFeel, congaFeel })
    {
        // The same locked conga gives two results: under the shaker feel it stays and a shaker
        // lane joins it, making two lanes; under the conga feel it already is the part, so there
        // is one.
        openLanes ({ Role::perc });
        lane (0).sample = { "dusker.core", "c_conga", {}, false };
        lane (0).locked = true;
        const auto picks = p->generatePercussion (style, 4, 0.0f, true, nullptr, 120.0, nullptr, 0);
        ASSERT_TRUE (picks.ok) << picks.message;
        EXPECT_EQ (soundOf (lane (0).sample), "dusker.core:c_conga");
        EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), style == congaFeel ? 1u : 2u) << listing();
    }

    // A plain non-percussion lane is reused; the same with layer B on is removed.
    openLanes ({ Role::kick, Role::snare, Role::perc, Role::ambiance });
    // The layer alone marks the snare for removal. The perc lane then moves from 2 to 1 and the
    // ambiance lane from 3 to 2, and the duck source set on the perc lane pointed at the snare
    // that went.
    lane (1).layerOn[0] = true;
    lane (1).layerRefs[0] = { "dusker.core", "c_snare_b", {}, false };
    lane (2).duckSrc = 1;
    lane (3).sample = { "dusker.core", "c_ambiance", {}, false };
    // When a target is given, the result is written there and the live loop keeps its four lanes.
    // The last argument, 2, becomes the number of bars.
    PatternModel built;
    const auto picks = p->generatePercussion (shakerFeel, 4, 0.0f, true, &built, 0.0, nullptr, 2);
    ASSERT_TRUE (picks.ok) << picks.message;
    EXPECT_TRUE (picks.changed);
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 4u) << "a target leaves the live loop alone";
    ASSERT_EQ (built.lanes.size(), 3u);
    EXPECT_EQ (built.bars, 2);
    EXPECT_EQ (built.lanes[0].role, Role::shaker) << "the kick's slot took the shaker part";
    EXPECT_EQ (built.lanes[1].duckSrc, -1) << "its duck source went";
    EXPECT_EQ (built.lanes[2].role, Role::ambiance);
    EXPECT_EQ (soundOf (built.lanes[2].sample), "dusker.core:c_ambiance");
    EXPECT_TRUE (picks.kindNames.contains ("AMBIANCE"));
    EXPECT_EQ (picks.lanes.front(), 0);

    // Eleven kept lanes and two missing parts: one new lane, the other part dropped.
    openLanes ({});
    // The lanes go straight into the pattern, each locked and on a conga. With eleven of twelve
    // places taken, the single new lane can only land at index 11.
    for (int i = 0; i < 11; ++i)
    {
        fieldsOf (*p).pattern.lanes.push_back (makeLane (Role::perc));
        fieldsOf (*p).pattern.lanes.back().sample = { "dusker.core", "c_conga", {}, false };
        fieldsOf (*p).pattern.lanes.back().locked = true;
    }
    const auto full = p->generatePercussion (mixedFeel, 4, 0.0f, false, nullptr, 120.0, nullptr, 0);
    ASSERT_TRUE (full.ok) << full.message;
    EXPECT_EQ (fieldsOf (*p).pattern.lanes.size(), 12u);
    EXPECT_EQ (full.lanes, std::vector<std::int32_t> ({ 11 }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[11].role, Role::shaker);
    EXPECT_TRUE (fieldsOf (*p).pattern.lanes[11].hasBand);
}

// The newSounds flag decides whether a fitting lane may change its sound. Without it the lane
// stays and is not reported; with it the lane gets another sound of the same kind.
TEST_F (RollSoundsTest, PercussionNewSoundsKeepTheKind)
{
    start();
    for (bool newSounds : { false, true })
    {
        SCOPED_TRACE (newSounds);
        openLanes ({ Role::shaker });
        lane (0).sample = { "dusker.core", "c_shaker", {}, false };
        const auto picks = p->generatePercussion (shakerFeel, 21, 0.0f, newSounds, nullptr, 120.0, nullptr, 0);
        ASSERT_TRUE (picks.ok);
        ASSERT_EQ (fieldsOf (*p).pattern.lanes.size(), 1u);
        EXPECT_TRUE (picks.message.isEmpty()) << "no substitute kind, loop or reversal";
        EXPECT_EQ (picks.kindNames, juce::StringArray ({ "SHAKER" }));
        if (! newSounds)
        {
            EXPECT_TRUE (picks.lanes.empty());
            EXPECT_EQ (soundOf (lane (0).sample), "dusker.core:c_shaker");
            continue;
        }
        EXPECT_EQ (picks.lanes, std::vector<std::int32_t> ({ 0 }));
        EXPECT_NE (soundOf (lane (0).sample), "dusker.core:c_shaker");
        // The kind is looked up in the library because the lane's role would not show a sound of
        // another kind filed under the same role.
        EXPECT_EQ (fieldsOf (*p).library.identify (lane (0).sample.packId, lane (0).sample.sampleId).kind, SoundKind::shaker);
    }
    // The same audio in two packs is one sound: a lane that plays it never gets its twin.
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
    {
        openLanes ({ Role::perc });
        lane (0).sample = { "dusker.core", "c_conga", {}, false };
        ASSERT_TRUE (p->generatePercussion (congaFeel, seed, 0.0f, true, nullptr, 120.0, nullptr, 0).ok);
        EXPECT_NE (lane (0).sample.sampleId, "h_conga_twin");
        EXPECT_NE (lane (0).sample.sampleId, "c_conga");
    }
    // A scope of one pack keeps every new sound inside it.
    RollScope house;
    // Just the lanes reported in picks are checked, since those are the ones that received a sound
    // from this roll.
    house.restricted = true;
    house.packIds = { "house.jack" };
    openLanes ({ Role::kick, Role::kick });
    const auto picks = p->generatePercussion (mixedFeel, 3, 1.0f, true, nullptr, 120.0, &house, 0);
    ASSERT_TRUE (picks.ok);
    for (auto i : picks.lanes)
        EXPECT_EQ (fieldsOf (*p).pattern.lanes[(size_t) i].sample.packId, "house.jack");
}

TEST_F (RollSoundsTest, PercussionShapesTexturesAndRisers)
{
    start();
    openLanes ({ Role::kick, Role::kick, Role::kick });
    const auto picks = p->generatePercussion (shimmerFeel, 5, 0.5f, false, nullptr, 120.0, nullptr, 1);
    ASSERT_TRUE (picks.ok) << picks.message;
    // Both pointers lead into the live lane vector, so nothing may add or remove lanes until the
    // last check has read them.
    const Lane* riser = nullptr;
    const Lane* texture = nullptr;
    for (const auto& l : fieldsOf (*p).pattern.lanes)
    {
        if (l.sample.sampleId == "c_riser_long")
            riser = &l;
        if (l.sample.sampleId == "c_texture_long")
            texture = &l;
    }
    ASSERT_NE (riser, nullptr) << listing();
    EXPECT_NEAR (riser->trimEnd, 4.0f / 6.0f, 1e-4f) << "two bars at 120 BPM of a 6-second riser";
    EXPECT_TRUE (riser->reverse);
    EXPECT_FLOAT_EQ (riser->attack, 0.6f);
    EXPECT_FLOAT_EQ (riser->level, -12.0f + 1.0f);
    EXPECT_FLOAT_EQ (riser->reverb, 0.24f);
    EXPECT_EQ (riser->role, Role::fx);
    ASSERT_NE (texture, nullptr) << listing();
    EXPECT_FLOAT_EQ (texture->level, -12.0f);
    EXPECT_FLOAT_EQ (texture->attackCurve, 0.35f);
    EXPECT_GE (texture->attack, 0.06f);
    EXPECT_LT (texture->trimEnd - texture->trimStart, 1.0f) << "a loop-length window of a 4-second steady tone";
    EXPECT_TRUE (texture->handTouched && ! texture->hand.on);
    EXPECT_EQ (picks.message, "USING RISER FOR " + upperName (shimmerFeel)) << "the riser stood in for a reverse";
}

namespace
{
// The path is read from the environment when the test runs, not fixed by the build.
juce::File goldenListingFile()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
        .getChildFile ("tests/processor/golden/roll-sounds.txt");
}
} // namespace

// Every run and build gives the same lanes and sounds for the same seeds. Run with
// TOLVA_UPDATE_ROLL_SOUNDS=1 to rewrite the committed listing after reviewing the diff.
TEST_F (RollSoundsTest, SeededRollsMatchTheCommittedListing)
{
    // Checked before the rolls, so a wrong setting is reported as such and not as a missing
    // listing at the end.
    ASSERT_TRUE (goldenListingFile().getParentDirectory().isDirectory()) << "TOLVA_SOURCE_DIR is not set to the sources";
    start();
    juce::String fresh;
    // The listing follows the order of these styles and of the seeds below; reordering or adding
    // one shifts the lines that come after it.
    const StyleKey styles[] = { chop, brush, { 5, 0 }, trap, { 6, 3 }, afroHouse, { 7, 3 } };
    for (const auto style : styles)
        for (std::uint64_t seed : { 1u, 2u, 3u })
        {
            // Each block starts with empty pools, so its sounds do not depend on the blocks rolled
            // before it.
            fieldsOf (*p).rollPools.clear();
            openLanes ({ Role::kick, Role::snare, Role::closedHat });
            const auto scope = p->soundSourcesFor (settingsOf (style.family));
            const SoundPolicy policy { scope.restricted, scope.packIds, scope.collectionSounds };
            const auto composed = p->composeLanes (seed ^ 0xba4dba4dba4dull, 0.6f, style, policy);
            fresh << "== " << styleSpec (style).id << " seed " << (int) seed << " added " << composed.names.joinIntoString (",") << "\n";
            // The second reroll takes the next seed and keeps the pools of the first, so the
            // listing also records how an earlier draw limits a later one.
            for (int roll = 0; roll < 2; ++roll)
            {
                juce::StringArray changed;
                for (auto i : p->rerollSounds (seed + (std::uint64_t) roll, style, &scope))
                    changed.add (juce::String (i));
                fresh << "reroll " << changed.joinIntoString (",") << "\n";
            }
            fresh << listing();
        }
    for (std::uint8_t style : { 0, 5, 12, 16, 18, 25, 28 })
        for (std::uint64_t seed : { 1u, 2u })
        {
            openLanes ({ Role::kick, Role::snare, Role::closedHat, Role::perc });
            // Seed and density change together: seed 1 rolls at 0.4 and seed 2 at 0.9, so the two
            // blocks of a feel differ in both.
            const float density = seed == 1 ? 0.4f : 0.9f;
            const auto scope = p->soundSourcesFor (settingsOf (0, 1));
            const auto picks = p->generatePercussion (style, seed, density, true, nullptr, 100.0, &scope, 0);
            juce::StringArray filled;
            for (auto i : picks.lanes)
                filled.add (juce::String (i));
            fresh << "== percussion " << percussionStyleId (style) << " seed " << (int) seed << " density " << density
                  << (picks.ok ? " ok" : " failed") << " lanes " << filled.joinIntoString (",") << " kinds "
                  << picks.kindNames.joinIntoString ("+") << " \"" << picks.message << "\"\n";
            // Trims are rounded to four decimals and levels to two, so smaller differences do not
            // show up in the listing.
            for (const auto& l : fieldsOf (*p).pattern.lanes)
                fresh << roleId (l.role) << " " << soundOf (l.sample) << (l.reverse ? " reversed" : "")
                      << juce::String::formatted (" trim %.4f-%.4f level %.2f", l.trimStart, l.trimEnd, l.level) << "\n";
        }
    if (juce::SystemStats::getEnvironmentVariable ("TOLVA_UPDATE_ROLL_SOUNDS", {}) == "1")
    {
        // Written with "\n" line ends on all platforms, so a rewrite elsewhere does not change
        // every line of the file.
        ASSERT_TRUE (goldenListingFile().replaceWithText (fresh, false, false, "\n"));
        return;
    }
    const auto committed = goldenListingFile().loadFileAsString();
    ASSERT_TRUE (committed.isNotEmpty()) << "no committed listing at " << goldenListingFile().getFullPathName();
    juce::StringArray a, b;
    a.addLines (committed);
    b.addLines (fresh);
    // Runs to the longer of the two lists. JUCE gives an empty string for an index past the end,
    // so an extra line with text on either side fails here. The check stops at the first
    // difference, since the lines after it may just have shifted.
    for (int i = 0; i < std::max (a.size(), b.size()); ++i)
        ASSERT_EQ (a[i], b[i]) << "line " << (i + 1) << "; review, then rerun with TOLVA_UPDATE_ROLL_SOUNDS=1 to accept";
}
