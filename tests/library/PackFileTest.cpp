/*
 * Feeds PackFile handmade containers, sound and damaged, and checks what it opens, decodes and
 * hands out. RawPack assembles the bytes and lets a test override single header or table fields,
 * so a case can break one rule while the rest stays valid. Control runs from open, which checks
 * the container and the sample ranges, to loadSample and chunk, which read payloads of an open
 * pack. Undecodable audio and digest mismatches therefore surface at loadSample and not at open.
 * Files are written below a temporary data root and reused from case to case.
 */
#include "library/PackFile.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dusker;
using namespace dusker::test;

namespace
{
juce::MemoryBlock testSound()
{
    // Kept in a static so the sound is generated and encoded once, on first use. Callers receive a
    // copy they may change.
    static const auto bytes = wavBytes (quantisedNoise (1, 2000, 16, 7), 44100.0);
    return bytes;
}

// A valid pack: one sound "a" filling the whole "SMPL" payload, which ends the file.
RawPack validPack (const juce::String& sampleExtra = {})
{
    RawPack p;
    const auto sound = testSound();
    p.add ("MANI", manifestJson (p.id, { sampleJson ("a", 0, (juce::int64) sound.getSize(), {}, sampleExtra) }));
    p.add ("SMPL", sound);
    return p;
}

// The header keeps RawPack's own id, so the JSON has to name "pack.test" exactly, or the pack is
// refused for its id and not for the property under test.
RawPack packWithManifest (const juce::String& json)
{
    RawPack p;
    p.add ("MANI", json);
    return p;
}

// The outer object is the first level and the arrays supply the rest: a depth of 32 gives 31
// opening brackets inside the object.
juce::String nested (int depth)
{
    return "{\"packId\":\"pack.test\",\"x\":" + juce::String::repeatedString ("[", depth - 1)
         + juce::String::repeatedString ("]", depth - 1) + "}";
}

// A manifest text of exactly `bytes` bytes, padded inside its description.
juce::String manifestOfSize (size_t bytes)
{
    // Both parts are plain ASCII, so their character counts equal their byte counts. They take 37
    // and 2 bytes, so a text of 16777216 bytes gets 16777177 blanks. The size must not be below
    // 39.
    const juce::String head = "{\"packId\":\"pack.test\",\"description\":\"", tail = "\"}";
    return head + juce::String::repeatedString (" ", (int) (bytes - (size_t) head.length() - (size_t) tail.length())) + tail;
}

RawPack packWithChunks (int count)
{
    // The valid pack already brings two chunks, so a count of 64 adds 62 empty ones and a count
    // below two changes nothing. The repeated, unknown tag is no reason for refusal.
    RawPack p = validPack();
    while ((int) p.chunks.size() < count)
        p.add ("XTRA", juce::MemoryBlock());
    return p;
}

RawPack packWithSamples (int count)
{
    // The entries hold nothing but an id. Without offset and size they describe empty ranges,
    // which fit the empty sample payload, so the number of samples is what decides the case.
    juce::StringArray samples;
    for (int i = 0; i < count; ++i)
        samples.add ("{\"id\":\"s" + juce::String (i) + "\"}");
    RawPack p;
    p.add ("MANI", manifestJson (p.id, samples));
    p.add ("SMPL", juce::MemoryBlock());
    return p;
}

// Header and manifest receive the same id, which leaves its length as the one thing that can fail.
RawPack packWithId (const juce::String& id)
{
    RawPack p;
    p.id = id;
    p.add ("MANI", manifestJson (id));
    return p;
}

// Works on its own copy and keeps the leading bytes. The size is meant to be no larger than the
// block.
juce::MemoryBlock truncated (juce::MemoryBlock bytes, size_t size)
{
    bytes.setSize (size);
    return bytes;
}

// One container and whether it must open. The bytes come from a function, so a case is built when
// its turn comes and the many megabytes of the largest ones are not all held from program start.
struct ContainerCase
{
    const char* name;
    std::function<juce::MemoryBlock()> bytes;
    bool opens;
};

// These two constants stand above the table because its cases use them. A sound range of offset 0
// and this size ends exactly at the payload end.
const juce::int64 soundSize = (juce::int64) testSound().getSize();
const juce::String mib = juce::String::repeatedString ("i", 1048576);

// Limits are tested on both sides: 1 MiB for id and name, 64 chunks, a 16 MiB manifest, 32 nesting
// levels, 65536 samples. An empty range may start at the payload end but not one byte later.
// Ranges must be checked without adding offset and size: 10 + 9223372036854775800 passes the
// largest signed 64-bit value by 3, and a row size of all ones added to an unsigned offset wraps
// to one less than that offset, which would seem to lie inside the file.
const std::vector<ContainerCase> containerCases = {
    { "valid pack", [] { return validPack().bytes(); }, true },
    { "15 bytes", [] { return truncated (validPack().bytes(), 15); }, false },
    { "wrong magic", [] { auto p = validPack(); p.magic = packformat::fourcc ("DSPL"); return p.bytes(); }, false },
    { "version 2", [] { auto p = validPack(); p.version = 2; return p.bytes(); }, false },
    { "reserved byte 1", [] { auto p = validPack(); p.reserved = 1; return p.bytes(); }, false },
    { "id length past the end", [] { auto p = validPack(); p.idLength = 100000; return p.bytes(); }, false },
    { "id of 1 MiB", [] { return packWithId (mib).bytes(); }, true },
    { "id of 1 MiB and a byte", [] { return packWithId (mib + "i").bytes(); }, false },
    { "name of 1 MiB", [] { auto p = validPack(); p.name = mib; return p.bytes(); }, true },
    { "name of 1 MiB and a byte", [] { auto p = validPack(); p.name = mib + "i"; return p.bytes(); }, false },
    { "chunk count cut off", [] { RawPack p; return truncated (p.bytes(), p.bytes().getSize() - 1); }, false },
    { "64 chunks", [] { return packWithChunks (64).bytes(); }, true },
    { "65 chunks", [] { return packWithChunks (65).bytes(); }, false },
    { "more rows counted than present", [] { auto p = validPack(); p.chunkCount = 3; return p.bytes(); }, false },
    { "row offset past the file", [] { auto p = validPack(); p.chunks[1].offset = 1u << 30; p.chunks[1].size = 0; return p.bytes(); }, false },
    { "row one byte past the file", [] { auto p = validPack(); p.chunks[1].size = (juce::uint64) soundSize + 1; return p.bytes(); }, false },
    { "row size wrapping around", [] { auto p = validPack(); p.chunks[1].size = ~(juce::uint64) 0; return p.bytes(); }, false },
    { "no manifest", [] { RawPack p; p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "manifest of 16 MiB", [] { return packWithManifest (manifestOfSize (16777216)).bytes(); }, true },
    { "manifest of 16 MiB and a byte", [] { return packWithManifest (manifestOfSize (16777217)).bytes(); }, false },
    { "manifest nested 32 deep", [] { return packWithManifest (nested (32)).bytes(); }, true },
    { "manifest nested 33 deep", [] { return packWithManifest (nested (33)).bytes(); }, false },
    { "brackets in strings do not count",
      [] { return packWithManifest ("{\"packId\":\"pack.test\",\"d\":\"\\\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"}").bytes(); }, true },
    { "manifest that is not JSON", [] { return packWithManifest ("{\"packId\":").bytes(); }, false },
    { "manifest without pack id", [] { return packWithManifest ("{\"packName\":\"x\"}").bytes(); }, false },
    { "manifest id differs in case", [] { auto p = validPack(); p.id = "Pack.Test"; return p.bytes(); }, false },
    { "header id differs in case", [] { return packWithManifest (manifestJson ("PACK.TEST")).bytes(); }, false },
    { "first manifest row wins",
      [] { auto p = validPack(); p.add ("MANI", juce::String ("not json")); return p.bytes(); }, true },
    { "samples without a sample blob",
      [] { return packWithManifest (manifestJson ("pack.test", { sampleJson ("a", 0, 0) })).bytes(); }, false },
    { "neither samples nor blob", [] { return packWithManifest (manifestJson ("pack.test")).bytes(); }, true },
    { "range ending at the payload end", [] { return validPack().bytes(); }, true },
    { "range one byte past the payload",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", 1, soundSize) })); p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "offset past the payload",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", soundSize + 1, 0) })); p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "empty range at the payload end",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", soundSize, 0) })); p.add ("SMPL", testSound()); return p.bytes(); }, true },
    { "negative offset",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", -1, 1) })); p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "negative size",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", 10, -5) })); p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "range whose end overflows",
      [] { RawPack p; p.add ("MANI", manifestJson (p.id, { sampleJson ("a", 10, 9223372036854775800LL) })); p.add ("SMPL", testSound()); return p.bytes(); }, false },
    { "65536 samples", [] { return packWithSamples (65536).bytes(); }, true },
    { "65537 samples", [] { return packWithSamples (65537).bytes(); }, false },
};
} // namespace

TEST (PackFile, ChecksEveryPartOfTheContainer)
{
    TempDataRoot temp;
    for (const auto& c : containerCases)
    {
        SCOPED_TRACE (c.name);
        const auto f = temp.root().getChildFile ("case.pack");
        const auto bytes = c.bytes();
        ASSERT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));
        // A new reader for each case, so nothing from an earlier pack can stand in for a missing
        // result.
        PackFile pack;
        EXPECT_EQ (pack.open (f), c.opens);
        EXPECT_EQ (pack.isOpen(), c.opens);
        if (! c.opens)
        {
            // A refused file must leave no trace: callers that ignore the result of open see an
            // empty manifest, no chunks and no file.
            EXPECT_TRUE (pack.getManifest().packId.isEmpty());
            EXPECT_TRUE (pack.getChunks().empty());
            EXPECT_EQ (pack.getFile(), juce::File());
        }
    }
}

TEST (PackFile, FailedOpenClosesThePreviousPack)
{
    TempDataRoot temp;
    PackFile pack;
    ASSERT_TRUE (pack.open (validPack().writeTo (temp.root().getChildFile ("good.pack"))));
    EXPECT_EQ (pack.getFile(), temp.root().getChildFile ("good.pack"));
    // The earlier pack is dropped even though the new file does not exist. Keeping it would let a
    // caller load sounds from the wrong pack after a failure.
    EXPECT_FALSE (pack.open (temp.root().getChildFile ("missing.pack")));
    EXPECT_FALSE (pack.isOpen());
    // On a closed reader a sound is null and a chunk is an empty block, so neither call needs an
    // open check first.
    EXPECT_EQ (pack.loadSample ("a"), nullptr);
    EXPECT_EQ (pack.chunk (packformat::samplesChunk).getSize(), 0u);
}

TEST (PackFile, DecodesSoundsWithinLimits)
{
    // 8000 * 300 frames last exactly 300 s, the longest sound accepted. The next one has 8 frames
    // more, which is 1 ms at this rate and already too long. The third sits 1 Hz below the lowest
    // accepted rate of 8000.
    const auto eightK = wavBytes (quantisedNoise (1, 8000 * 300, 16, 1), 8000.0);
    const auto tooLong = wavBytes (quantisedNoise (1, 8000 * 300 + 8, 16, 1), 8000.0);
    const auto slow = wavBytes (quantisedNoise (1, 4000, 16, 2), 7999.0);
    const auto fourChannels = wavBytes (quantisedNoise (4, 1000, 16, 3), 44100.0);
    // The length of 40 covers the text without its terminating zero.
    const auto garbage = juce::MemoryBlock ("this is not audio at all, not even close", 40);
    const auto sound = testSound();
    juce::String upper = sha256Of (sound).toUpperCase();

    struct Case { const char* name; juce::MemoryBlock bytes; juce::String sha; bool decodes; int channels; };
    // An empty digest means no digest check. A given one is compared as lower-case text, so the
    // right digest in capitals is refused like a wrong one.
    const Case cases[] = {
        { "exactly 300 s at 8 kHz", eightK, {}, true, 1 },
        { "300.001 s", tooLong, {}, false, 0 },
        { "7999 Hz", slow, {}, false, 0 },
        { "four channels keep the first two", fourChannels, {}, true, 2 },
        { "not audio", garbage, {}, false, 0 },
        { "matching digest", sound, sha256Of (sound), true, 1 },
        { "upper-case digest", sound, upper, false, 0 },
        { "wrong digest", sound, sha256Of (garbage), false, 0 },
    };
    TempDataRoot temp;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RawPack p;
        p.add ("MANI", manifestJson (p.id, { sampleJson ("a", 0, (juce::int64) c.bytes.getSize(), c.sha) }));
        p.add ("SMPL", c.bytes);
        PackFile pack;
        // Asserted for each case, including those that do not decode: the container is intact, and
        // open does not look into the audio.
        ASSERT_TRUE (pack.open (p.writeTo (temp.root().getChildFile ("sound.pack"))));
        const auto s = pack.loadSample ("a");
        ASSERT_EQ (s != nullptr, c.decodes);
        if (s != nullptr)
        {
            EXPECT_EQ (s->buffer.getNumChannels(), c.channels);
            EXPECT_EQ (s->name, "a");
            EXPECT_TRUE (s->analysis.analysed);
        }
    }
}

TEST (PackFile, AppliesGainAndNamesSounds)
{
    TempDataRoot temp;
    const auto sound = testSound();
    RawPack p;
    // The three sounds below share this one range. Overlapping ranges are allowed, and here they
    // make the decoded results directly comparable.
    const auto size = (juce::int64) sound.getSize();
    p.add ("MANI", manifestJson (p.id, { sampleJson ("plain", 0, size), sampleJson ("loud", 0, size, {}, ",\"gainDb\":6"),
                                         "{\"id\":\"named\",\"name\":\"Deep Kick\",\"offset\":0,\"size\":" + juce::String (size) + "}" }));
    p.add ("SMPL", sound);
    p.add ("COVR", juce::String ("picture"));
    PackFile pack;
    ASSERT_TRUE (pack.open (p.writeTo (temp.root().getChildFile ("gain.pack"))));

    const auto plain = pack.loadSample ("plain"), loud = pack.loadSample ("loud"), named = pack.loadSample ("named");
    ASSERT_TRUE (plain && loud && named);
    // 6 dB is a factor of 10^(6/20) = 10^0.3, about 1.995.
    const float factor = std::pow (10.0f, 0.3f);
    // Every 97th frame is enough for the comparison: 21 positions spread over the 2000 frames.
    for (int i = 0; i < plain->buffer.getNumSamples(); i += 97)
        EXPECT_NEAR (loud->buffer.getSample (0, i), plain->buffer.getSample (0, i) * factor, 1e-6f);
    EXPECT_EQ (named->name, "Deep Kick");
    // Ids are matched with case, so "PLAIN" does not find "plain". An unknown id gives null as
    // well.
    EXPECT_EQ (pack.loadSample ("PLAIN"), nullptr);
    EXPECT_EQ (pack.loadSample ("missing"), nullptr);

    const auto cover = pack.chunk (packformat::coverChunk);
    EXPECT_EQ (cover.toString(), "picture");
    EXPECT_EQ (pack.chunk (packformat::groovesChunk).getSize(), 0u);

    // Decoded sounds are copies that outlive the reader.
    pack.open (juce::File());
    // Reading real signal after the reader let go of its file shows that the samples were not tied
    // to it. Silence would fail the 0.1 threshold.
    EXPECT_GT (plain->buffer.getMagnitude (0, plain->buffer.getNumSamples()), 0.1f);
}

TEST (PackFile, SurvivesRandomDamage)
{
    TempDataRoot temp;
    // The optional members put more parsed fields in the way of the damage, and the cover gives
    // the loop a second payload to read.
    RawPack base = validPack (",\"kind\":\"kick\",\"conf\":0.5");
    base.add ("COVR", juce::String ("cover bytes"));
    const auto original = base.bytes();
    const auto f = temp.root().getChildFile ("damaged.pack");
    // The fixed seed makes a failing round repeatable.
    juce::Random random (20261221);
    int opened = 0;

    for (int round = 0; round < 400; ++round)
    {
        // Each round starts from the intact bytes, so damage does not pile up and later rounds are
        // not hopeless from the start.
        auto bytes = original;
        auto* data = static_cast<uint8_t*> (bytes.getData());
        // One to eight edits. Two may hit the same place, and one may write the value already
        // there, so some rounds change less than they seem to.
        const int edits = 1 + random.nextInt (8);
        for (int e = 0; e < edits; ++e)
        {
            // Most damage lands in the header, table and manifest, where the checks are.
            const int span = random.nextBool() ? (int) std::min<size_t> (bytes.getSize(), 400) : (int) bytes.getSize();
            data[random.nextInt (span)] = (uint8_t) random.nextInt (256);
        }
        // About one round in eight also loses its tail. The new size runs from 0 to one byte less
        // than before, so an empty file can occur.
        if (random.nextInt (8) == 0)
            bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));
        ASSERT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));

        PackFile pack;
        if (pack.open (f))
        {
            ++opened;
            // The results are ignored on purpose: damaged sounds may or may not decode, and the
            // loop asks that trying does not crash.
            for (const auto& s : pack.getManifest().samples)
                pack.loadSample (s.id);
            pack.chunk (packformat::coverChunk);
        }
    }
    // Without this the test would pass even if each damaged file were refused at open and the
    // loading calls above never ran.
    EXPECT_GT (opened, 0);
}
