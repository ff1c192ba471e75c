/*
 * Exercises SoundBank, which decodes loose files, packs and folders into kits and publishes them
 * for the audio thread. The first tests cover single sounds: length and channel limits, the cache
 * by path, and what keep accepts. The next ones load kits and check which sound each lane and
 * layer ends up with. The generation tests play both threads in turn, reporting through audioUse
 * and pruning through pruneRetired, to pin down when an old kit may be freed. The last ones cover
 * folder kits and files whose content is unusable or does not match its extension.
 */
#include "library/PackFile.h"
#include "library/PackWriter.h"
#include "library/SoundBank.h"
#include "MisnamedAudio.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>
#include "OutsideReader.h"


using namespace dusker;
using namespace dusker::test;

namespace
{
// Writes 16 bit WAV data whatever extension the file has, and creates missing parent folders. The
// length doubles as the noise seed, so equal arguments give an equal file.
juce::File writeWav (const juce::File& f, int channels, int length, double rate)
{
    const auto bytes = wavBytes (quantisedNoise (channels, length, 16, length), rate);
    f.getParentDirectory().createDirectory();
    f.replaceWithData (bytes.getData(), bytes.getSize());
    return f;
}

SampleRef packRef (const juce::String& packId, const juce::String& sampleId)
{
    SampleRef r;
    r.packId = packId;
    r.sampleId = sampleId;
    return r;
}

SampleRef externalRef (const juce::String& path)
{
    SampleRef r;
    r.isExternal = true;
    r.externalPath = path;
    return r;
}

// Builds a silent sound without checking its arguments, so that tests can also make invalid ones,
// such as a zero rate or no samples. The clear is needed because setSize does not zero new memory
// by default.
std::shared_ptr<SampleData> soundOf (int channels, int length, double rate)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (channels, length);
    s->buffer.clear();
    s->sampleRate = rate;
    return s;
}

// Provides an opened pack "pack.a" with three sounds and two kits. k1 fills kick and snare; k2 has
// one entry, for the kick. The temporary folder is declared first and so destroyed last, after the
// pack that was opened from it.
class SoundBankPacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PackWriter w ("pack.a", "Pack A");
        // The names are left empty to show the fallback to the id, and hashing the id gives each
        // sound its own noise.
        for (auto id : { "kick1", "snare1", "hat1" })
            ASSERT_TRUE (w.addSample (id, "kick", {}, quantisedNoise (1, 3000, 16, (juce::int64) juce::String (id).hashCode()), 44100.0, 16));
        PackKit k1;
        k1.id = "k1";
        k1.name = "First";
        k1.samplesByRole.set ("kick", "kick1");
        k1.samplesByRole.set ("snare", "snare1");
        PackKit k2;
        k2.id = "k2";
        k2.name = "Second";
        // The key is upper case on purpose: a lookup that minds the case would leave the kick lane
        // of k2 empty.
        k2.samplesByRole.set ("KICK", "hat1");
        w.addKit (k1);
        w.addKit (k2);
        ASSERT_TRUE (w.writeTo (temp.root().getChildFile ("a.pack")));
        ASSERT_TRUE (pack.open (temp.root().getChildFile ("a.pack")));
    }

    TempDataRoot temp;
    PackFile pack;
    SoundBank bank;
    const std::vector<Role> kickSnare { Role::kick, Role::snare };
};
} // namespace

// The longest loose sound is 20 seconds inclusive: 160000 samples at 8000 Hz are exactly 20 s and
// load, one more is refused. Extra channels are no reason to refuse; three come back as two.
TEST (SoundBank, LoadFileKeepsToTheLooseLimits)
{
    TempDataRoot temp;
    struct Case { const char* name; int channels; int length; double rate; bool decodes; int outChannels; };
    const Case cases[] = {
        { "exactly 20 s", 1, 160000, 8000.0, true, 1 },
        { "20 s and a sample", 1, 160001, 8000.0, false, 0 },
        { "three channels", 3, 1000, 44100.0, true, 2 },
        { "mono", 1, 1000, 44100.0, true, 1 },
    };
    SoundBank bank;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto f = writeWav (temp.root().getChildFile (juce::String (c.name).replaceCharacter (' ', '_') + ".wav"), c.channels, c.length, c.rate);
        const auto s = bank.loadFile (f);
        ASSERT_EQ (s != nullptr, c.decodes);
        if (s != nullptr)
        {
            EXPECT_EQ (s->buffer.getNumChannels(), c.outChannels);
            EXPECT_EQ (s->name, f.getFileNameWithoutExtension().toUpperCase());
            EXPECT_TRUE (s->analysis.analysed);
        }
    }
    temp.root().getChildFile ("noise.wav").replaceWithText ("not audio");
    // Text, a missing path and a folder all give a null pointer, so callers have a single failure
    // to test for.
    EXPECT_EQ (bank.loadFile (temp.root().getChildFile ("noise.wav")), nullptr);
    EXPECT_EQ (bank.loadFile (temp.root().getChildFile ("missing.wav")), nullptr);
    EXPECT_EQ (bank.loadFile (temp.root()), nullptr);
}

// The cache hands out a sound as long as someone else holds it, and does not keep it alive by
// itself.
TEST (SoundBank, CacheSharesHeldSoundsOnly)
{
    TempDataRoot temp;
    SoundBank bank;
    const auto f = writeWav (temp.root().getChildFile ("a.wav"), 1, 2000, 44100.0);
    auto first = bank.loadFile (f);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (bank.loadFile (f), first);

    writeWav (f, 2, 500, 44100.0); // changed on disk while held
    // The file now has two channels, but the held sound is returned unchanged: a hit does not look
    // at the disk.
    EXPECT_EQ (bank.loadFile (f), first);

    // Drops the last outside reference, so the next load has to decode the file again and sees the
    // two channels.
    first.reset();
    const auto again = bank.loadFile (f);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->buffer.getNumChannels(), 2);

    // Keys are compared with their case.
    auto kept = soundOf (1, 100, 44100.0);
    ASSERT_TRUE (bank.keep (temp.root().getChildFile ("A.wav").getFullPathName(), kept));
    // The entries for "a.wav" and "A.wav" must stay apart. A key folded to one case would return
    // the kept sound here.
    EXPECT_NE (bank.loadFile (f), kept);
}

TEST (SoundBank, KeepChecksTheSound)
{
    TempDataRoot temp;
    SoundBank bank;
    const auto path = temp.root().getChildFile ("held.wav");
    // The file exists but cannot be decoded, so the later loadFile can succeed through the cache
    // alone.
    path.replaceWithText ("placeholder");
    struct Case { const char* name; juce::String key; std::shared_ptr<SampleData> sound; bool kept; };
    // The refused cases come first and share one path with the accepted last case, so an earlier
    // refusal must not block that key. The table also owns the sounds, which keeps the accepted
    // one alive for the lookup.
    const Case cases[] = {
        { "empty key", {}, soundOf (1, 100, 44100.0), false },
        { "no sound", path.getFullPathName(), nullptr, false },
        { "zero rate", path.getFullPathName(), soundOf (1, 100, 0.0), false },
        { "three channels", path.getFullPathName(), soundOf (3, 100, 44100.0), false },
        { "no samples", path.getFullPathName(), soundOf (1, 0, 44100.0), false },
        { "longer than 20 s", path.getFullPathName(), soundOf (1, 160001, 8000.0), false },
        { "exactly 20 s", path.getFullPathName(), soundOf (2, 160000, 8000.0), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (bank.keep (c.key, c.sound), c.kept);
        if (c.kept)
        {
            EXPECT_EQ (bank.loadFile (path), c.sound);
        }
    }
}

TEST_F (SoundBankPacks, ChoosesTheKitAndPublishesIt)
{
    // An unknown kit id is an error and does not fall back to the first kit; nothing is published.
    EXPECT_FALSE (bank.loadPackKit (pack, "nope", kickSnare, {}, {}, {}, {}));
    EXPECT_EQ (bank.getCurrent(), nullptr);

    // An empty kit id selects the first kit of the pack.
    ASSERT_TRUE (bank.loadPackKit (pack, {}, kickSnare, {}, {}, {}, {}));
    const auto* kit = bank.getCurrent();
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->kitId, "k1");
    EXPECT_EQ (kit->packId, "pack.a");
    EXPECT_EQ (bank.getKitName(), "First");
    // Generations count from 1 and rise by one with each published kit.
    EXPECT_EQ (kit->generation, 1u);
    // Slots follow the order of the roles passed in: index 0 is the kick, index 1 the snare.
    EXPECT_EQ (kit->sampleIds[0], "kick1");
    EXPECT_EQ (kit->sampleIds[1], "snare1");
    EXPECT_EQ (kit->packIds[1], "pack.a");
    ASSERT_NE (kit->samples[1], nullptr);
    EXPECT_EQ (kit->samples[1]->name, "snare1");

    ASSERT_TRUE (bank.loadPackKit (pack, "k2", kickSnare, {}, {}, {}, {}));
    EXPECT_EQ (bank.getCurrent()->sampleIds[0], "hat1"); // role keys without case
    // k2 has no snare, so that lane stays empty, yet the kit is published because the kick has a
    // sound.
    EXPECT_EQ (bank.getCurrent()->samples[1], nullptr);
    EXPECT_EQ (bank.getCurrent()->generation, 2u);
}

// Each lane may carry a reference that takes precedence over the kit's own choice. Where the
// reference points at something that exists elsewhere but cannot be loaded, the lane keeps its id
// and stays silent, so it is not quietly filled with another sound. Where the pack or sample is
// unknown, the kit's sound is used.
TEST_F (SoundBankPacks, LaneReferencesOverrideTheKit)
{
    const auto loose = writeWav (temp.root().getChildFile ("loose/one.wav"), 1, 800, 44100.0);
    auto foreign = soundOf (1, 200, 44100.0);
    int knownCalls = 0;
    // Delivers a sound for "x" of pack.b and nothing else, so "y" of the same pack reaches the
    // question whether the pack is known.
    auto resolve = [&] (const juce::String& p, const juce::String& s) { return p == "pack.b" && s == "x" ? foreign : nullptr; };
    auto known = [&] (const juce::String& p, const juce::String&) { ++knownCalls; return p == "pack.b"; };

    // Fourteen roles but eight references: the lanes from index 8 on have a role and no reference,
    // and take the kit's kick.
    std::vector<Role> roles (14, Role::kick);
    std::vector<SampleRef> refs {
        packRef ("pack.a", "hat1"),                  // this pack's own sample
        packRef ("pack.a", "missing"),               // unknown here: the kit's choice
        externalRef (loose.getFullPathName()),       // a file outside
        externalRef (temp.root().getChildFile ("gone.wav").getFullPathName()),
        packRef ("pack.b", "x"),                     // resolved from another pack
        packRef ("pack.b", "y"),                     // known but not decodable now
        packRef ("pack.c", "z"),                     // unknown pack: the kit's choice
        externalRef ("relative/one.wav"),
    };
    ASSERT_TRUE (bank.loadPackKit (pack, "k1", roles, refs, resolve, {}, known));
    const auto& kit = *bank.getCurrent();
    EXPECT_EQ (kit.sampleIds[0], "hat1");
    EXPECT_EQ (kit.sampleIds[1], "kick1");
    EXPECT_EQ (kit.sampleIds[2], "ext:" + loose.getFullPathName());
    EXPECT_NE (kit.samples[2], nullptr);
    EXPECT_TRUE (kit.packIds[2].isEmpty());
    // The missing file leaves its path in the id, with the "ext:" prefix, although there is no
    // sound.
    EXPECT_EQ (kit.sampleIds[3], "ext:" + temp.root().getChildFile ("gone.wav").getFullPathName());
    EXPECT_EQ (kit.samples[3], nullptr);
    EXPECT_EQ (kit.samples[4], foreign);
    EXPECT_EQ (kit.packIds[4], "pack.b");
    EXPECT_EQ (kit.samples[5], nullptr);
    EXPECT_EQ (kit.sampleIds[5], "y");
    EXPECT_EQ (kit.packIds[5], "pack.b");
    EXPECT_EQ (kit.sampleIds[6], "kick1");
    EXPECT_EQ (kit.samples[7], nullptr);
    // A relative path is not loaded either, but is kept in the id like the missing file.
    EXPECT_EQ (kit.sampleIds[7], "ext:relative/one.wav");
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ (kit.sampleIds[(size_t) i], "kick1");
    EXPECT_EQ (knownCalls, 2); // pack.b y and pack.c z, never for this pack's own sounds
}

TEST_F (SoundBankPacks, UndecodableLanesOrLayersAloneAreNotPublished)
{
    const std::vector<Role> kickOnly { Role::kick };
    // The one lane points at a missing file, and the kit's kick does not step in, so no lane has a
    // sound and the call fails.
    EXPECT_FALSE (bank.loadPackKit (pack, "k1", kickOnly, { externalRef (temp.root().getChildFile ("gone.wav").getFullPathName()) }, {}, {}, {}));
    // The kit has no fx sound. Both layers could be decoded, but layers without a single main
    // sound are not enough to publish.
    EXPECT_FALSE (bank.loadPackKit (pack, "k1", { Role::fx }, {}, {}, { { packRef ("pack.a", "hat1"), packRef ("pack.a", "kick1") } }, {}));
    EXPECT_EQ (bank.getCurrent(), nullptr);

    // Thirteen equal pairs, one more than there are lanes. In each the first layer exists and the
    // second does not.
    std::vector<std::pair<SampleRef, SampleRef>> layers (13, { packRef ("pack.a", "hat1"), packRef ("pack.a", "nope") });
    ASSERT_TRUE (bank.loadPackKit (pack, "k1", kickOnly, {}, {}, layers, {}));
    const auto& kit = *bank.getCurrent();
    EXPECT_NE (kit.layerSamples[0], nullptr);
    EXPECT_EQ (kit.layerSampleIds[0], "hat1");
    EXPECT_EQ (kit.layerPackIds[0], "pack.a");
    // An unknown layer stays empty, id included; there is no kit choice for layers to fall back
    // on.
    EXPECT_EQ (kit.layerSamples[1], nullptr);
    EXPECT_TRUE (kit.layerSampleIds[1].isEmpty());
    // Layers lie in pairs in one flat array, so the first layer of the twelfth lane is at (12 - 1)
    // * 2 = 22.
    EXPECT_NE (kit.layerSamples[22], nullptr); // lane 12; the 13th pair is ignored
}

// Follows retired kits through a sequence of audio reports. The vector holds generations 1 to 6 at
// indices 0 to 5. Its pointers do not own the kits, so after pruning just the entries of surviving
// kits may be followed.
TEST_F (SoundBankPacks, RetiresOnlyGenerationsTheAudioThreadLeft)
{
    std::vector<const LoadedKit*> generations;
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE (bank.loadPackKit (pack, {}, kickSnare, {}, {}, {}, {}));
        generations.push_back (bank.getCurrent());
    }
    EXPECT_EQ (bank.keptGenerations(), 6u); // publishing alone frees nothing before a report
    std::weak_ptr<SampleData> oldSound = bank.getCurrent()->samples[0];

    auto& audio = bank.audioUse();
    audio.beginBlock();
    // Reports that the block played generation 5 and, with the 0, that no voice holds on to an
    // older one.
    audio.endBlock (generations[4], 0);
    audio.beginBlock(); // a block is running while the message thread prunes
    bank.pruneRetired();
    EXPECT_EQ (bank.keptGenerations(), 2u); // 5 and the current 6
    EXPECT_FALSE (oldSound.expired());

    EXPECT_EQ (audio.beginBlock(), 6u); // the bound the message thread stored
    audio.endBlock (generations[5], 3); // a voice still plays generation 3 (already gone)
    // The report keeps the smaller of the kit played and the oldest voice: 3 rather than 6.
    EXPECT_EQ (bank.oldestInUse.load(), 3u);
    audio.endBlock (generations[5], 0);
    // Publishing prunes as well: generation 5 goes now, leaving 6 and 7.
    bank.publish (std::make_unique<LoadedKit>());
    EXPECT_EQ (bank.keptGenerations(), 2u); // the audio thread still plays 6
    EXPECT_EQ (bank.getCurrent()->generation, 7u);
    // The published kit is a default one without a name, and getKitName follows the current kit.
    EXPECT_TRUE (bank.getKitName().isEmpty());
    bank.pruneRetired(); // 7 handed over while no block runs
    EXPECT_EQ (bank.keptGenerations(), 1u);
    // The last kit holding this sound was generation 6, so its release frees the sound too.
    EXPECT_TRUE (oldSound.expired());
}

TEST_F (SoundBankPacks, VoicesOfOlderGenerationsKeepTheirKitsWhilePlaying)
{
    std::vector<const LoadedKit*> generations;
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE (bank.loadPackKit (pack, {}, kickSnare, {}, {}, {}, {}));
        generations.push_back (bank.getCurrent());
    }
    auto& audio = bank.audioUse();
    audio.beginBlock();
    // The block plays generation 5 while a voice still sounds from generation 2, so the lower
    // bound is 2 and the kits 2, 3, 4 and 5 must stay.
    audio.endBlock (generations[4], generations[1]->generation);
    // A block has to be running here. Between blocks pruning ignores the last report and would
    // leave the current kit alone.
    audio.beginBlock();
    bank.pruneRetired();
    EXPECT_EQ (bank.keptGenerations(), 4u); // 2 (a voice's) up to the current 5
    audio.endBlock (generations[4], 0);
}

// Memory must not pile up when the host does not ask for audio. With no block running, pruning
// goes down to the current kit, whatever the last report said.
TEST_F (SoundBankPacks, WithoutAudioBlocksOldGenerationsGoAtOnce)
{
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE (bank.loadPackKit (pack, {}, kickSnare, {}, {}, {}, {}));
    // Watches the kick of generation 6. It can expire later only if the kits loaded afterwards
    // decoded the sound anew and do not share this one.
    std::weak_ptr<SampleData> sound = bank.getCurrent()->samples[0];
    bank.pruneRetired(); // the host has never called for a block
    EXPECT_EQ (bank.keptGenerations(), 1u);

    // A host that played and then stopped: the last report named an older kit.
    auto& audio = bank.audioUse();
    audio.beginBlock();
    // Leaves generation 6 as the last report. A prune that trusted it would keep 6 and everything
    // newer while the loop publishes 7 to 10.
    audio.endBlock (bank.getCurrent(), 0);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE (bank.loadPackKit (pack, {}, kickSnare, {}, {}, {}, {}));
        bank.pruneRetired();
        EXPECT_EQ (bank.keptGenerations(), 1u);
    }
    EXPECT_TRUE (sound.expired());
    // A block that starts now learns that older voices must stop.
    EXPECT_EQ (audio.beginBlock(), bank.getCurrent()->generation);
    // Ends the block opened by the check above, so that begin and end stay paired.
    audio.endBlock (bank.getCurrent(), 0);
}

// A folder kit finds its sounds by file name, one stem per role. Files that are broken or too long
// leave their lane empty, and the load fails when no lane gets a sound.
TEST (SoundBank, FolderKitsTakeRoleNamedFiles)
{
    TempDataRoot temp;
    // The folder name has a dot in it: the kit name and id are expected to be "My Kit", without
    // the part after the dot.
    const auto folder = temp.root().getChildFile ("My Kit.dir");
    // The two kick files differ in length, 500 and 600 samples, so the sample count tells which
    // one was chosen.
    writeWav (folder.getChildFile ("kick.flac"), 1, 500, 44100.0);
    writeWav (folder.getChildFile ("kick.wav"), 2, 600, 44100.0);
    writeWav (folder.getChildFile ("hat_closed.aiff"), 1, 700, 44100.0);
    folder.getChildFile ("hat_closed.aiff").replaceWithText ("broken");
    juce::AiffAudioFormat aiff;
    const auto aiffBytes = encodeWith (aiff, quantisedNoise (1, 800, 16, 3), 44100.0, 16);
    folder.getChildFile ("hat_open.aif").replaceWithData (aiffBytes.getData(), aiffBytes.getSize());
    writeWav (folder.getChildFile ("snare.wav"), 1, 160001, 8000.0); // beyond the loose limit

    SoundBank bank;
    EXPECT_FALSE (bank.loadFolderKit (temp.root().getChildFile ("none"), { Role::kick }, {}));
    // The snare file is one sample over 20 seconds and there is no ride file, so neither lane can
    // be filled.
    EXPECT_FALSE (bank.loadFolderKit (folder, { Role::snare, Role::ride }, {}));
    ASSERT_TRUE (bank.loadFolderKit (folder, { Role::kick, Role::snare, Role::closedHat, Role::openHat }, {}));
    const auto& kit = *bank.getCurrent();
    EXPECT_EQ (kit.kitName, "My Kit");
    EXPECT_EQ (kit.kitId, "My Kit");
    ASSERT_NE (kit.samples[0], nullptr);
    EXPECT_EQ (kit.samples[0]->buffer.getNumSamples(), 600); // ".wav" before ".flac"
    EXPECT_EQ (kit.samples[0]->name, "KICK");
    EXPECT_EQ (kit.samples[1], nullptr);
    EXPECT_EQ (kit.samples[2], nullptr);
    ASSERT_NE (kit.samples[3], nullptr);
    // Sounds from a folder belong to no pack, so both ids stay empty.
    EXPECT_TRUE (kit.sampleIds[0].isEmpty());
    EXPECT_TRUE (kit.packIds[0].isEmpty());

    // A name given by the caller wins over the folder's name.
    ASSERT_TRUE (bank.loadFolderKit (folder, { Role::openHat }, "Named"));
    EXPECT_EQ (bank.getKitName(), "Named");
}

// A float file holding NaN or infinity would wedge every filter it reached: it is refused as
// unreadable, as a broken file is. sox reads each file back as the float WAV it means to be.
TEST (SoundBank, RefusesAFloatFileHoldingASampleThatIsNotANumber)
{
    TempDataRoot temp;
    struct Case { const char* name; float bad; bool wholeBlock; bool decodes; };
    // The finite case shows that a float file as such loads, so the other refusals come from the
    // sample values.
    const Case cases[] = {
        { "finite", 0.25f, false, true },
        { "one NaN", std::numeric_limits<float>::quiet_NaN(), false, false },
        { "one +Inf", std::numeric_limits<float>::infinity(), false, false },
        { "one -Inf", -std::numeric_limits<float>::infinity(), false, false },
        { "all NaN", std::numeric_limits<float>::quiet_NaN(), true, false },
    };
    SoundBank bank;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto audio = quantisedNoise (2, 2000, 16, 3);
        // A single bad value goes into the second channel at sample 1234, where a check of the
        // first channel or of the opening samples would miss it.
        if (c.wholeBlock)
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (audio.getWritePointer (ch), c.bad, 2000);
        else
            audio.setSample (1, 1234, c.bad);
        // At 32 bits the WAV writer stores floats; integer samples could not carry NaN or
        // infinity.
        const auto bytes = wavBytes (audio, 44100.0, 32);
        const auto f = temp.root().getChildFile (juce::String (c.name).replaceCharacter (' ', '_') + ".wav");
        f.replaceWithData (bytes.getData(), bytes.getSize());

        // "-e" prints the sample encoding, which proves that the bad values really reach the
        // loader as floats.
        const auto soxi = testsupport::runTool ("soxi", { "-e", f.getFullPathName() }, testsupport::ToolOutput::printedOnly);
        ASSERT_TRUE (soxi.started);
        EXPECT_EQ (soxi.output.trim(), juce::String ("Floating Point PCM"));

        EXPECT_EQ (bank.loadFile (f) != nullptr, c.decodes);
    }
}

// Downloaded kits carry one format under another's extension; the content decides.
TEST (SoundBank, ReadsASoundByItsContentWhateverItsExtension)
{
    TempDataRoot temp;
    struct Case { const char* file; const char* type; bool decodes; };
    // The last entry, with matching name and content, is the control for the three misnamed files.
    const Case cases[] = {
        { "aiff named wav.wav", "aiff", true },
        { "wav named aiff.aif", "wav", true },
        { "flac named wav.wav", "flac", true },
        { "plain.wav", "wav", true },
    };
    SoundBank bank;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto f = temp.root().getChildFile (c.file);
        ASSERT_TRUE (writeAudioAs (f, c.type));
        const auto sound = bank.loadFile (f);
        // Has to be an ASSERT, as the sound is followed right after it.
        ASSERT_EQ (sound != nullptr, c.decodes);
        // The full length and a peak above 0.5 show that real audio was decoded and not silence or
        // a fragment.
        EXPECT_EQ (sound->buffer.getNumSamples(), 8820);
        EXPECT_GT (sound->buffer.getMagnitude (0, 0, 8820), 0.5f);
    }
    // The reverse case: a proper extension does not help when the content is not audio.
    const auto text = temp.root().getChildFile ("text.wav");
    ASSERT_TRUE (text.replaceWithText ("no audio here"));
    EXPECT_EQ (bank.loadFile (text), nullptr);
}
