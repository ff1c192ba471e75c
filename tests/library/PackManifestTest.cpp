/*
 * Checks how pack manifests travel between structs and JSON, and how the guard in front of the
 * JSON parser limits text from outside. parseText takes the same two steps for manifest texts:
 * parseOutsideJson applies the guard and parses, then parseManifest fills the struct from the
 * result. The first tests write a full manifest and read it back, and the next ones feed
 * handwritten JSON to show what is clamped, defaulted or refused. The last ones call the guard
 * directly, since it judges raw text and knows nothing of manifests.
 */
#include "core/OutsideJson.h"
#include "library/PackManifest.h"

#include <gtest/gtest.h>

using namespace dusker;

namespace
{
bool parseText (const juce::String& json, PackManifest& m)
{
    juce::var v;
    // The order matters: parseManifest runs only after the text has passed the guard with 32
    // levels and parsed, so a false result can come from either step.
    return parseOutsideJson (json, 32, v) && parseManifest (v, m);
}

// The first sample fills all optional members and the second none, so one manifest shows both
// forms. The pack creator stays empty to show that an unset text survives as empty.
PackManifest fullManifest()
{
    PackManifest m;
    m.packId = "pack.one";
    m.packName = "One";
    m.version = "1.2";
    m.license = "CC0";
    PackSample a;
    a.id = "k1";
    a.role = "kick";
    a.name = "Big kick";
    a.offset = 0;
    // More than 32 bits can hold: cut to 32 bits, 5000000000 would come back as 705032704. The
    // second sample's offset repeats the value to cover that field too.
    a.size = 5000000000LL;
    a.sha256 = juce::String::repeatedString ("ab", 32);
    a.lengthSeconds = 0.5;
    a.sampleRate = 48000.0;
    a.kind = "kick";
    a.conf = 0.75f;
    a.loop = true;
    a.bpm = 92.5;
    a.decayMs = 210.0f;
    a.pitchHz = 55.0f;
    a.group = "low";
    a.gainDb = -3.5f;
    PackSample b;
    b.id = "s1";
    b.role = "snare";
    b.offset = 5000000000LL;
    b.size = 10;
    m.samples = { a, b };
    PackKit k;
    k.id = "kit1";
    k.name = "Kit";
    k.vibeTag = "warm";
    k.meta = "line";
    k.swatches = { "FF0000", "00FF00" };
    k.genres = { "boomBap" };
    k.creator = "me";
    k.samplesByRole.set ("kick", "k1");
    k.samplesByRole.set ("snare", "s1");
    m.kits = { k };
    return m;
}
} // namespace

TEST (PackManifest, RoundTripsEveryField)
{
    const auto m = fullManifest();
    // Goes through real text, not just the var tree, so number formatting is part of the test. The
    // last argument allows 15 decimal places.
    const auto text = juce::JSON::toString (manifestToVar (m), true, 15);
    PackManifest back;
    ASSERT_TRUE (parseText (text, back));
    EXPECT_EQ (back.packId, m.packId);
    EXPECT_EQ (back.version, "1.2");
    EXPECT_EQ (back.license, "CC0");
    EXPECT_TRUE (back.creator.isEmpty());
    ASSERT_EQ (back.samples.size(), 2u);
    const auto& a = back.samples[0];
    EXPECT_EQ (a.size, 5000000000LL);
    EXPECT_EQ (a.sha256, m.samples[0].sha256);
    EXPECT_EQ (a.sampleRate, 48000.0);
    EXPECT_EQ (a.kind, "kick");
    EXPECT_FLOAT_EQ (a.conf, 0.75f);
    EXPECT_TRUE (a.loop);
    EXPECT_EQ (a.bpm, 92.5);
    EXPECT_FLOAT_EQ (a.decayMs, 210.0f);
    EXPECT_FLOAT_EQ (a.pitchHz, 55.0f);
    EXPECT_EQ (a.group, "low");
    EXPECT_FLOAT_EQ (a.gainDb, -3.5f);
    EXPECT_EQ (back.samples[1].offset, 5000000000LL);
    ASSERT_EQ (back.kits.size(), 1u);
    const auto& k = back.kits[0];
    EXPECT_EQ (k.swatches, m.kits[0].swatches);
    EXPECT_EQ (k.genres, m.kits[0].genres);
    EXPECT_EQ (k.creator, "me");
    // Roles are looked up without regard to case, unlike sample ids, where "S1" below does not
    // find "s1".
    EXPECT_EQ (k.samplesByRole["KICK"], "k1");
    EXPECT_EQ (k.samplesByRole.getAllKeys(), m.kits[0].samplesByRole.getAllKeys());
    // The result points into the manifest's own list, so it is valid only while that list is
    // neither changed nor destroyed.
    EXPECT_EQ (back.findSample ("s1"), &back.samples[1]);
    EXPECT_EQ (back.findSample ("S1"), nullptr);
}

TEST (PackManifest, WritesOptionalMembersOnlyWhenTheyCarryInformation)
{
    auto m = fullManifest();
    // This sample has no kind. Confidence, loop and tempo count as details of a kind, so the
    // writer must drop them although they are set here.
    auto& s = m.samples[1];
    s.conf = 0.9f;
    s.loop = true;
    s.bpm = 120.0;
    const auto v = manifestToVar (m);
    const auto* plain = v["samples"][1].getDynamicObject();
    ASSERT_NE (plain, nullptr);
    for (auto* key : { "kind", "conf", "loop", "bpm", "decayMs", "pitchHz", "group", "gainDb" })
        EXPECT_FALSE (plain->hasProperty (key)) << key;
    EXPECT_FALSE (v.getDynamicObject()->hasProperty ("creator"));

    // The members are written in a fixed order, the eight basic ones first and the eight optional
    // ones after them.
    const juce::Identifier order[] = { "id", "role", "name", "offset", "size", "sha256", "lengthSeconds", "sampleRate",
                                       "kind", "conf", "loop", "bpm", "decayMs", "pitchHz", "group", "gainDb" };
    const auto& full = v["samples"][0].getDynamicObject()->getProperties();
    // Has to stop the test on a mismatch, because the loop below indexes the 16 names with this
    // count.
    ASSERT_EQ (full.size(), 16);
    for (int i = 0; i < full.size(); ++i)
        EXPECT_EQ (full.getName (i), order[i]);

    PackManifest back;
    ASSERT_TRUE (parseManifest (v, back));
    // What the writer left out reads back as the defaults, so 0.9, true and 120 are lost by
    // design.
    EXPECT_EQ (back.samples[1].conf, 0.0f);
    EXPECT_FALSE (back.samples[1].loop);
    EXPECT_EQ (back.samples[1].bpm, 0.0);
}

TEST (PackManifest, ReadsAndClamps)
{
    struct Case { const char* name; const char* sample; float gainDb; float conf; bool loop; };
    // Gain is held between -60 and 12 dB and is 0 when absent. Confidence is capped at 1 and, like
    // the loop flag, ignored without a kind. Numbers given as text are converted, so "6" becomes a
    // gain of 6.
    const Case cases[] = {
        { "gain above 12", R"({"id":"a","gainDb":20})", 12.0f, 0.0f, false },
        { "gain below -60", R"({"id":"a","gainDb":-80})", -60.0f, 0.0f, false },
        { "no gain", R"({"id":"a"})", 0.0f, 0.0f, false },
        { "conf without kind ignored", R"({"id":"a","conf":0.9,"loop":true})", 0.0f, 0.0f, false },
        { "conf above 1", R"({"id":"a","kind":"kick","conf":1.5})", 0.0f, 1.0f, false },
        { "text numbers", R"({"id":"a","kind":"kick","conf":"0.5","loop":true,"gainDb":"6"})", 6.0f, 0.5f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PackManifest m;
        ASSERT_TRUE (parseText (juce::String (R"({"packId":"p","samples":[)") + c.sample + "]}", m));
        ASSERT_EQ (m.samples.size(), 1u);
        EXPECT_FLOAT_EQ (m.samples[0].gainDb, c.gainDb);
        EXPECT_FLOAT_EQ (m.samples[0].conf, c.conf);
        EXPECT_EQ (m.samples[0].loop, c.loop);
    }
    PackManifest m;
    ASSERT_TRUE (parseText (R"({"packId":"p","samples":[{"id":"a","offset":1e300,"size":-1e300}]})", m));
    // Values beyond 64 bits settle at the nearest limit instead of overflowing in the conversion.
    // The negative size passes here because ranges are judged against the payload later, when
    // PackFile opens the pack.
    EXPECT_EQ (m.samples[0].offset, std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (m.samples[0].size, std::numeric_limits<juce::int64>::min());
}

TEST (PackManifest, RefusesBrokenManifests)
{
    struct Case { const char* name; const char* json; bool ok; };
    // A list of the wrong type counts as empty, but inside a real list one entry that is no
    // object, or has no id, refuses the whole manifest. The pack id must be present and not empty.
    const Case cases[] = {
        { "empty pack", R"({"packId":"p"})", true },
        { "samples not an array", R"({"packId":"p","samples":{"id":"a"},"kits":3})", true },
        { "root is an array", R"([{"packId":"p"}])", false },
        { "no pack id", R"({"packName":"p"})", false },
        { "empty pack id", R"({"packId":""})", false },
        { "kit without id", R"({"packId":"p","kits":[{"name":"k"}]})", false },
        { "string among samples", R"({"packId":"p","samples":["a"]})", false },
        { "sample without id", R"({"packId":"p","samples":[{"role":"kick"}]})", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PackManifest m;
        EXPECT_EQ (parseText (c.json, m), c.ok);
    }
}

TEST (PackManifest, RoleKeysDifferingInCaseKeepTheLaterValue)
{
    PackManifest m;
    ASSERT_TRUE (parseText (R"({"packId":"p","kits":[{"id":"k","samplesByRole":{"kick":"a","KICK":"b"}}]})", m));
    // The two spellings are separate members in JSON but one key in the struct, so the second
    // replaces the first.
    ASSERT_EQ (m.kits[0].samplesByRole.size(), 1);
    EXPECT_EQ (m.kits[0].samplesByRole["kick"], "b");
}

TEST (OutsideJson, RefusesDeepNestingAndOverlongIntegers)
{
    auto nested = [] (int depth) { return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth); };
    struct Case { const char* name; juce::String text; bool ok; };
    // Integers may have 18 digits, which always fit 64 bits. The limit counts digits, so
    // 1234567890123456789 is refused although it would fit. Fractions may be longer, and an
    // exponent may have six digits after its leading zeros. A minus must be followed by a digit,
    // with blanks allowed between. Brackets inside either kind of quotes do not count as nesting.
    // Unclosed text can pass, because the guard does not check grammar.
    const Case cases[] = {
        { "32 deep", nested (32), true },
        { "33 deep", nested (33), false },
        { "brackets in strings", "[\"[[[[\\\"[[[[\",'{{{{'" + juce::String::repeatedString ("[", 31) + "]", true },
        { "escaped quote keeps string open", "[\"\\\"" + juce::String::repeatedString ("[", 40) + "\"]", true },
        { "open string at the end", "[\"[[[[", true },
        { "18 digits", "[123456789012345678]", true },
        { "19 digits", "[1234567890123456789]", false },
        { "long fraction", "[1.12345678901234567890123e-12]", true },
        { "exponent JUCE reads as an int", "[1.5e-12345678901234567890]", false },
        { "exponent digits after leading zeros", "[1e000000000000000000123456]", true },
        { "seven exponent digits", "[1E+1234567]", false },
        { "integer part of a double", "[12345678901234567890.5]", false },
        { "minus before a quote", "[-\"" + juce::String::repeatedString ("[", 40) + "\"]", false },
        { "minus, blanks, digit", "[- \t7]", true },
        { "minus at the end", "[-", false },
        { "minus before a bracket", "[-[1]]", false },
        { "long digits in a string", "[\"12345678901234567890123\"]", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (isGuardedJsonText (c.text, 32), c.ok);
    }
    juce::var v;
    // Incomplete text that the guard might let through is still refused by the parsing step.
    EXPECT_FALSE (parseOutsideJson ("{\"a\":", 32, v));
    EXPECT_TRUE (parseOutsideJson ("{\"a\":[1,2]}", 32, v));
    EXPECT_EQ (v["a"].size(), 2);
}

// Different member names are counted over the whole text, however few each object holds; a name
// used again counts once.
TEST (OutsideJson, DifferentMemberNamesAreCountedOverTheWholeText)
{
    // Yields one name more than asked for: the numbered ones plus "same", which recurs in each
    // object. Two objects give k0, k1 and "same", so three names.
    const auto objectsOf = [] (int names) {
        juce::MemoryOutputStream t;
        t << "[";
        for (int i = 0; i < names; ++i)
            t << (i > 0 ? "," : "") << "{\"k" << i << "\":0,\"same\":1}";
        t << "]";
        return t.toString();
    };
    // With "same" added this is exactly the limit, which is still allowed. The next line goes one
    // over.
    EXPECT_TRUE (isGuardedJsonText (objectsOf (jsonNameLimit - 1), 32));
    EXPECT_FALSE (isGuardedJsonText (objectsOf (jsonNameLimit), 32));
    // Names inside texts are not member names.
    EXPECT_TRUE (isGuardedJsonText ("[" + juce::String::repeatedString ("\"a:b\",", 40000) + "1]", 32));
}
