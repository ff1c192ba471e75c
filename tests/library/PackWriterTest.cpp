/*
 * Checks PackWriter by building small packs in memory, writing them to a temporary folder and
 * reading them back through PackFile. The input noise is exact at the chosen bit depth, so a
 * lossless encode and decode has to return equal floats and the tests compare without a tolerance.
 * One path follows the data from addSample through the manifest and sample blob to writeTo, open
 * and loadSample. Other tests cover refused input, the order of the chunk rows, copying a pack
 * with readExisting, and replacing a file that a reader still has open. The FLAC test also needs
 * the flac command line tool.
 */
#include "library/PackFile.h"
#include "library/PackWriter.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>
#include "OutsideReader.h"

using namespace dusker;
using namespace dusker::test;

namespace
{
// Copies one encoded sound out of the sample blob. The offset counts from the start of the blob,
// not of the pack file, and no bounds are checked, so s has to come from the manifest that belongs
// to this blob.
juce::MemoryBlock slice (const juce::MemoryBlock& blob, const PackSample& s)
{
    return { static_cast<const char*> (blob.getData()) + s.offset, (size_t) s.size };
}

// The ASSERT macros return from this helper alone, so a mismatch ends the comparison at the first
// differing sample while the calling test runs on.
void expectBitIdentical (const juce::AudioBuffer<float>& expected, const juce::AudioBuffer<float>& actual)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    for (int c = 0; c < expected.getNumChannels(); ++c)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;
}

// The kit names the sample "kick1", so tests that use it add a sound with that id to the same
// writer.
PackKit kitOf (const juce::String& id)
{
    PackKit k;
    k.id = id;
    k.name = "Kit " + id;
    k.swatches = { "AABBCC" };
    k.samplesByRole.set ("kick", "kick1");
    return k;
}
} // namespace

// Each call breaks one rule while its other arguments are good: a depth of 20 bits, a buffer
// without samples, an empty id.
TEST (PackWriter, RefusesUnencodableSounds)
{
    PackWriter w ("p", "P");
    const auto audio = quantisedNoise (1, 100, 16, 1);
    EXPECT_FALSE (w.addSample ("a", "kick", "A", audio, 44100.0, 20));
    EXPECT_FALSE (w.addSample ("a", "kick", "A", juce::AudioBuffer<float> (1, 0), 44100.0, 16));
    EXPECT_FALSE (w.addSample ("", "kick", "A", audio, 44100.0, 16));
    // A refused sound must leave neither a manifest row nor bytes in the blob. A leftover of
    // either kind would put later offsets out of step with the data.
    EXPECT_TRUE (w.manifest.samples.empty());
    EXPECT_EQ (w.sampleBlob.getSize(), 0u);
}

TEST (PackWriter, WrittenPackReopensBitIdentical)
{
    TempDataRoot temp;
    PackWriter w ("pack.mine", "Mine");
    w.manifest.version = "1.0";
    w.manifest.license = "CC0";
    // 22050 samples at 44100 Hz give the 0.5 seconds expected further down.
    const auto kick = quantisedNoise (1, 22050, 16, 11);
    const auto hat = quantisedNoise (2, 9000, 24, 12);
    ASSERT_TRUE (w.addSample ("kick1", "kick", "KICK ONE", kick, 44100.0, 16));
    ASSERT_TRUE (w.addSample ("hat1", "closedHat", "", hat, 48000.0, 24));
    // The confidence of 1.7 is out of range on purpose; the manifest is expected to hold 1.0.
    ASSERT_TRUE (w.describeSample ("kick1", "kick", 1.7f, false, 0.0, 180.0f, 52.0f));
    EXPECT_FALSE (w.describeSample ("nope", "kick", 1.0f, false, 0.0, 0.0f, 0.0f));
    w.addKit (kitOf ("k1"));

    const auto& s = w.manifest.samples;
    ASSERT_EQ (s.size(), 2u);
    // The first sound starts at 0 and the second where the first one ends, so the blob has no gaps
    // or padding.
    EXPECT_EQ (s[0].offset, 0);
    EXPECT_EQ (s[1].offset, s[0].size);
    EXPECT_EQ (s[0].conf, 1.0f);
    EXPECT_DOUBLE_EQ (s[0].lengthSeconds, 0.5);
    for (const auto& sample : s)
        EXPECT_EQ (sample.sha256, sha256Of (slice (w.sampleBlob, sample)));

    // Neither "sub" nor "folder" exists yet, so writeTo has to create the parent folders itself.
    const auto target = temp.root().getChildFile ("sub/folder/mine.pack");
    ASSERT_TRUE (w.writeTo (target));
    // The pack is the single entry in its folder: a temporary file left behind by the write would
    // make this 2.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    PackFile pack;
    ASSERT_TRUE (pack.open (target));
    EXPECT_EQ (pack.getManifest().packName, "Mine");
    EXPECT_EQ (pack.getManifest().license, "CC0");
    ASSERT_EQ (pack.getManifest().kits.size(), 1u);
    EXPECT_EQ (pack.getManifest().kits[0].samplesByRole["kick"], "kick1");
    EXPECT_EQ (pack.getManifest().samples[0].kind, "kick");

    const auto kickBack = pack.loadSample ("kick1");
    const auto hatBack = pack.loadSample ("hat1");
    // Both pointers are followed below, so a failed load has to end the test here.
    ASSERT_TRUE (kickBack && hatBack);
    expectBitIdentical (kick, kickBack->buffer);
    expectBitIdentical (hat, hatBack->buffer);
    EXPECT_EQ (hatBack->sampleRate, 48000.0);
    EXPECT_EQ (kickBack->name, "KICK ONE");
    // "hat1" was added with an empty name, and loading falls back to the id.
    EXPECT_EQ (hatBack->name, "hat1");

    // The table: manifest first, then the sample blob, payloads back to back.
    const auto& rows = pack.getChunks();
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0].fourcc, packformat::manifestChunk);
    EXPECT_EQ (rows[1].fourcc, packformat::samplesChunk);
    EXPECT_EQ (rows[1].offset, rows[0].offset + rows[0].size);
    // The last payload ends exactly at the end of the file, so nothing trails the sample blob.
    EXPECT_EQ (rows[1].offset + rows[1].size, (juce::uint64) target.getSize());
}

// Shows that each payload is a complete FLAC file of its own, by cutting it out of the samples
// chunk and handing it to a decoder outside this code base.
TEST (PackWriter, FlacPayloadsPassTheFlacTester)
{
    TempDataRoot temp;
    PackWriter w ("pack.flac", "Flac");
    ASSERT_TRUE (w.addSample ("a", "kick", "A", quantisedNoise (1, 30000, 16, 21), 44100.0, 16));
    ASSERT_TRUE (w.addSample ("b", "snare", "B", quantisedNoise (2, 12345, 24, 22), 96000.0, 24));
    ASSERT_TRUE (w.writeTo (temp.root().getChildFile ("f.pack")));
    PackFile pack;
    ASSERT_TRUE (pack.open (temp.root().getChildFile ("f.pack")));
    const auto blob = pack.chunk (packformat::samplesChunk);
    for (const auto& s : pack.getManifest().samples)
    {
        SCOPED_TRACE (s.id);
        const auto f = temp.root().getChildFile (s.id + ".flac");
        const auto bytes = slice (blob, s);
        ASSERT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));
        // "-t" decodes without writing a result and "-s" keeps the tool silent on success, so the
        // exit code carries the verdict and output is printed on failure.
        const auto flac = testsupport::runTool ("flac", { "-t", "-s", f.getFullPathName() });
        // Separates a tool that could not be run from one that ran and rejected the payload.
        ASSERT_TRUE (flac.started);
        EXPECT_EQ (flac.exitCode, 0u) << flac.output;
    }
}

// Without sounds the samples chunk still gets its row, with size 0. Its offset then equals the
// file size, since no payload byte follows the manifest, and opening must accept an offset at the
// very end.
TEST (PackWriter, EmptyWriterWritesAnEmptyPack)
{
    TempDataRoot temp;
    PackWriter w ("pack.empty", "Empty");
    ASSERT_TRUE (w.writeTo (temp.root().getChildFile ("e.pack")));
    PackFile pack;
    ASSERT_TRUE (pack.open (temp.root().getChildFile ("e.pack")));
    ASSERT_EQ (pack.getChunks().size(), 2u);
    EXPECT_EQ (pack.getChunks()[1].fourcc, packformat::samplesChunk);
    EXPECT_EQ (pack.getChunks()[1].size, 0u);
    EXPECT_EQ (pack.getChunks()[1].offset, (juce::uint64) temp.root().getChildFile ("e.pack").getSize());
    EXPECT_TRUE (pack.getManifest().samples.empty());
}

// Setting the cover a second time must overwrite its entry and keep its position: the list stays
// at two entries, with the cover still ahead of the grooves.
TEST (PackWriter, SetChunkReplacesInPlace)
{
    PackWriter w ("p", "P");
    w.setChunk (packformat::coverChunk, juce::MemoryBlock ("one", 3));
    w.setChunk (packformat::groovesChunk, juce::MemoryBlock ("grooves", 7));
    w.setChunk (packformat::coverChunk, juce::MemoryBlock ("two!", 4));
    ASSERT_EQ (w.extraChunks.size(), 2u);
    EXPECT_EQ (w.extraChunks[0].first, packformat::coverChunk);
    EXPECT_EQ (w.extraChunks[0].second.toString(), "two!");
}

TEST (PackWriter, ReadExistingCarriesPackAndKnownChunks)
{
    TempDataRoot temp;
    PackWriter source ("pack.src", "Source");
    source.manifest.creator = "someone";
    ASSERT_TRUE (source.addSample ("kick1", "kick", "K", quantisedNoise (1, 4000, 16, 5), 44100.0, 16));
    source.addKit (kitOf ("k1"));
    source.setChunk (packformat::artworkChunk, juce::MemoryBlock ("art", 3));
    // A chunk type that readExisting does not know; it must be absent from the copy.
    source.setChunk (packformat::fourcc ("ZZZZ"), juce::MemoryBlock ("drop me", 7));
    source.setChunk (packformat::coverChunk, juce::MemoryBlock ("png", 3));
    source.setChunk (packformat::groovesChunk, juce::MemoryBlock ("grv", 3));
    ASSERT_TRUE (source.writeTo (temp.root().getChildFile ("src.pack")));

    PackWriter copy ("pack.src", "Source");
    // A failed read must leave the writer usable, as the same object reads the real pack next.
    EXPECT_FALSE (copy.readExisting (temp.root().getChildFile ("missing.pack")));
    ASSERT_TRUE (copy.readExisting (temp.root().getChildFile ("src.pack")));
    ASSERT_TRUE (copy.writeTo (temp.root().getChildFile ("copy.pack")));

    PackFile a, b;
    ASSERT_TRUE (a.open (temp.root().getChildFile ("src.pack")));
    ASSERT_TRUE (b.open (temp.root().getChildFile ("copy.pack")));
    // Comparing the JSON text covers every field that manifestToVar writes without naming them one
    // by one.
    EXPECT_EQ (juce::JSON::toString (manifestToVar (a.getManifest())), juce::JSON::toString (manifestToVar (b.getManifest())));
    for (auto fourcc : { packformat::samplesChunk, packformat::groovesChunk, packformat::artworkChunk, packformat::coverChunk })
        EXPECT_EQ (a.chunk (fourcc), b.chunk (fourcc));
    EXPECT_EQ (b.chunk (packformat::fourcc ("ZZZZ")).getSize(), 0u);
    // Five rows: manifest, samples and the three known extras. The extras come out as grooves,
    // artwork, cover, although the source set them as artwork, cover, grooves, so the order does
    // not follow the calls.
    ASSERT_EQ (b.getChunks().size(), 5u);
    EXPECT_EQ (b.getChunks()[2].fourcc, packformat::groovesChunk);
    EXPECT_EQ (b.getChunks()[3].fourcc, packformat::artworkChunk);
    EXPECT_EQ (b.getChunks()[4].fourcc, packformat::coverChunk);

    // Extending the copy keeps the old sound where it was.
    ASSERT_TRUE (copy.addSample ("snare1", "snare", "S", quantisedNoise (1, 3000, 16, 6), 44100.0, 16));
    // The new sound is appended after the carried blob, so its offset equals the size of the one
    // old sound.
    EXPECT_EQ (copy.manifest.samples[1].offset, copy.manifest.samples[0].size);
}

// A pack may be replaced while another object is still reading it. The reader is opened before the
// rewrite but first asked for its sound afterwards, so a write over the old bytes in place could
// show up here.
TEST (PackWriter, RewriteLeavesOpenReadersIntact)
{
    TempDataRoot temp;
    const auto target = temp.root().getChildFile ("live.pack");
    const auto first = quantisedNoise (1, 5000, 16, 31);
    PackWriter w1 ("pack.live", "Live");
    ASSERT_TRUE (w1.addSample ("a", "kick", "A", first, 44100.0, 16));
    ASSERT_TRUE (w1.writeTo (target));

    PackFile reader;
    ASSERT_TRUE (reader.open (target));
    PackWriter w2 ("pack.live", "Live");
    // The second pack differs in sample id and length, so old and new content cannot be mistaken
    // for each other.
    ASSERT_TRUE (w2.addSample ("b", "snare", "B", quantisedNoise (1, 7000, 16, 32), 44100.0, 16));
    ASSERT_TRUE (w2.writeTo (target));
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);

    const auto stillThere = reader.loadSample ("a");
    ASSERT_NE (stillThere, nullptr);
    expectBitIdentical (first, stillThere->buffer);
    PackFile fresh;
    ASSERT_TRUE (fresh.open (target));
    EXPECT_EQ (fresh.getManifest().samples[0].id, "b");

    // A target whose parent is a file cannot be written; the file stays as it was.
    EXPECT_FALSE (w2.writeTo (target.getChildFile ("inside.pack")));
    // Opens the same PackFile object a second time, which also shows that the refused write did
    // not turn the target into a folder.
    EXPECT_TRUE (fresh.open (target));
}
