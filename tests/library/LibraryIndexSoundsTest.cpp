/*
 * The lists of sounds offered for a role are checked here, from the identity the index gives a
 * sound up to the order by likeness of tone. Packs are written with chosen manifest values over
 * nearly the same audio, so kind, confidence, loop and length decide the outcome and not the
 * signal; the tone test alone varies the audio. The usual path is to write packs, scan them, set
 * heard kinds, perhaps adopt a session, and then ask for lists. A sound can be listed for a role
 * and still be marked as not fitting it.
 */
#include "core/RoleTables.h"
#include "library/LibraryIndex.h"
#include "library/PackWriter.h"
#include "PackTestSupport.h"
#include "SyntheticAudio.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::test;

namespace
{
juce::AudioBuffer<float> bufferOf (const std::vector<float>& mono)
{
    juce::AudioBuffer<float> b (1, (int) mono.size());
    b.copyFrom (0, 0, mono.data(), (int) mono.size());
    return b;
}

// The tail is 0.4 seconds long at 44100 Hz, or 17640 samples. Callers must pass the same rate to
// addSample, or the pitch in the pack would differ from hz.
juce::AudioBuffer<float> lowSine (double hz, double tau)
{
    auto a = silence (44100.0, 0.4);
    addDecayingSine (a, 44100.0, 0.0, hz, tau);
    return bufferOf (a);
}

juce::AudioBuffer<float> noise()
{
    auto a = silence (44100.0, 0.4);
    addNoiseBurst (a, 44100.0, 0.0, 0.05, 0.6f, 5, true);
    return bufferOf (a);
}

// What the manifest is made to say about a sound. An empty kind means that the pack states none,
// so the index has to judge by other fields. The seconds are written as they stand and need not
// match the 0.4 seconds of real audio.
struct Row
{
    const char* id;
    const char* role;
    const char* kind;
    float conf;
    bool loop;
    double seconds;
};

// A pack whose sounds all share one short sound, described by the rows.
juce::File writeDescribedPack (const juce::File& f, const juce::String& id, std::initializer_list<Row> rows,
                               const juce::String& name = "Pack")
{
    PackWriter w (id, name);
    for (const auto& r : rows)
    {
        w.addSample (r.id, r.role, "Zorp Blip", lowSine (60.0, 0.05), 44100.0, 16); // a name without drum words
        // addSample appends its entry to the manifest, so back() is the sound just added. The
        // fields must be changed before writeTo puts the manifest into the file, and the reference
        // is not kept past the next addSample, which may move the vector's storage.
        auto& s = w.manifest.samples.back();
        s.kind = r.kind;
        s.conf = r.conf;
        s.loop = r.loop;
        s.lengthSeconds = r.seconds;
    }
    w.writeTo (f);
    return f;
}

// The pointer leads into the list passed in, and null means that the id is not there. Tests that
// pass a temporary list therefore just compare the result with null, while lists whose entries are
// read are held in a variable first. The pack id is not looked at, so of two packs with the same
// sample id the first in the list is found.
const LibraryIndex::SampleChoice* choiceOf (const std::vector<LibraryIndex::SampleChoice>& list, const juce::String& sampleId)
{
    for (const auto& c : list)
        if (c.sampleId == sampleId)
            return &c;
    return nullptr;
}
} // namespace

TEST (LibraryIndexSounds, OffersPackSoundsByRoleAndHeardKind)
{
    TempDataRoot temp;
    const auto content = temp.root().getChildFile ("Content");
    // The rows differ in the one thing they test: a sound heard as something else than its role, a
    // loop beside the same crash as a one-shot, a kick of 3.0 seconds beside one of 2.0, and a
    // kind stated as unknown. None of these packs has a kit, so their sounds are offered without
    // one.
    writeDescribedPack (content.getChildFile ("a.pack"), "p.a", {
        { "heardClap", "snare", "", 0.0f, false, 0.3 },
        { "crash", "crash", "crash", 0.9f, false, 1.0 },
        { "crashLoop", "crash", "crash", 0.9f, true, 1.0 },
        { "longKick", "kick", "", 0.0f, false, 3.0 },
        { "kick2s", "kick", "", 0.0f, false, 2.0 },
        { "unknown", "kick", "unknown", 0.9f, false, 0.3 },
    });
    // The name hides a pack's kits, but its sound h is still offered below. The lite pack is
    // different: its sound drops out while the full pack is installed.
    writeDescribedPack (content.getChildFile ("b.pack"), "p.hidden", { { "h", "kick", "kick", 1.0f, false, 0.3 } }, "placeholder");
    writeDescribedPack (content.getChildFile ("c.pack"), "tolva.x_lite", { { "lite", "kick", "kick", 1.0f, false, 0.3 } });
    writeDescribedPack (content.getChildFile ("d.pack"), "tolva.x", { { "full", "kick", "kick", 1.0f, false, 0.3 } });
    LibraryIndex index;
    index.scanPacks (content);
    // The key is the pack id, a colon and the sample id.
    index.setHeardKinds ({ { "p.a:heardClap", SoundKind::clap } });

    // The heard kind outranks the role in the manifest: the sound leaves the snare list and turns
    // up among the claps with confidence 1.0.
    EXPECT_EQ (choiceOf (index.samplesForRole (Role::snare), "heardClap"), nullptr);
    const auto claps = index.samplesForRole (Role::clap);
    ASSERT_NE (choiceOf (claps, "heardClap"), nullptr);
    EXPECT_EQ (choiceOf (claps, "heardClap")->kind, SoundKind::clap);
    EXPECT_EQ (index.identify ("p.a", "heardClap").conf, 1.0f);

    const auto crashes = index.samplesForRole (Role::crash);
    EXPECT_TRUE (choiceOf (crashes, "crash")->fits);
    EXPECT_FALSE (choiceOf (crashes, "crashLoop")->fits);

    // With no stated kind and no drum word in the name, the role gives the kind. Length then sets
    // the confidence: 3.0 seconds gives 0.5, below the 0.6 needed to fit, while 2.0 seconds gives
    // 0.6 and passes. The source field tells such a sound (1) from one whose pack states a kind
    // (5) and from an id not found (0).
    const auto longKick = index.identify ("p.a", "longKick");
    EXPECT_EQ (longKick.kind, SoundKind::kick);
    EXPECT_EQ (longKick.source, 1);
    EXPECT_FLOAT_EQ (longKick.conf, 0.5f);
    const auto kicks = index.samplesForRole (Role::kick);
    EXPECT_FALSE (choiceOf (kicks, "longKick")->fits);
    EXPECT_TRUE (choiceOf (kicks, "kick2s")->fits);
    EXPECT_FLOAT_EQ (index.identify ("p.a", "kick2s").conf, 0.6f);
    EXPECT_EQ (index.identify ("p.a", "unknown").kind, SoundKind::unknown);
    EXPECT_EQ (index.identify ("p.a", "unknown").source, 5);
    EXPECT_NE (choiceOf (kicks, "h"), nullptr);
    EXPECT_EQ (choiceOf (kicks, "lite"), nullptr);
    EXPECT_NE (choiceOf (kicks, "full"), nullptr);
    EXPECT_EQ (index.identify ("p.a", "missing").source, 0);

    // The same candidates with the misfits left out, so longKick, listed above, is gone.
    const auto fitting = index.fittingSamplesForRole (Role::kick);
    EXPECT_EQ (choiceOf (fitting, "longKick"), nullptr);
    EXPECT_NE (choiceOf (fitting, "kick2s"), nullptr);

    // New heard kinds are seen at once.
    index.setHeardKinds ({ { "p.a:crash", SoundKind::ride } });
    // The heard ride also beats a kind the pack itself states with confidence 0.9.
    EXPECT_EQ (index.identify ("p.a", "crash").kind, SoundKind::ride);
    EXPECT_EQ (choiceOf (index.samplesForRole (Role::crash), "crash"), nullptr);
}

TEST (LibraryIndexSounds, UserSoundsAreJudgedFromTheirFields)
{
    TempDataRoot temp;
    LibraryIndex index;
    index.loadUserKits (temp.root().getChildFile ("Kits"));
    auto roll = userSound ("roll", SoundKind::snare, 0.9f, Role::snare);
    // The override keeps the sound in the snare list, since a roll files under snare, but a roll
    // does not fit that role.
    roll.kindOverride = SoundKind::snareRoll;
    auto unsure = userSound ("unsure", SoundKind::unknown, 0.0f, Role::closedHat);
    UserKit kit;
    kit.name = "Mine";
    kit.samples = { roll, unsure };
    juce::ValueTree session ("USER_KITS");
    session.appendChild (UserKit::toValueTree (kit), nullptr);
    index.adoptSessionKits (session);
    const auto* stored = index.findUserKit (kit.id);
    ASSERT_NE (stored, nullptr);

    const auto snares = index.samplesForRole (Role::snare);
    ASSERT_NE (choiceOf (snares, "roll"), nullptr);
    EXPECT_FALSE (choiceOf (snares, "roll")->fits);
    EXPECT_EQ (index.identify (kit.id, "roll").source, 6);

    // Read back from the session, the unsure sound is classified by its name: it files under
    // its fallback role and does not fit.
    const auto role = effectiveRole (stored->samples[1]);
    const auto offered = index.samplesForRole (role);
    ASSERT_NE (choiceOf (offered, "unsure"), nullptr);
    EXPECT_FALSE (choiceOf (offered, "unsure")->fits);

    // A heard kind for an id that no sound of the kit has does not bring a sound into being.
    index.setHeardKinds ({ { kit.id + ":missing", SoundKind::kick } });
    EXPECT_EQ (index.identify (kit.id, "missing").kind, SoundKind::unknown);
    EXPECT_EQ (index.loadSample (kit.id, "roll"), nullptr);
}

TEST (LibraryIndexSounds, SimilarSoundsComeByToneDistance)
{
    TempDataRoot temp;
    const auto content = temp.root().getChildFile ("Content");
    PackWriter w ("p.tone", "Tone");
    w.addSample ("ref", "kick", "Ref", lowSine (60.0, 0.08), 44100.0, 16);
    // Two sines at 60 and 62 Hz lie close together and the noise far from both, so the expected
    // neighbour does not hang on fine differences in the measure.
    w.addSample ("noise", "kick", "Noise", noise(), 44100.0, 16);
    w.addSample ("twin", "kick", "Twin", lowSine (62.0, 0.08), 44100.0, 16);
    w.addSample ("noise2", "kick", "Noise2", noise(), 44100.0, 16);
    // This entry copies everything from the first but its id and hash. With a hash that is not
    // that of the copied sound its tone cannot be measured, which is how it comes to be last in
    // the order. The copy is made before push_back, which may move the vector it comes from.
    PackSample broken = w.manifest.samples[0];
    broken.id = "broken";
    broken.sha256 = juce::String::repeatedString ("0", 64);
    w.manifest.samples.push_back (broken);
    for (auto& s : w.manifest.samples)
    {
        s.kind = "kick";
        s.conf = 0.9f;
    }
    // Entry 3 is noise2, as the order is ref, noise, twin, noise2, broken. At 0.2 it falls below
    // the limit for fitting.
    w.manifest.samples[3].conf = 0.2f;
    ASSERT_TRUE (w.writeTo (content.getChildFile ("tone.pack")));
    LibraryIndex index;
    index.scanPacks (content);

    const auto near = index.similarSamples (Role::kick, "p.tone", "ref", false);
    // Five sounds less the reference itself leave four, the nearest first and the one without a
    // tone at the end.
    ASSERT_EQ (near.size(), 4u);
    EXPECT_EQ (near[0].sampleId, "twin");
    EXPECT_EQ (near[3].sampleId, "broken");
    for (const auto& c : near)
        EXPECT_NE (c.sampleId, "ref");
    const auto fitting = index.similarSamples (Role::kick, "p.tone", "ref", true);
    EXPECT_EQ (choiceOf (fitting, "noise2"), nullptr);
    // Noise, twin and broken remain: a sound without a measurable tone is sorted last but not
    // dropped.
    EXPECT_EQ (fitting.size(), 3u);

    // Without a measurable reference the order is that of the candidates.
    const auto unordered = index.similarSamples (Role::kick, "p.tone", "broken", false);
    ASSERT_EQ (unordered.size(), 4u);
    EXPECT_EQ (unordered[0].sampleId, "ref");
    EXPECT_EQ (unordered[1].sampleId, "noise");

    // The address is kept, not the value, so the comparison below fails if the tone is measured
    // anew into another place.
    const auto* tone = &index.toneOf ("p.tone", "twin");
    EXPECT_TRUE (tone->valid);
    index.setHeardKinds ({});
    EXPECT_EQ (&index.toneOf ("p.tone", "twin"), tone); // kept across new heard kinds
    EXPECT_FALSE (index.toneOf ("p.tone", "broken").valid);

    auto replacement = std::make_shared<SampleData>();
    replacement->buffer = noise();
    const auto path = temp.root().getChildFile ("x.wav");
    // The file holds text and no audio, so the cache can return the replacement for it just
    // because refreshSample put it there.
    path.replaceWithText ("x");
    index.refreshSample ("p.tone", "twin", path.getFullPathName(), replacement);
    EXPECT_EQ (index.getFileCache().loadFile (path), replacement);
}

// The browser takes every role's list from one pass over the library: each list is the one the
// role alone gives, in the same order, for pack sounds heard as another kind, a lite pack beside
// its full pack, a sound of no known role and user sounds filed by their overrides.
TEST (LibraryIndexSounds, OnePassGivesEachRolesListAsTheRoleAloneDoes)
{
    TempDataRoot temp;
    const auto content = temp.root().getChildFile ("Content");
    // The bass row has a role the index does not know and must appear in no list. The tom at 0.4
    // does not fit but is listed all the same, and the id "kick" occurs again in the next pack.
    writeDescribedPack (content.getChildFile ("a.pack"), "p.a", {
        { "heardClap", "snare", "", 0.0f, false, 0.3 },
        { "snare", "snare", "snare", 0.9f, false, 0.3 },
        { "crashLoop", "crash", "crash", 0.9f, true, 1.0 },
        { "bass", "bass", "", 0.0f, false, 0.3 },
        { "unsure", "tom", "tom", 0.4f, false, 0.3 },
        { "kick", "kick", "kick", 0.9f, false, 0.3 },
    });
    writeDescribedPack (content.getChildFile ("b.pack"), "p.b", { { "kick", "kick", "kick", 1.0f, false, 0.3 },
                                                                   { "clap", "clap", "clap", 1.0f, false, 0.3 } });
    writeDescribedPack (content.getChildFile ("c.pack"), "tolva.x_lite", { { "lite", "kick", "kick", 1.0f, false, 0.3 } });
    writeDescribedPack (content.getChildFile ("d.pack"), "tolva.x", { { "full", "kick", "kick", 1.0f, false, 0.3 } });
    LibraryIndex index;
    index.scanPacks (content);
    index.setHeardKinds ({ { "p.a:heardClap", SoundKind::clap } });
    auto moved = userSound ("moved", SoundKind::kick, 0.9f, Role::kick);
    // The sound is classified as a kick and moved to the toms by hand, so both ways of building
    // the lists must follow the override.
    moved.override = (int) Role::tom;
    UserKit kit;
    kit.name = "Mine";
    kit.samples = { userSound ("hat", SoundKind::closedHat, 0.9f, Role::closedHat), moved };
    juce::ValueTree session ("USER_KITS");
    session.appendChild (UserKit::toValueTree (kit), nullptr);
    index.adoptSessionKits (session);

    const auto byRole = index.samplesByRole();
    size_t total = 0;
    for (int r = 0; r < roleCount; ++r)
    {
        SCOPED_TRACE (roleId ((Role) r));
        const auto alone = index.samplesForRole ((Role) r);
        const auto& list = byRole[(size_t) r];
        // ASSERT stops the test here if the lengths differ, as the loop below reads both lists by
        // the same position.
        ASSERT_EQ (list.size(), alone.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            // The pack id is part of the comparison because p.a and p.b both have a sound named
            // "kick".
            EXPECT_EQ (list[i].packId + ":" + list[i].sampleId, alone[i].packId + ":" + alone[i].sampleId);
            EXPECT_EQ (list[i].sampleName, alone[i].sampleName);
            EXPECT_EQ (list[i].packName, alone[i].packName);
            EXPECT_EQ (list[i].kind, alone[i].kind);
            EXPECT_EQ (list[i].fits, alone[i].fits);
            const auto identity = index.identify (list[i].packId, list[i].sampleId);
            EXPECT_EQ (list[i].loop, identity.loop);
            EXPECT_EQ (list[i].conf, identity.conf);
        }
        total += list.size();
    }
    // Five of the six sounds of p.a, two of p.b, one of the full pack and two of the user kit make
    // 10. Sounds that do not fit count too.
    EXPECT_EQ (total, 10u) << "every sound once but the lite pack's and the one of no role";
    struct Case { Role role; const char* sampleId; };
    const Case filed[] = { { Role::clap, "heardClap" }, { Role::tom, "moved" }, { Role::closedHat, "hat" }, { Role::kick, "full" } };
    for (const auto& c : filed)
    {
        SCOPED_TRACE (c.sampleId);
        EXPECT_NE (choiceOf (byRole[(size_t) c.role], c.sampleId), nullptr);
    }
    // The number just past the last role gives an empty list.
    EXPECT_TRUE (index.samplesForRole ((Role) roleCount).empty());
}
