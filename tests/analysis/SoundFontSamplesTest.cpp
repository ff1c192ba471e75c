// The scoring kits' font reader takes a sample by its name from a real SoundFont file written
// here, and gives nothing for a missing name, a header past the sample data or a cut file.
#include "SoundFontSamples.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dusker;

namespace
{
void put32 (juce::MemoryOutputStream& out, uint32_t v) { out.writeInt ((int) v); }

void chunk (juce::MemoryOutputStream& out, const char* id, const juce::MemoryBlock& body)
{
    out.write (id, 4);
    put32 (out, (uint32_t) body.getSize());
    out.write (body.getData(), body.getSize());
}

juce::MemoryBlock list (const char* form, const juce::MemoryBlock& chunks)
{
    juce::MemoryOutputStream body;
    body.write (form, 4);
    body.write (chunks.getData(), chunks.getSize());
    return body.getMemoryBlock();
}

// A font of six samples: "Kick" holds the first four, "Hat" the last two (and ends past them when told).
juce::MemoryBlock font (uint32_t hatEnd)
{
    juce::MemoryOutputStream smpl, shdr, sdta, pdta, riff;
    for (int16_t v : { 16384, -16384, 8192, 0, 32767, -32768 })
        smpl.writeShort (v);
    const auto header = [&shdr] (const char* name, uint32_t start, uint32_t end, uint32_t rate) {
        char padded[20] = {};
        std::strncpy (padded, name, 19);
        shdr.write (padded, 20);
        for (uint32_t v : { start, end, start, end, rate })
            put32 (shdr, v);
        shdr.writeByte (60);
        shdr.writeByte (0);
        shdr.writeShort (0);
        shdr.writeShort (1);
    };
    header ("Kick", 0, 4, 22050);
    header ("Hat", 4, hatEnd, 44100);
    header ("EOS", 0, 0, 0);
    chunk (sdta, "smpl", smpl.getMemoryBlock());
    chunk (pdta, "shdr", shdr.getMemoryBlock());
    juce::MemoryOutputStream body;
    chunk (body, "LIST", list ("sdta", sdta.getMemoryBlock()));
    chunk (body, "LIST", list ("pdta", pdta.getMemoryBlock()));
    chunk (riff, "RIFF", list ("sfbk", body.getMemoryBlock()));
    return riff.getMemoryBlock();
}
} // namespace

TEST (SoundFontSamples, ReadsASampleByNameAndRefusesWhatIsNotThere)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("kit.sf2");
    ASSERT_TRUE (file.replaceWithData (font (6).getData(), font (6).getSize()));
    const auto kick = test::readSoundFontSample (file, "Kick");
    EXPECT_EQ (kick.rate, 22050.0);
    EXPECT_EQ (kick.samples, (std::vector<float> { 0.5f, -0.5f, 0.25f, 0.0f }));
    EXPECT_EQ (test::readSoundFontSample (file, "Hat").samples.size(), 2u);
    EXPECT_TRUE (test::readSoundFontSample (file, "Snare").samples.empty());

    ASSERT_TRUE (file.replaceWithData (font (9).getData(), font (9).getSize()));
    EXPECT_TRUE (test::readSoundFontSample (file, "Hat").samples.empty()) << "a header past the sample data";
    const auto whole = font (6);
    ASSERT_TRUE (file.replaceWithData (whole.getData(), whole.getSize() - 40));
    EXPECT_TRUE (test::readSoundFontSample (file, "Kick").samples.empty()) << "a cut file";
    EXPECT_TRUE (test::readSoundFontSample (folder.path().getChildFile ("none.sf2"), "Kick").samples.empty());
}
