// Mix presets: the record and its file form, the store, factory presets, capturing and
// applying presets, and the rack moves they share.
#include "HostileXml.h"
#include "SmallDisk.h"
#include "TempDataRoot.h"
#include "TreeCompare.h"
#include "TempFolder.h"
#include "core/InsertedModules.h"
#include "mix/MixPresetStore.h"
#include "mix/RackEdits.h"
#include "mix/automix/LowCut.h"
#include "core/LaneFactory.h"
#include "core/TreeXml.h"
#include "core/ModuleSlots.h"
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::mixpreset;
using dusker::testsupport::TempFolder;

namespace
{
// Captures a two-lane pattern with colour 2. The kick's saturate of 0.4 marks its rack, so a test
// can tell that rack from a default one after a round trip.
Preset userPreset (const juce::String& name)
{
    PatternModel p;
    p.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    p.lanes[0].saturate = 0.4f;
    return capture (p, MasterSettings(), name, 2);
}

// Compares the leading seats as moduleSlots resolves them, which may differ from the raw slots.
// Seats after the listed ids are not looked at.
bool sameSeats (const SoundModules& m, std::initializer_list<int> ids)
{
    const auto seats = moduleSlots (m);
    int i = 0;
    for (int id : ids)
        if (seats[(size_t) i++] != id)
            return false;
    return true;
}
} // namespace

TEST (RackEdits, MoveModule)
{
    SoundModules m;
    m.insertedMask = (1 << module::punch) | (1 << module::glue);
    m.slots = { (std::uint8_t) module::punch, (std::uint8_t) module::glue, 255, 255, 255, 255, 255 };
    moveModule (m, module::glue, 0);
    EXPECT_EQ (m.slots[0], module::glue);
    EXPECT_EQ (m.slots[1], module::punch);

    SoundModules p;
    p.insertedMask = 1 << module::punch;
    p.slots = { (std::uint8_t) module::punch, 255, 255, 255, 255, 255, 255 };
    // Tone was not inserted before. It takes seat 0 and the raw seat beside it stays empty, so
    // punch is now in the mask alone, and moduleSlots still finds it the next free seat.
    moveModule (p, module::tone, 0);
    EXPECT_EQ (p.slots[0], module::tone);
    EXPECT_EQ (p.slots[1], module::emptySeat);
    EXPECT_TRUE (sameSeats (p, { module::tone, module::punch }));

    const SoundModules before = p;
    // Neither an unknown module id nor a seat past the last one, 6, may change the rack.
    moveModule (p, 14, 0);
    moveModule (p, module::glue, 7);
    EXPECT_EQ (p.slots, before.slots);
}

TEST (MixPresetRecord, JsonRoundTripAndClamps)
{
    Preset p = userPreset ("FAT");
    p.id = "abc";
    p.base = "dusty";
    // Differs from the 0.7 that a preset without a base reads, so a lost value would show.
    p.baseAmount = 0.55f;
    p.master.glueMix = 0.8f;
    p.master.reverbOn = true;
    Preset back;
    ASSERT_TRUE (Preset::fromJson (p.toJson(), back));
    EXPECT_EQ (back.base, "dusty");
    EXPECT_FLOAT_EQ (back.baseAmount, 0.55f);
    EXPECT_FLOAT_EQ (back.master.glueMix, 0.8f);
    EXPECT_TRUE (back.master.reverbOn);
    ASSERT_EQ (back.racks.size(), 2u);
    EXPECT_EQ (back.racks[1].role, Role::snare);
    EXPECT_FLOAT_EQ (back.racks[0].rack.saturate, 0.4f);

    p.base = {};
    // back is reset in the call itself, or the base read in the first round could still be there
    // and hide a fault in this one.
    ASSERT_TRUE (Preset::fromJson (p.toJson(), back = Preset()));
    EXPECT_TRUE (back.base.isEmpty());
    EXPECT_FLOAT_EQ (back.baseAmount, 0.7f);
    // The amount means nothing without a base, so it is not written, and reading falls back to
    // 0.7.
    EXPECT_FALSE (p.toJson().getDynamicObject()->hasProperty ("baseAmount"));

    struct Case
    {
        const char* name;
        juce::var colour;
        int expected;
    };
    // Colours are held to 0 to 7. The last value is far beyond what an int can hold, so it has to
    // be limited before it is converted.
    for (const auto& c : { Case { "12", 12, 7 }, Case { "-3", -3, 0 }, Case { "huge", 1.0e300, 7 } })
    {
        SCOPED_TRACE (c.name);
        // toJson is called anew for each case because copies of a var share one object, and a
        // property set for one case would show up in the next.
        auto v = p.toJson();
        v.getDynamicObject()->setProperty ("colour", c.colour);
        Preset q;
        ASSERT_TRUE (Preset::fromJson (v, q));
        EXPECT_EQ (q.colour, c.expected);
    }

    auto onlyGlue = p.toJson();
    // A master with one entry: the mix of 1.4 is held at 1, the missing switch reads as on, and
    // effects that are not mentioned take their defaults.
    onlyGlue.getDynamicObject()->setProperty ("master", juce::JSON::parse (R"({"glue": {"mix": 1.4}})"));
    Preset g;
    ASSERT_TRUE (Preset::fromJson (onlyGlue, g));
    EXPECT_EQ (g.master.glueMix, 1.0f);
    EXPECT_TRUE (g.master.glueOn);
    EXPECT_EQ (g.master.tapeMix, MasterSettings().tapeMix);

    // These three are required. An empty id or name, or racks that are not whole XML, makes
    // fromJson refuse the preset.
    for (const char* key : { "id", "name", "racks" })
    {
        SCOPED_TRACE (key);
        auto v = p.toJson();
        v.getDynamicObject()->setProperty (key, juce::String (key) == "racks" ? juce::var ("<DUSKER_SESSION") : juce::var (""));
        Preset q;
        EXPECT_FALSE (Preset::fromJson (v, q));
    }
}

TEST (MixPresetRecord, UserIds)
{
    EXPECT_EQ (makeUserId ("x1"), "user:x1");
    EXPECT_TRUE (isUserId ("user:x1"));
    EXPECT_FALSE (isUserId ("User:x1"));
    EXPECT_EQ (userIdPart ("user:x1"), "x1");
    // An id without the user prefix has no user part. The prefix keeps a user's preset apart from
    // a factory one, whose choice id is the plain character id.
    EXPECT_EQ (userIdPart ("crisp"), "");
    EXPECT_EQ (presetForCharacter (character::vintage).choiceId(), "vintage");
    Preset u;
    u.id = "0f0e";
    EXPECT_EQ (u.choiceId(), "user:0f0e");
}

TEST (MixPresetRecord, FactoryHard)
{
    const Preset hard = presetForCharacter (character::hard);
    EXPECT_EQ (hard.name, "HARD HITTING");
    EXPECT_TRUE (hard.id.isEmpty());
    ASSERT_EQ (hard.racks.size(), 13u);
    const auto& kick = hard.racks[0].rack;
    EXPECT_EQ (hard.racks[0].role, Role::kick);
    EXPECT_EQ (kick.eq.cutLoSlope, 1);
    // The low cut is stored as a knob position, so the 28 Hz are converted the same way here.
    EXPECT_EQ (kick.eq.cutLo, lowCutPosition (28.0f));
    // The eq is there for the low cut. The other four come from hard's moves for a kick: glue,
    // punch, saturation and the two shelves in tone.
    const int expected = (1 << module::eq) | (1 << module::glue) | (1 << module::punch) | (1 << module::saturation) | (1 << module::tone);
    EXPECT_EQ (kick.modules.insertedMask, expected);
    EXPECT_EQ (hard.racks[1].rack.eq.cutLoSlope, 2);
    EXPECT_TRUE (hard.master.glueOn);
    // Factory presets are built at an amount of 0.7, so 0.42 is 0.7 times 0.6 and the tape's 0.14
    // is 0.7 times 0.2.
    EXPECT_NEAR (hard.master.glueMix, 0.42f, 1e-6f);
    EXPECT_TRUE (hard.master.tapeOn);
    EXPECT_NEAR (hard.master.tapeMix, 0.14f, 1e-6f);
    EXPECT_FALSE (hard.master.ageOn);
    EXPECT_FALSE (hard.master.reverbOn);
    EXPECT_TRUE (hard.master.limiterOn);
    EXPECT_EQ (hard.master.limiterMix, 1.0f);
    // fx has no low cut and no group: a plain neutral rack.
    EXPECT_EQ (hard.racks[12].rack.modules.insertedMask, 0);

    const Preset clean = presetForCharacter (character::clean);
    // Clean has no moves, so the eq that carries the low cut is the one module left.
    EXPECT_EQ (clean.racks[0].rack.modules.insertedMask, 1 << module::eq);
    EXPECT_FALSE (clean.master.glueOn);
}

TEST (MixPresetStore, AddRenameOverwriteRemove)
{
    TempFolder folder;
    // The folders above the file do not exist yet, so the first save has to create them.
    const auto file = folder.path().getChildFile ("Quorrel Audio").getChildFile ("Dusker").getChildFile ("Mix presets.json");
    Store store (file);
    EXPECT_TRUE (store.presets().empty());
    EXPECT_EQ (store.nextDefaultName(), "MY MIX 1");
    EXPECT_EQ (store.nextColour(), 6);

    Preset first = userPreset ("ONE");
    first.id = "same";
    first.created = 1234;
    first.colour = 7;
    const auto* a = store.add (first);
    ASSERT_NE (a, nullptr);
    // An id that is still free and a creation time that is set are both kept.
    EXPECT_EQ (a->id, "same");
    EXPECT_EQ (a->created, 1234);
    Preset second = userPreset ("TWO");
    second.id = "same";
    second.created = 0;
    const auto* b = store.add (second);
    ASSERT_NE (b, nullptr);
    // The id is taken, so the newcomer gets a fresh one, in lower case with dashes. A creation
    // time of 0 is replaced by the present in milliseconds; a count in seconds would fall short of
    // the bound below.
    EXPECT_NE (b->id, "same");
    EXPECT_TRUE (juce::Uuid (b->id).toDashedString().toLowerCase() == b->id);
    EXPECT_GT (b->created, 1000000000000LL);
    // Copied out, as the calls below change the list that b points into.
    const auto secondId = b->id;

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("{"));
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_LT (text.indexOf ("\"format\""), text.indexOf ("\"version\""));
    EXPECT_LT (text.indexOf ("\"version\""), text.indexOf ("\"presets\""));
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE (file.getSiblingFile ("Mix presets.json.tmp").exists());

    // A name of blanks keeps the old name, and the call still counts as saved.
    EXPECT_EQ (store.rename ("same", "   ", 12), StoreChange::saved);
    EXPECT_EQ (store.find ("same")->name, "ONE");
    EXPECT_EQ (store.find ("same")->colour, 7);
    EXPECT_EQ (store.rename ("missing", "X", 1), StoreChange::notFound);

    Preset mix = userPreset ("IGNORED");
    mix.base = "crisp";
    mix.master.tapeMix = 0.9f;
    // Overwriting swaps the mix but keeps the stored name, so IGNORED must not appear.
    EXPECT_EQ (store.overwrite (secondId, mix), StoreChange::saved);
    EXPECT_EQ (store.find (secondId)->name, "TWO");
    EXPECT_EQ (store.find (secondId)->base, "crisp");
    EXPECT_EQ (store.overwrite ("missing", mix), StoreChange::notFound);

    Store reread (file);
    ASSERT_EQ (reread.presets().size(), 2u);
    EXPECT_FLOAT_EQ (reread.find (secondId)->master.tapeMix, 0.9f);

    const auto before = file.loadFileAsString();
    EXPECT_EQ (store.remove ("missing"), StoreChange::notFound);
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (store.remove ("same"), StoreChange::saved);
    EXPECT_EQ (Store (file).presets().size(), 1u);
}

// Two instances hold the store open at once: neither's change writes the other's away.
TEST (MixPresetStore, ChangesMergeWithWhatAnotherInstanceSaved)
{
    TempFolder folder;
    const auto file = folder.path().getChildFile ("Mix presets.json");
    Store a (file), b (file);
    const auto* one = a.add (userPreset ("ONE"));
    ASSERT_NE (one, nullptr);
    const auto oneId = one->id;
    ASSERT_NE (b.add (userPreset ("TWO")), nullptr);
    // Store b loaded its list before ONE was saved. Had b written just that list plus TWO, ONE
    // would be gone from the file.
    EXPECT_EQ (Store (file).presets().size(), 2u);

    // B renames the preset A added after B had loaded; A then deletes its own, keeping B's.
    EXPECT_EQ (b.rename (oneId, "FIRST", 3), StoreChange::saved);
    EXPECT_EQ (Store (file).find (oneId)->name, "FIRST");
    ASSERT_NE (a.add (userPreset ("THREE")), nullptr);
    EXPECT_EQ (a.remove (oneId), StoreChange::saved);
    Store reread (file);
    ASSERT_EQ (reread.presets().size(), 2u);
    EXPECT_EQ (reread.presets()[0].name, "TWO");
    EXPECT_EQ (reread.presets()[1].name, "THREE");
}

TEST (MixPresetStore, LivesInTheDataRoot)
{
    // Has to come first, as storeFile() below must already point into the temporary root.
    dusker::test::TempDataRoot temp;
    EXPECT_EQ (storeFile(), temp.dataRoot().getChildFile ("Mix presets.json"));
    Store store (storeFile());
    ASSERT_NE (store.add (userPreset ("HOME")), nullptr);
    EXPECT_TRUE (temp.dataRoot().getChildFile ("Mix presets.json").existsAsFile());
}

TEST (MixPresetStore, NamesAndColours)
{
    TempFolder folder;
    Store store (folder.path().getChildFile ("Mix presets.json"));
    for (const char* name : { "MY MIX 1", "MY MIX 3" })
        store.add (userPreset (name));
    // The gap at 2 is not filled. Further down, two presets without numbered names still lead to
    // 3, so the number of presets counts as well as the names in use.
    EXPECT_EQ (store.nextDefaultName(), "MY MIX 4");

    Store single (folder.path().getChildFile ("other.json"));
    single.add (userPreset ("MY MIX 2"));
    EXPECT_EQ (single.nextDefaultName(), "MY MIX 3");
    Store any (folder.path().getChildFile ("any.json"));
    Preset newest = userPreset ("DRUMS");
    newest.colour = 7;
    newest.created = 99;
    Preset older = userPreset ("OLD");
    older.colour = 2;
    older.created = 50;
    any.add (older);
    any.add (newest);
    EXPECT_EQ (any.nextDefaultName(), "MY MIX 3");
    // The next colour follows that of the newest preset and wraps after the last one, 7, to 0.
    EXPECT_EQ (any.nextColour(), 0);
}

TEST (MixPresetStore, DamagedFilesAndEntries)
{
    TempFolder folder;
    const auto file = folder.path().getChildFile ("Mix presets.json");
    {
        Store store (file);
        store.add (userPreset ("GOOD"));
        store.add (userPreset ("BAD"));
    }
    auto text = file.loadFileAsString();
    const int bad = text.indexOf ("\"BAD\"");
    // The 5 characters skipped are BAD with its two quotes. An entry without a name is refused by
    // itself, and the good one beside it must survive.
    text = text.substring (0, bad) + "\"\"" + text.substring (bad + 5); // empty name
    file.replaceWithText (text);
    Store damaged (file);
    ASSERT_EQ (damaged.presets().size(), 1u);
    EXPECT_EQ (damaged.presets()[0].name, "GOOD");

    file.replaceWithText ("not json at all");
    EXPECT_TRUE (Store (file).presets().empty());
    file.replaceWithText (R"({"presets": 3})");
    EXPECT_TRUE (Store (file).presets().empty());
    // Nesting this deep must end in an empty list, and must not use up the stack of a parser that
    // calls itself for each bracket.
    file.replaceWithText ("{\"presets\": " + juce::String::repeatedString ("[", 200000) + "]}");
    EXPECT_TRUE (Store (file).presets().empty());
}

TEST (MixPresetStore, HostileBlobCountsInTheRacksNeitherThrowNorLoseThePreset)
{
    TempFolder folder;
    const auto file = folder.path().getChildFile ("Mix presets.json");
    {
        Store store (file);
        store.add (userPreset ("GOOD"));
    }
    const auto saved = file.loadFileAsString();
    const auto racks = juce::JSON::parse (saved)["presets"][0]["racks"].toString();
    const auto xml = juce::parseXML (racks);
    ASSERT_NE (xml, nullptr);
    // For ordinary racks the reader has to build the same tree as JUCE's own, before the odd
    // values are tried.
    testsupport::expectSameTree (treexml::read (*xml), juce::ValueTree::fromXml (*xml));

    for (const auto& value : testsupport::hostileBlobValues())
    {
        SCOPED_TRACE (value);
        const auto hostile = testsupport::withBlobOnEveryElement (racks, value);
        ASSERT_NE (hostile, racks);
        // The racks are XML inside a JSON string, where each quote is written with a backslash.
        // Both texts are escaped the same way, since otherwise the search would not find the
        // racks; the next check makes sure that the file did change.
        file.replaceWithText (saved.replace (racks.replace ("\"", "\\\""), hostile.replace ("\"", "\\\"")));
        ASSERT_NE (file.loadFileAsString(), saved);
        // The value stays text under a name no rack reads, so the preset reads as it was saved.
        std::unique_ptr<Store> reread;
        ASSERT_NO_THROW (reread = std::make_unique<Store> (file));
        ASSERT_EQ (reread->presets().size(), 1u);
        EXPECT_EQ (reread->presets()[0].name, "GOOD");
        EXPECT_EQ (reread->presets()[0].racks.size(), 2u);
    }
}

TEST (MixPresetStore, FailedSaveIsReportedAndKeepsTheFile)
{
    TempFolder folder;
    const auto file = folder.path().getChildFile ("Mix presets.json");
    Store store (file);
    ASSERT_NE (store.add (userPreset ("KEEP")), nullptr);
    const auto saved = file.loadFileAsString();
    const auto id = store.presets()[0].id;

    // A disk that takes no more than a byte of any file makes every save fail; the store's
    // list stays as the file has it.
    const auto everySaveFailed = dusker::test::writeInChild ([&] {
        // Each change that fails is followed by a look at the list in memory: it must not run
        // ahead of the file. The chain stops at the first step that does not hold.
        return store.add (userPreset ("LOST")) == nullptr && store.presets().size() == 1u
            && store.rename (id, "NEW", 3) == StoreChange::notSaved && store.find (id)->name == "KEEP"
            && store.remove (id) == StoreChange::notSaved && store.presets().size() == 1u;
    }, 1);
    EXPECT_EQ (everySaveFailed, std::optional<bool> (true));
    EXPECT_EQ (file.loadFileAsString(), saved);

    // The parent of this path is a file, not a folder, so the store cannot be saved there and add
    // returns null.
    Store noFolder (folder.path().getChildFile ("Mix presets.json").getChildFile ("inside.json"));
    EXPECT_EQ (noFolder.add (userPreset ("X")), nullptr);
}

TEST (MixPresetApply, Capture)
{
    PatternModel p;
    // Two snares, one rack: the first lane of a role supplies it, so 0.1 is kept and 0.9 dropped.
    p.lanes = { makeLane (Role::snare), makeLane (Role::snare), makeLane (Role::kick) };
    p.lanes[0].saturate = 0.1f;
    p.lanes[1].saturate = 0.9f;
    p.master.assist.id = "crisp";
    p.master.assist.amount = 0.4f;
    MasterSettings s;
    s.tapeOn = false;
    s.masterGain = -3.0f;
    const auto c = capture (p, s, "  ", 9);
    // Blanks give the default name, and the colour 9 is held to 7.
    EXPECT_EQ (c.name, "MY MIX");
    EXPECT_EQ (c.colour, 7);
    EXPECT_EQ (c.base, "crisp");
    EXPECT_FLOAT_EQ (c.baseAmount, 0.4f);
    ASSERT_EQ (c.racks.size(), 2u);
    EXPECT_FLOAT_EQ (c.racks[0].rack.saturate, 0.1f);
    EXPECT_FALSE (c.master.tapeOn);
    // The master gain is not part of a preset and stays at 0 even though the settings have -3.
    EXPECT_EQ (c.master.masterGain, 0.0f);

    p.master.assist.id = "user:abc";
    // Only a factory character can be a base; a user preset's id leaves it empty.
    EXPECT_TRUE (capture (p, s, "X", 0).base.isEmpty());
}

TEST (MixPresetApply, LanesTakeTheRackOfTheirRoleOrGroup)
{
    Preset preset;
    preset.id = "u1";
    preset.name = "MINE";
    preset.colour = 4;
    Lane kick = makeLane (Role::kick), snare = makeLane (Role::snare);
    kick.saturate = 0.3f;
    snare.saturate = 0.6f;
    preset.racks = { { Role::kick, rackOfLane (kick) }, { Role::snare, rackOfLane (snare) } };

    PatternModel p;
    // The rim has no rack of its own and takes the snare's, as both are in the snare and clap
    // group. The hat finds no rack for its group, and ambiance has no group at all.
    p.lanes = { makeLane (Role::rim), makeLane (Role::closedHat), makeLane (Role::kick), makeLane (Role::kick),
                makeLane (Role::kick), makeLane (Role::kick), makeLane (Role::ambiance) };
    p.lanes[0].level = -9.0f;
    p.lanes[0].pan = 0.3f;
    // A locked lane, a locked sound and switched-off effects each keep a kick lane out. Of the
    // four kicks just lane 2 is changed, and with the rim that makes the 2 returned below.
    p.lanes[3].locked = true;
    p.lanes[4].lockSound = true;
    p.lanes[5].fxOff = true;
    const PatternModel before = p;
    MasterSettings s;
    EXPECT_EQ (preset.applyTo (p, s), 2);
    EXPECT_FLOAT_EQ (p.lanes[0].saturate, 0.6f);
    EXPECT_EQ (p.lanes[0].level, -9.0f);
    EXPECT_EQ (p.lanes[0].pan, 0.3f);
    EXPECT_FLOAT_EQ (p.lanes[2].saturate, 0.3f);
    for (int untouched : { 1, 3, 4, 5, 6 })
        EXPECT_EQ (p.lanes[(size_t) untouched].saturate, before.lanes[(size_t) untouched].saturate) << untouched;
    EXPECT_EQ (p.master.assist.id, "user:u1");
    EXPECT_EQ (p.master.assist.name, "MINE");
    // For a user preset the index carries its colour. A factory preset has -1 there and no name.
    EXPECT_EQ (p.master.assist.index, 4);
}

TEST (MixPresetApply, FactoryPresetKeepsLevelsAndTheLimiter)
{
    PatternModel p;
    p.lanes = { makeLane (Role::kick), makeLane (Role::clap) };
    p.lanes[1].level = -2.5f;
    p.lanes[1].pan = -0.4f;
    p.master.modules.limitDrive = 0.6f;
    p.master.modules.limitCeiling = 0.3f;
    MasterSettings s;
    s.limiterMix = 0.5f;
    s.masterGain = -4.0f;
    const auto preset = presetForCharacter (character::dusty);
    preset.applyTo (p, s);
    EXPECT_EQ (p.lanes[1].level, -2.5f);
    EXPECT_EQ (p.lanes[1].pan, -0.4f);
    EXPECT_EQ (p.master.modules.limitDrive, 0.6f);
    EXPECT_EQ (p.master.modules.limitCeiling, 0.3f);
    // The limiter's module must stay in along with its knobs, although the rest of the master is
    // replaced.
    EXPECT_NE (insertedModules (p.master) & (1 << module::limit), 0);
    EXPECT_EQ (s.limiterMix, 0.5f);
    EXPECT_EQ (s.masterGain, -4.0f);
    EXPECT_NEAR (s.ageMix, 0.49f, 1e-6f);
    EXPECT_EQ (p.master.assist.id, "dusty");
    EXPECT_EQ (p.master.assist.index, -1);
    EXPECT_TRUE (p.master.assist.name.isEmpty());
    EXPECT_FLOAT_EQ (p.master.assist.amount, 0.7f);
    // Applying and matching have to agree: a preset just applied is recognised, even though the
    // limiter and the gain are the user's own.
    EXPECT_TRUE (preset.matchesMix (p, s));

    PatternModel changed = p;
    // A changed rack breaks the match, while a changed level does not, as levels are not part of a
    // preset.
    changed.lanes[0].saturate += 0.1f;
    EXPECT_FALSE (preset.matchesMix (changed, s));
    PatternModel louder = p;
    louder.lanes[0].level = 3.0f;
    EXPECT_TRUE (preset.matchesMix (louder, s));
}

TEST (MixPresetApply, NoPresetResetsTheTreatment)
{
    PatternModel p;
    p.lanes = { makeLane (Role::kick), makeLane (Role::openHat) };
    MasterSettings s;
    presetForCharacter (character::lofiTape).applyTo (p, s);
    // Set after the preset, so the 0.4 below shows that taking the preset off leaves the limiter
    // alone.
    s.limiterMix = 0.4f;
    EXPECT_EQ (applyNoPreset (p, s), 2);
    EXPECT_TRUE (p.master.assist.id.isEmpty());
    EXPECT_EQ (p.master.assist.index, -1);
    // Age is on but with a mix of 0, so it adds nothing until its mix is raised.
    EXPECT_EQ (s.ageMix, 0.0f);
    EXPECT_TRUE (s.ageOn);
    EXPECT_EQ (s.glueMix, 0.5f);
    EXPECT_EQ (s.tapeMix, 0.35f);
    EXPECT_FALSE (s.reverbOn);
    EXPECT_EQ (s.reverbMix, 0.18f);
    EXPECT_EQ (s.limiterMix, 0.4f);
    EXPECT_EQ (p.lanes[0].modules.insertedMask, 0);
}
