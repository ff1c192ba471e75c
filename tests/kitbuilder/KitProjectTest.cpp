/*
 * Pins down the naming rules and the project model of the kit builder. Names are tested first as
 * plain functions that ask a predicate whether a name is taken; the project tests then show the
 * same numbering at work on sounds and columns. After that a project goes to a value tree and
 * back, both as written and from hand-made XML with gaps and bad values. Undo-like restoring comes
 * last, where sounds that still exist must keep their objects. No kit folder is created: the file
 * tests just need its path.
 */
#include "TempFolder.h"
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/KitProject.h"
#include <gtest/gtest.h>
#include <set>

namespace dusker::kit
{
namespace
{
// The closure holds its own copy of the set, so a temporary list can be passed in. Case is
// ignored, so "kick 01" blocks "Kick 01".
NameTaken takenAmong (std::set<juce::String> names)
{
    return [names] (const juce::String& n) {
        for (const auto& t : names)
            if (t.equalsIgnoreCase (n))
                return true;
        return false;
    };
}

TEST (KitNaming, NamesFollowTheRules)
{
    struct Case { const char* name; juce::String got, want; };
    // Sound names count from a two-digit 01, kit names from a plain 2. For "KICK 2", when taken,
    // the number is cut off first and counting starts afresh, which gives "KICK 01" and not "KICK
    // 3". A blank name stays blank even if the predicate calls the blank taken, so no number is
    // ever put on nothing.
    const Case cases[] = {
        { "numbered: next free", numberedName ("KICK", takenAmong ({ "KICK", "KICK 01" })), "KICK 02" },
        { "numbered: taken short number restarts", numberedName ("KICK 2", takenAmong ({ "KICK 2" })), "KICK 01" },
        { "numbered: free is trimmed", numberedName ("  SNARE ", takenAmong ({})), "SNARE" },
        { "numbered: blank", numberedName ("   ", takenAmong ({ "" })), "" },
        { "kit: third untitled", newKitName ("", takenAmong ({ "UNTITLED KIT", "UNTITLED KIT 2" })), "UNTITLED KIT 3" },
        { "kit: no predicate", newKitName ("MY KIT", {}), "MY KIT" },
        { "split: one digit", splitTrailingNumber ("KICK 2"), "KICK" },
        { "split: two digits", splitTrailingNumber ("KICK 07"), "KICK" },
        { "split: three digits stay", splitTrailingNumber ("KICK 100"), "KICK 100" },
        { "split: not digits", splitTrailingNumber ("HAT 2A"), "HAT 2A" },
        { "singular: hats", singular ("HI-HATS"), "HI-HAT" },
        { "singular: brushes", singular ("brushes"), "BRUSH" },
        { "singular: boxes", singular ("BOXES"), "BOX" },
        { "singular: patches", singular ("PATCHES"), "PATCH" },
        { "singular: two letters", singular ("GS"), "GS" },
        { "singular: bass", singular ("BASS"), "BASS" },
        { "singular: empty", singular (""), "SOUND" },
        { "title: words", titleCase ("OPEN HAT"), "Open Hat" },
        { "title: hyphen", titleCase ("HI-HAT"), "Hi-Hat" },
        { "title: no vowels", titleCase ("808 SFX"), "808 SFX" },
        { "title: spaces", titleCase ("  KICK  DRUM "), "Kick  Drum " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.got, c.want);
    }
    SoundKind kind = SoundKind::unknown;
    EXPECT_TRUE (lookupCategoryLabel ("HI-HATS", kind));
    EXPECT_EQ (kind, SoundKind::closedHat);
    // The recordings column has no entry among the sound categories, so code that looks up a kind
    // must cope with a false answer here.
    EXPECT_FALSE (lookupCategory (takesId, kind));
}

TEST (KitProject, NewProjectHasTheRecordingsAndNineColumns)
{
    KitProject p;
    ASSERT_EQ (p.categories.size(), 10u);
    const char* names[] = { "RECORDINGS", "KICKS", "SNARES", "CLAPS", "HI-HATS", "OPEN HATS", "PERCS", "FOLEY", "VOX", "AMBIANCE" };
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ (p.categories[i].name, names[i]);
    EXPECT_TRUE (p.id.startsWith ("user.built."));
    // The prefix "user.built." is 11 characters long and is followed by 32 more.
    EXPECT_EQ (p.id.length(), 11 + 32);
    EXPECT_TRUE (p.categories[0].takes);
}

TEST (KitProject, SoundsAndColumnsAreEditedInPlace)
{
    KitProject p;
    // The second argument is a position within the sound's own column, not in the whole list. The
    // raw pointers stay good while the list grows, because it holds pointers to the sounds and not
    // the sounds themselves.
    auto* a = p.makeSound ("kicks", 0);
    auto* b = p.makeSound ("snares", 0);
    auto* c = p.makeSound ("kicks", 1);
    EXPECT_EQ (a->name, "Kick 01");
    EXPECT_EQ (c->name, "Kick 02");
    EXPECT_EQ (a->lane.colour, 0xffe2553du);
    EXPECT_TRUE (a->lane.ns);
    auto* first = p.makeSound ("kicks", 0);
    // Position 5 is past the three kicks there are, so the sound goes to the end instead of being
    // refused.
    auto* last = p.makeSound ("kicks", 5);
    // The snare b stays between a and c: inserting a kick shifts the list but does not group it by
    // column.
    const std::vector<BuiltSound*> want { first, a, b, c, last };
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ (p.sounds[i].get(), want[i]);

    a->name = "kick 03";
    EXPECT_EQ (p.newSoundName ("kicks"), "Kick 01"); // 01 is free again; 03 is taken in another case
    a->name = "kick 01";
    // Now 01 to 04 are all in use: a, c, first and last hold them, so the next is 05.
    EXPECT_EQ (p.newSoundName ("kicks"), "Kick 05");
    EXPECT_EQ (p.newSoundName ("nowhere"), "Sound 01");
    EXPECT_EQ (p.uniqueName ("KICK 02", c->id), "KICK 02");
    // The wanted name belongs to c, so the number is dropped and counting starts again: 01 is held
    // by a, 02 by c, and 03 by the asking sound itself, which may keep it.
    EXPECT_EQ (p.uniqueName ("Kick 02", first->id), "Kick 03"); // its own name does not count

    // The recordings column cannot be removed; the call is ignored and the count stays at ten.
    p.removeCategory (takesId);
    EXPECT_EQ (p.categories.size(), 10u);
    // The six new columns land at positions 10 to 15. The first and the sixth have the same
    // colour.
    for (int i = 0; i < 6; ++i)
        p.addCategory ("TOMS");
    EXPECT_EQ (p.categories[10].name, "TOMS");
    EXPECT_EQ (p.categories[11].name, "TOMS 01");
    EXPECT_EQ (p.categories[10].one, "TOM");
    EXPECT_EQ (p.categories[10].colour, 0xffe08a4au);
    EXPECT_EQ (p.categories[15].colour, 0xffe08a4au);
    // Removing a column takes its sounds along. Four kicks go and the snare is left, so a, c,
    // first and last are not touched after this line.
    p.removeCategory ("kicks");
    EXPECT_EQ (p.sounds.size(), 1u);
    EXPECT_EQ (p.sounds[0].get(), b);
    // Each call uses up a number even when its result is dropped. The hundredth name simply grows
    // to three digits.
    for (int i = 0; i < 99; ++i)
        p.nextTakeName();
    EXPECT_EQ (p.nextTakeName(), "TAKE 100");
}

TEST (KitProject, EditedOnlyWhenShaped)
{
    BuiltSound plain;
    EXPECT_FALSE (plain.isEdited());
    BuiltSound looked;
    // Zero is a real look and differs from having none, so a test for a non-zero value would miss
    // it.
    looked.look = 0;
    EXPECT_TRUE (looked.isEdited());
    BuiltSound faint;
    // A gain this close to zero counts as unchanged.
    faint.lane.layerEq[1].peakG[0] = 0.04f;
    EXPECT_FALSE (faint.isEdited());
    BuiltSound eq;
    eq.lane.modules.insertedMask = -1;
    eq.lane.modules.eqOn = false;
    eq.lane.eq.cutLo = 0.3f;
    EXPECT_TRUE (eq.isEdited());
}

struct ProjectFile : ::testing::Test
{
    testsupport::TempFolder temp;
    juce::File folder() const { return temp.path().getChildFile ("kit"); }
};

TEST_F (ProjectFile, RoundTripKeepsTheProject)
{
    KitProject p;
    p.name = "DESK KIT";
    p.producer = "ME";
    auto* s = p.makeSound ("snares", 0);
    // Index 0 of raw is the first layer, but index 0 of layerOn is the switch of the second one,
    // so layerOn[0] goes with raw[1].
    s->raw[0] = "snare-1.wav";
    s->label[0] = "TAKE 01";
    s->raw[1] = "snare-2.wav";
    s->lane.layerOn[0] = false;
    s->lane.trimEnd = 0.5f;
    const auto tree = p.toValueTree();
    // The ten columns are children 0 to 9, which makes child 10 the first sound. A look that was
    // not chosen is left out of the tree.
    EXPECT_FALSE (tree.getChild (10).hasProperty ("look"));

    KitProject read { KitProject::Empty {} };
    // Going through XML text turns every value into a string first, so this also covers reading
    // numbers and flags back from text.
    ASSERT_TRUE (KitProject::fromValueTree (juce::ValueTree::fromXml (tree.toXmlString()), read, folder()));
    EXPECT_EQ (read.id, p.id);
    EXPECT_EQ (read.name, "DESK KIT");
    ASSERT_EQ (read.categories.size(), 10u);
    ASSERT_EQ (read.sounds.size(), 1u);
    const auto& r = *read.sounds[0];
    EXPECT_EQ (r.id, s->id);
    EXPECT_EQ (r.category, "snares");
    EXPECT_TRUE (r.lane.layerOn[0]); // raw1 set: layer B on whatever the session said
    EXPECT_FALSE (r.lane.ns);
    EXPECT_FLOAT_EQ (r.lane.trimEnd, 0.5f);
    // The path is built from the folder given to the reader and the stored file name. No such file
    // exists here, so reading does not depend on it.
    EXPECT_EQ (r.lane.sample.externalPath, folder().getChildFile ("raw/snare-1.wav").getFullPathName());
}

TEST_F (ProjectFile, ReadingRepairsAndRefuses)
{
    const auto parse = [&] (const juce::String& xml, KitProject& out) {
        return KitProject::fromValueTree (juce::ValueTree::fromXml (xml), out, folder());
    };
    KitProject source;
    // The XML header is left off because this text is pasted into the middle of larger documents,
    // where a header is not allowed.
    const auto session = source.makeSound ("kicks", 0)->toValueTree().getChild (0).toXmlString (
        juce::XmlElement::TextFormat().withoutHeader());

    KitProject out { KitProject::Empty {} };
    out.name = "UNTOUCHED";
    // Both the root's type and the "user.built." prefix of the id must fit. A refused tree leaves
    // the target as it was, which the name set above shows.
    EXPECT_FALSE (parse ("<BUILT_KIT id=\"user.phone\"/>", out));
    EXPECT_FALSE (parse ("<USER_KIT id=\"user.built.x\"/>", out));
    EXPECT_EQ (out.name, "UNTOUCHED");

    ASSERT_TRUE (parse ("<BUILT_KIT id=\"user.built.a\" coverHue=\"1.25\" coverRoll=\"-3\">"
                        "<CATEGORY id=\"kicks\" name=\"KICKS\"/><CATEGORY id=\"br\" name=\"BRUSHES\" plays=\"zzz\"/>"
                        "<CATEGORY name=\"NO ID\"/>"
                        "<SOUND id=\"s1\" category=\"gone\" lookAmount=\"1.7\" look=\"2\" raw0=\"../../etc/passwd\">"
                        + session + "</SOUND><SOUND category=\"kicks\">" + session + "</SOUND>"
                        "<SOUND id=\"s3\"/></BUILT_KIT>",
                        out));
    EXPECT_EQ (out.name, "UNTITLED KIT");
    // The hue goes round, so 1.25 becomes 0.25, whereas the roll and the look amount are held at
    // their limits: -3 becomes 0 and 1.7 becomes 1.
    EXPECT_FLOAT_EQ (out.coverHue, 0.25f);
    EXPECT_EQ (out.coverRoll, 0);
    ASSERT_EQ (out.categories.size(), 3u);
    EXPECT_EQ (out.categories[0].id, takesId); // inserted at the front
    EXPECT_EQ (out.categories[2].one, "BRUSH");
    EXPECT_EQ (out.categories[2].plays, SoundKind::perc);
    EXPECT_EQ (out.categories[2].colour, 0xff9d7854u);
    ASSERT_EQ (out.sounds.size(), 1u); // no id, no session: dropped
    // The column "gone" does not exist, so the sound moves to the first column that is not for
    // recordings. In the next document there is no other column, and it ends up in the recordings.
    EXPECT_EQ (out.sounds[0]->category, "kicks");
    EXPECT_FLOAT_EQ (out.sounds[0]->lookAmount, 1.0f);
    // A raw name reaching outside the kit folder is no file at all.
    EXPECT_TRUE (out.sounds[0]->raw[0].isEmpty());
    EXPECT_TRUE (out.sounds[0]->lane.sample.externalPath.isEmpty());
    EXPECT_TRUE (out.sounds[0]->lane.ns);

    ASSERT_TRUE (parse ("<BUILT_KIT id=\"user.built.b\" name=\"\" art=\"/tmp/x.png\"><CATEGORY id=\"takes\" name=\"R\"/>"
                        "<SOUND id=\"s1\" category=\"gone\">" + session + "</SOUND></BUILT_KIT>",
                        out));
    // A name that is present but empty is kept; the default name is for a missing one.
    EXPECT_EQ (out.name, "");
    EXPECT_TRUE (out.art.isEmpty());
    EXPECT_TRUE (out.categories[0].takes);
    EXPECT_EQ (out.sounds[0]->category, takesId);
}

TEST_F (ProjectFile, RestoreKeepsSurvivingSounds)
{
    KitProject p;
    auto* kept = p.makeSound ("kicks", 0);
    // A ValueTree is a handle to shared data; the copy makes sure that the edits below cannot
    // reach the snapshot.
    const auto snapshot = p.toValueTree().createCopy();
    kept->name = "RENAMED";
    auto* added = p.makeSound ("kicks", 1);
    juce::ignoreUnused (added);
    p.categories.erase (p.categories.begin()); // the snapshot brings the recordings back

    ASSERT_TRUE (p.restore (snapshot, folder()));
    ASSERT_EQ (p.sounds.size(), 1u);
    // Sounds are matched by id and updated in place, so a pointer held elsewhere still works after
    // a restore. The sound added after the snapshot is dropped.
    EXPECT_EQ (p.sounds[0].get(), kept);
    EXPECT_EQ (kept->name, "Kick 01");
    EXPECT_EQ (p.categories[0].id, takesId);
    EXPECT_FALSE (p.restore (juce::ValueTree ("NOPE"), folder()));
    EXPECT_EQ (p.sounds[0].get(), kept);
}
} // namespace
} // namespace dusker::kit
