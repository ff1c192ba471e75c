/*
 * Packs written to temporary folders and user kits handed over as session trees are turned into
 * rows and manifests by a LibraryIndex, and the tests check what comes out. The helpers make the
 * input: writePack a real pack file, kitOf a kit in memory and sessionOf the tree that
 * adoptSessionKits takes. File name order matters, since it settles which of two packs with the
 * same id stays. The last test needs no index and checks the rules for kind and fit alone.
 */
#include "library/LibraryIndex.h"
#include "library/PackWriter.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::test;

namespace
{
// The kits all point to the one sample, s1, so packs made here differ just in id, name and kit
// ids. The write is checked with EXPECT_TRUE because ASSERT_TRUE returns without a value and so
// does not compile in a function that returns a juce::File.
juce::File writePack (const juce::File& f, const juce::String& id, const juce::String& name = "Pack",
                      const juce::StringArray& kitIds = { "k1" })
{
    PackWriter w (id, name);
    w.manifest.creator = "pack maker";
    w.addSample ("s1", "kick", "Kick", quantisedNoise (1, 500, 16, 1), 44100.0, 16);
    for (const auto& kitId : kitIds)
    {
        PackKit k;
        k.id = kitId;
        k.name = "Kit " + kitId;
        k.samplesByRole.set ("kick", "s1");
        w.addKit (k);
    }
    EXPECT_TRUE (w.writeTo (f));
    return f;
}

juce::ValueTree sessionOf (std::initializer_list<UserKit> kits)
{
    juce::ValueTree t ("USER_KITS");
    for (const auto& k : kits)
        t.appendChild (UserKit::toValueTree (k), nullptr);
    return t;
}

// The kit keeps the id UserKit gives it, which the tests read back from the kit to look it up. The
// source text matters to the index: phone and built kits are handled differently from imported
// ones.
UserKit kitOf (const juce::String& name, std::vector<UserSample> sounds, const juce::String& source = "imported")
{
    UserKit k;
    k.name = name;
    k.source = source;
    k.samples = std::move (sounds);
    return k;
}
} // namespace

TEST (LibraryIndexPacks, ListsPackFilesOneFolderDeep)
{
    TempDataRoot temp;
    const auto f = temp.root().getChildFile ("Content");
    writePack (f.getChildFile ("B.pack"), "p.b");
    writePack (f.getChildFile ("a.pack"), "p.a");
    writePack (f.getChildFile ("sub/c.pack"), "p.c");
    // A folder whose name starts with a dot is passed over, and the next pack lies two folders
    // down, one deeper than the listing goes.
    writePack (f.getChildFile (".hidden/d.pack"), "p.d");
    writePack (f.getChildFile ("sub/deeper/e.pack"), "p.e");
    const auto files = listPackFiles (f);
    ASSERT_EQ (files.size(), 3u);
    // Letter case does not count in the order: by character code "B" (66) would come before "a"
    // (97).
    EXPECT_EQ (files[0].getFileName(), "a.pack");
    EXPECT_EQ (files[1].getFileName(), "B.pack");
    EXPECT_EQ (files[2].getFileName(), "c.pack");
    EXPECT_TRUE (listPackFiles (temp.root().getChildFile ("missing")).empty());
}

TEST (LibraryIndexPacks, LaterPacksOfAnIdReplaceEarlierOnes)
{
    TempDataRoot temp;
    const auto content = temp.root().getChildFile ("Content");
    writePack (content.getChildFile ("a.pack"), "p.same", "First");
    writePack (content.getChildFile ("b.pack"), "p.same", "Second");
    writePack (content.getChildFile ("c.pack"), "p.other", "Other");
    LibraryIndex index;
    // Three files but two ids, so the count is 2.
    EXPECT_EQ (index.scanPacks (content), 2);
    auto rows = index.installedPacks();
    EXPECT_EQ (rows[0].packName, "Second"); // a.pack, then b.pack replacing it, then c.pack
    EXPECT_EQ (rows[1].packId, "p.other");

    const auto synced = temp.root().getChildFile ("Synced");
    writePack (synced.getChildFile ("s.pack"), "p.other", "Synced other");
    // With false as the last argument a pack replaces an installed one of the same id; with true,
    // as for the legacy folder below, the installed one stays.
    EXPECT_EQ (index.addPacksFrom (synced, PackSource::synced, false), 1);
    EXPECT_EQ (index.packSource ("p.other"), PackSource::synced);
    EXPECT_EQ (index.installedPacks().back().packName, "Synced other");

    const auto legacy = temp.root().getChildFile ("Packs");
    writePack (legacy.getChildFile ("l.pack"), "p.same", "Legacy copy");
    writePack (legacy.getChildFile ("n.pack"), "p.new", "Legacy new");
    legacy.getChildFile ("junk.pack").replaceWithText ("junk");
    // Of the three files just n.pack counts: p.same is already installed and junk.pack is no pack.
    EXPECT_EQ (index.addPacksFrom (legacy, PackSource::legacy, true), 1);
    EXPECT_EQ (index.findManifest ("p.same")->packName, "Second");
    EXPECT_EQ (index.packSource ("p.new"), PackSource::legacy);

    EXPECT_EQ (index.packFile ("p.new"), legacy.getChildFile ("n.pack"));
    // removePack hands back the file the pack came from; a second call finds nothing and gives an
    // empty File.
    EXPECT_EQ (index.removePack ("p.new"), legacy.getChildFile ("n.pack"));
    EXPECT_EQ (index.removePack ("p.new"), juce::File());
    EXPECT_EQ (index.findPackFile ("p.new"), nullptr);
    EXPECT_TRUE (index.addPackById ("p.same"));
    EXPECT_FALSE (index.addPackById ("p.none"));

    // A scan starts the pack list afresh, so scanning a missing folder also drops what
    // addPacksFrom had added.
    EXPECT_EQ (index.scanPacks (temp.root().getChildFile ("missing")), 0);
    EXPECT_TRUE (index.installedPacks().empty());
    EXPECT_TRUE (index.getKits().empty());
}

TEST (LibraryIndexPacks, HiddenAndLitePacks)
{
    TempDataRoot temp;
    const auto content = temp.root().getChildFile ("Content");
    // This pack is hidden for its name, in whatever letter case, the next one for its id.
    writePack (content.getChildFile ("1.pack"), "p.place", "My PlaceHolder pack");
    writePack (content.getChildFile ("2.pack"), "DEV.tools", "Tools");
    writePack (content.getChildFile ("3.pack"), "tolva.drums_lite", "Lite", { "lite1", "lite2" });
    writePack (content.getChildFile ("4.pack"), "tolva.drums", "Full", { "full1" });
    writePack (content.getChildFile ("5.pack"), "Tolva.odd_lite", "Odd");
    LibraryIndex index;
    // The count is of packs, so the lite pack is in it although its kits get no rows while the
    // full pack is installed.
    ASSERT_EQ (index.scanPacks (content), 5);

    EXPECT_TRUE (index.getKits()[0].hidden);
    EXPECT_TRUE (index.getKits()[1].hidden);
    EXPECT_EQ (index.indexOfKit ("tolva.drums_lite", "lite1"), -1);
    EXPECT_GE (index.indexOfKit ("tolva.drums", "full1"), 0);
    EXPECT_TRUE (index.hasFullPack ("tolva.drums_lite"));
    // The prefix and the suffix must both be in lower case. An id that misses either has no full
    // pack and is listed like an ordinary one.
    EXPECT_EQ (LibraryIndex::fullPackId ("Tolva.odd_lite"), "");
    EXPECT_EQ (LibraryIndex::fullPackId ("tolva.odd_LITE"), "");
    EXPECT_GE (index.indexOfKit ("Tolva.odd_lite", "k1"), 0);

    // Taking the full pack away brings the rows of the lite pack back without a new scan.
    index.removePack ("tolva.drums");
    EXPECT_GE (index.indexOfKit ("tolva.drums_lite", "lite2"), 0);
    const auto& row = index.getKits()[(size_t) index.indexOfKit ("tolva.drums_lite", "lite2")];
    EXPECT_EQ (row.creator, "pack maker");
    EXPECT_FALSE (row.isMine);
    EXPECT_EQ (row.packSource, PackSource::factory);
    ASSERT_NE (index.findPackKit ("tolva.drums_lite", "lite1"), nullptr);
    ASSERT_NE (index.findPackSample ("tolva.drums_lite", "s1"), nullptr);
    EXPECT_EQ (index.findPackSample ("tolva.drums_lite", "S1"), nullptr);
}

TEST (LibraryIndexPacks, UserKitsBecomeManifestsAndRows)
{
    TempDataRoot temp;
    LibraryIndex index;
    index.loadUserKits (temp.root().getChildFile ("Kits"));

    // Both sounds compete for the kick role with the same confidence, so the plain kick wins by
    // its kind alone.
    auto kick808 = userSound ("a808", SoundKind::kick808, 0.9f);
    auto kick = userSound ("bKick", SoundKind::kick, 0.9f);
    auto tieFirst = userSound ("snare1", SoundKind::snare, 0.7f, Role::snare);
    auto tieSecond = userSound ("snare2", SoundKind::snare, 0.7f, Role::snare);
    auto loopy = userSound ("hatLoop", SoundKind::closedHat, 1.0f, Role::closedHat);
    loopy.loop = true;
    auto hat = userSound ("hat", SoundKind::closedHat, 0.3f, Role::closedHat);
    auto kit = kitOf ("Scored", { kick808, kick, tieFirst, tieSecond, loopy, hat });
    kit.category = "gritty";
    kit.genres = { "lofi" };
    auto phone = kitOf ("Phone", { userSound ("weak", SoundKind::kick, 0.1f), userSound ("strong", SoundKind::kick, 1.0f) }, "phone");
    auto built = kitOf ("Built", { userSound ("g1", SoundKind::kick, 1.0f) }, "built");
    built.samples[0].group = "top";
    index.adoptSessionKits (sessionOf ({ kit, phone, built }));

    const auto* m = index.findManifest (kit.id);
    ASSERT_NE (m, nullptr);
    // Sounds that lose their role to another stay in the manifest; the scores just decide what
    // samplesByRole points to.
    ASSERT_EQ (m->samples.size(), 6u);
    EXPECT_EQ (m->samples[0].role, "kick");
    EXPECT_EQ (m->samples[5].role, "closedHat");
    const auto& byRole = m->kits[0].samplesByRole;
    EXPECT_EQ (byRole["kick"], "bKick");     // 3.9 beats 2.9
    EXPECT_EQ (byRole["snare"], "snare1");   // equal scores: the first stays
    EXPECT_EQ (byRole["closedHat"], "hat");  // the loop scores below zero
    // In a phone kit the first kick stays, although the second has confidence 1.0 against its 0.1.
    EXPECT_EQ (index.findManifest (phone.id)->kits[0].samplesByRole["kick"], "weak");

    // A user kit is its own pack of one kit, so its id serves as pack id and as kit id.
    const int row = index.indexOfKit (kit.id, kit.id);
    ASSERT_GE (row, 0);
    const auto& r = index.getKits()[(size_t) row];
    EXPECT_TRUE (r.isMine);
    EXPECT_EQ (r.packSource, PackSource::mine);
    EXPECT_EQ (r.vibeTag, "gritty");
    EXPECT_EQ (r.genres, kit.genres);
    EXPECT_EQ (r.source, "imported");

    // Kits from another source than "built" give an empty map here, even when their sounds could
    // fill roles.
    EXPECT_TRUE (index.builtKitSounds (kit.id).empty());
    const auto builtSounds = index.builtKitSounds (built.id);
    ASSERT_EQ (builtSounds.size(), 1u);
    EXPECT_EQ (builtSounds.at ("g1"), std::make_pair (0, juce::String ("top")));
}

TEST (LibraryIndexPacks, EffectiveKindsAndFit)
{
    auto s = userSound ("x", SoundKind::snare, 0.3f, Role::snare);
    SoundKind kind;
    bool loop;
    float conf;
    // A role set by hand is stored as an int and outranks the classified kind: the 0.3 snare
    // becomes a ride with confidence 1.0.
    s.override = (int) Role::ride;
    effectiveKind (s, kind, loop, conf);
    EXPECT_EQ (kind, SoundKind::ride);
    EXPECT_EQ (conf, 1.0f);
    EXPECT_EQ (effectiveRole (s), Role::ride);
    // The role override is still set, yet the kind override makes the sound a loop.
    s.kindOverride = SoundKind::loop;
    effectiveKind (s, kind, loop, conf);
    EXPECT_TRUE (loop);
    // Confidence alone is not enough: a roll, a loop and a vox are refused at 1.0. For a one-shot
    // snare the limit is 0.6 inclusive, as 0.59 fails here and 0.6 passes for the ghost note
    // below.
    EXPECT_FALSE (fitsRole (SoundKind::snareRoll, false, 1.0f, Role::snare));
    EXPECT_FALSE (fitsRole (SoundKind::snare, false, 0.59f, Role::snare));
    EXPECT_FALSE (fitsRole (SoundKind::snare, true, 1.0f, Role::snare));
    EXPECT_FALSE (fitsRole (SoundKind::vox, false, 1.0f, Role::fx));
    EXPECT_TRUE (fitsRole (SoundKind::snareGhost, false, 0.6f, Role::snare));
}
