// Groove banks: presets written and read back, the roles a bank keeps, and damaged banks.
#include "core/GrooveStyle.h"
#include "grooves/GrooveBank.h"
#include "grooves/GroovePresetList.h"
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;

namespace
{
// Writes groove presets to the binary bank format, reads them back, and feeds the reader banks
// that are hand-made or damaged byte by byte. The helpers build a preset with a single hit and
// work out where its first step lies, which lets the tests check the exact size and patch chosen
// bytes. Between them the tests pin the byte layout, the rounding of stored values, the two gate
// scales and the rule that a failed read leaves the caller's list as it was.
Hit hit (float t, float gate, float v)
{
    Hit h;
    h.t = t;
    h.gate = gate;
    h.v = v;
    return h;
}

GroovePreset onePreset (float gate)
{
    GroovePreset p;
    p.id = "u.one";
    // The accented letter takes two bytes in UTF-8, so the name has 10 characters but 11 bytes.
    // Code that counted characters would miss the offset of the steps by one.
    p.name = juce::String (juce::CharPointer_UTF8 ("CAF\xc3\x89 NIGHT"));
    p.genre = 4;
    p.bpm = 97.5;
    p.patterns[0][0] = { hit (0.0f, gate, 0.9f) };
    return p;
}

// Byte offset of the first step of role 0 in a bank holding only `p`.
size_t firstStepOffset (const GroovePreset& p)
{
    // The 12 bytes are the tag, the version and the preset count, four each. Every text ends in a
    // zero byte, hence each + 1, and the last 8 are the tempo as a double. For onePreset the id
    // takes 6 bytes and the name 12.
    return 12 + p.id.getNumBytesAsUTF8() + 1 + p.name.getNumBytesAsUTF8() + 1
           + grooveStyleId (p.genre).getNumBytesAsUTF8() + 1 + 8;
}

} // namespace

TEST (GrooveBank, PresetsReadBackEqual)
{
    std::vector<GroovePreset> factory;
    loadGroovePresets (factory);
    const auto bytes = writeGrooveBank (factory);
    std::vector<GroovePreset> back;
    ASSERT_TRUE (readGrooveBank (bytes.getData(), bytes.getSize(), back));
    ASSERT_EQ (back.size(), factory.size());
    for (size_t i = 0; i < factory.size(); ++i)
    {
        SCOPED_TRACE (factory[i].id.toStdString());
        EXPECT_EQ (back[i].id, factory[i].id);
        EXPECT_EQ (back[i].name, factory[i].name);
        EXPECT_EQ (back[i].genre, factory[i].genre);
        EXPECT_EQ (back[i].bpm, factory[i].bpm);
        for (int r = 0; r < roleCount; ++r)
            for (int s = 0; s < 16; ++s)
            {
                const auto& a = factory[i].patterns[r][s];
                const auto& b = back[i].patterns[r][s];
                ASSERT_EQ (a.size(), b.size());
                for (size_t k = 0; k < a.size(); ++k)
                {
                    // Time and velocity are stored in 16 bits, so a value may come back off by up
                    // to one part in 65535.
                    EXPECT_NEAR (b[k].t, a[k].t, 1.0 / 65535);
                    EXPECT_NEAR (b[k].v, a[k].v, 1.0 / 65535);
                    // A negative gate means full length and must survive exactly, while other
                    // gates are rounded to a grid of 1/4096.
                    if (a[k].gate < 0)
                        EXPECT_EQ (b[k].gate, -1.0f);
                    else
                        EXPECT_NEAR (b[k].gate, a[k].gate, 1.0 / 4096);
                    EXPECT_EQ (b[k].p, 1.0f);  // the bank keeps no chance: hits take the defaults
                    EXPECT_EQ (b[k].cond, 0);
                    EXPECT_EQ (b[k].ly, 7);
                    EXPECT_EQ (b[k].feelIndex, -1);
                }
            }
    }
    // A second write of what was read gives the same bytes.
    EXPECT_EQ (writeGrooveBank (back), bytes);
}

TEST (GrooveBank, KeepsOnlyTheKickToCowbellRoles)
{
    auto p = onePreset (-1.0f);
    p.patterns[7][5] = { hit (0.5f, -1.0f, 0.5f) };   // cowbell: kept
    p.patterns[8][5] = { hit (0.5f, -1.0f, 0.5f) };   // ride: not kept
    p.patterns[13][0] = { hit (0.0f, -1.0f, 0.5f) };  // ambiance: not kept
    const auto bytes = writeGrooveBank ({ p });
    // Eight roles of 16 steps give 128 hit counts of two bytes. The kick and cowbell hits add six
    // bytes each, for time, gate and velocity. The ride and ambiance hits add nothing.
    EXPECT_EQ (bytes.getSize(), firstStepOffset (p) + 128 * 2 + 2 * 6);
    std::vector<GroovePreset> back;
    ASSERT_TRUE (readGrooveBank (bytes.getData(), bytes.getSize(), back));
    EXPECT_EQ (back[0].patterns[7][5].size(), 1u);
    EXPECT_TRUE (back[0].patterns[8][5].empty());
    EXPECT_TRUE (back[0].patterns[13][0].empty());
    EXPECT_EQ (back[0].name, p.name);
}

TEST (GrooveBank, GatesAndUnknownGenre)
{
    struct Case { float gate; float back; };
    // 1.5 is a whole number of 4096ths and returns unchanged. 0.06 is not (245.76), so getting
    // exactly 0.06 back for 0.01 means the reader applies the lower limit itself. 40 is held at
    // 65534 / 4096, just under 16.
    for (const Case c : { Case { 1.5f, 1.5f }, Case { 0.01f, 0.06f }, Case { -1.0f, -1.0f }, Case { 40.0f, 65534.0f / 4096 } })
    {
        SCOPED_TRACE (c.gate);
        const auto bytes = writeGrooveBank ({ onePreset (c.gate) });
        std::vector<GroovePreset> back;
        ASSERT_TRUE (readGrooveBank (bytes.getData(), bytes.getSize(), back));
        EXPECT_FLOAT_EQ (back[0].patterns[0][0][0].gate, c.back);
    }
    // A genre text no family has reads as classic.
    auto p = onePreset (-1.0f);
    // The bank is written by hand because the writer takes a family number and could not produce
    // an unknown genre text. The 128 zero counts complete it, so the genre is the only odd part.
    juce::MemoryOutputStream out;
    out.write ("GBRV", 4);
    out.writeInt (2);
    out.writeInt (1);
    out.writeString ("x.id");
    out.writeString ("X");
    out.writeString ("Jazzy");
    out.writeDouble (90.0);
    for (int s = 0; s < 128; ++s)
        out.writeShort (0);
    std::vector<GroovePreset> back;
    ASSERT_TRUE (readGrooveBank (out.getData(), out.getDataSize(), back));
    EXPECT_EQ (back[0].genre, 0);
}

TEST (GrooveBank, VersionOneGates)
{
    juce::MemoryOutputStream out;
    out.write ("GBRV", 4);
    out.writeInt (1);
    out.writeInt (1);
    out.writeString ("v1");
    out.writeString ("OLD");
    out.writeString ("house");
    out.writeDouble (120.0);
    // Version 1 stores a gate as a fraction of 65535, not in 4096ths. The value 32768 means about
    // half a step here but would mean 8 steps on the version 2 scale, so the reader must choose
    // the scale by version.
    const std::uint16_t gates[] = { 65535, 65470, 1000, 32768 };
    out.writeShort (4);
    for (auto g : gates)
    {
        // Each hit is written as time, gate and velocity, in that order. The casts to short keep
        // the bit pattern, so 65535 is stored as two 0xff bytes.
        out.writeShort (0);
        out.writeShort (static_cast<short> (g));
        out.writeShort (static_cast<short> (65535));
    }
    for (int s = 1; s < 128; ++s)
        out.writeShort (0);
    std::vector<GroovePreset> back;
    ASSERT_TRUE (readGrooveBank (out.getData(), out.getDataSize(), back));
    const auto& step = back[0].patterns[0][0];
    ASSERT_EQ (step.size(), 4u);
    EXPECT_EQ (step[0].gate, -1.0f);
    EXPECT_EQ (step[1].gate, -1.0f);                     // 0.999 or more is full length
    EXPECT_FLOAT_EQ (step[2].gate, 0.06f);               // 1000 / 65535 is below the shortest gate
    EXPECT_FLOAT_EQ (step[3].gate, 32768.0f / 65535.0f);
    EXPECT_EQ (back[0].genre, 7);
}

TEST (GrooveBank, DamagedBanksReadAsFalseAndLeaveTheListAlone)
{
    const auto good = writeGrooveBank ({ onePreset (0.5f) });
    const auto* g = static_cast<const std::uint8_t*> (good.getData());
    // The gate value does not affect the offset, since the header and the texts before the steps
    // do not contain it.
    const size_t stepAt = firstStepOffset (onePreset (0.5f));

    // Works on a copy, so each case damages a fresh bank. It overwrites bytes in place without a
    // range check, so the offset plus the patch must stay inside the bank.
    auto patched = [&] (size_t at, std::vector<std::uint8_t> bytes) {
        juce::MemoryBlock b (good);
        for (size_t i = 0; i < bytes.size(); ++i)
            static_cast<std::uint8_t*> (b.getData())[at + i] = bytes[i];
        return b;
    };
    juce::MemoryOutputStream emptyId;
    emptyId.write ("GBRV", 4);
    emptyId.writeInt (2);
    emptyId.writeInt (1);
    emptyId.writeString ("");

    // The writer lets such a tempo through, so it is the reader that has to refuse it.
    auto withTempo = [] (double bpm) {
        auto p = onePreset (0.5f);
        p.bpm = bpm;
        return writeGrooveBank ({ p });
    };

    struct Case { const char* name; juce::MemoryBlock bytes; };
    // Numbers are little-endian: a1 86 01 00 is 100001, and four ff bytes are -1. Cutting at
    // stepAt + 2 + 3 leaves the hit count and half of a six-byte hit. Cutting at 14 leaves two
    // bytes of the id after the 12-byte header.
    const Case cases[] = {
        { "tempo not a number", withTempo (std::numeric_limits<double>::quiet_NaN()) },
        { "tempo infinite", withTempo (std::numeric_limits<double>::infinity()) },
        { "tempo minus infinity", withTempo (-std::numeric_limits<double>::infinity()) },
        { "wrong tag", patched (0, { 'G', 'B', 'R', 'X' }) },
        { "version 3", patched (4, { 3, 0, 0, 0 }) },
        { "version 0", patched (4, { 0, 0, 0, 0 }) },
        { "count over 100000", patched (8, { 0xa1, 0x86, 0x01, 0x00 }) },
        { "negative count", patched (8, { 0xff, 0xff, 0xff, 0xff }) },
        { "33 hits on a step", patched (stepAt, { 33, 0 }) },
        { "negative hit count", patched (stepAt, { 0xff, 0xff }) },
        { "ends inside a step", juce::MemoryBlock (g, stepAt + 2 + 3) },
        { "ends before the last step", juce::MemoryBlock (g, good.getSize() - 2) },
        { "ends inside a text", juce::MemoryBlock (g, 14) },
        { "more presets than written", patched (8, { 2, 0, 0, 0 }) },
        { "empty id", emptyId.getMemoryBlock() },
        { "nothing", juce::MemoryBlock() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The list starts with two entries, so a reader that cleared it first, or appended before
        // it had checked everything, would be noticed.
        std::vector<GroovePreset> list (2);
        list[0].id = "keep";
        EXPECT_FALSE (readGrooveBank (c.bytes.getData(), c.bytes.getSize(), list));
        ASSERT_EQ (list.size(), 2u);
        EXPECT_EQ (list[0].id, "keep");
    }
    std::vector<GroovePreset> list;
    // The same bank without damage is accepted, which shows that the patches cause the refusals
    // above.
    EXPECT_TRUE (readGrooveBank (good.getData(), good.getSize(), list));
    EXPECT_EQ (list.size(), 1u);
    EXPECT_FALSE (readGrooveBank (nullptr, 10, list));
}
