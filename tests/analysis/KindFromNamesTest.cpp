/*
 * Pins down how a file's name and its folders are read as a drum kind. nameWords splits a name
 * into lower-case words, which can give candidate kinds, marks such as open or ghost, a loop flag
 * and a tempo. pickCandidate and refineKind are tested alone with hand-made input; kindFromName
 * and kindFromFileName are tested on whole names. Most tests are tables of exact readings, so a
 * new word or rule that disturbs an older name shows up as a changed row.
 */
#include "analysis/KindFromNames.h"
#include "TempDataRoot.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

TEST (KindFromNames, VocabularyHasItsRows)
{
    // Adding or removing a vocabulary row changes these counts, so they have to be updated with
    // it.
    EXPECT_EQ (nameWordRowCount(), 244);
    EXPECT_EQ (namePhraseRowCount(), 48);
}

TEST (KindFromNames, SplitsNamesIntoWords)
{
    struct Case { const char* text; juce::StringArray words; };
    // Words break at punctuation, between letters and digits, and before a capital that follows a
    // small letter. In a run of capitals the last one starts the next word if a small letter
    // follows: "ABCHat" gives "abc" and "hat". Some literals are broken in two because a hex
    // escape takes in every hex digit after it, and B and E are hex digits.
    const Case cases[] = {
        { "BD808long", { "bd", "808", "long" } },
        { "tr808Kick", { "tr", "808", "kick" } },
        { "ABCHat", { "abc", "hat" } },
        { "HHOpen", { "hh", "open" } },
        { "SnareGhost_02", { "snare", "ghost", "02" } },
        { "  90 bpm--Break!", { "90", "bpm", "break" } },
        { "TomFloor", { "tom", "floor" } },
        { "Caj\xc3\xb3nSlap", { juce::String::fromUTF8 ("caj\xc3\xb3n"), "slap" } },
        { "CAJ\xc3\x93N\xe2\x80\x94\xc3\x9c" "BER", { juce::String::fromUTF8 ("caj\xc3\xb3n"), juce::String::fromUTF8 ("\xc3\xbc" "ber") } },
        { "", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // fromUTF8 is needed because juce::String's plain char constructor is meant for ASCII
        // text.
        EXPECT_EQ (nameWords (juce::String::fromUTF8 (c.text)), c.words);
    }
}

TEST (KindFromNames, ReadsNamesAndFolders)
{
    struct Case { const char* name; juce::StringArray folders; SoundKind kind; float conf; bool loop; double bpm; bool fromFolder; };
    // The later of two strong words wins, as in "Snare Kick". A folder can tip a weak name: "Click
    // Knock" is perc at 0.35 but stick at 0.8 inside "Rimshots". A folder read alone gives at most
    // 0.6 here and sets fromFolder. "Fill" in a name turns a snare into a roll, while a "Fills"
    // folder leaves the snare and sets loop. "300 bpm" still marks a loop, but its tempo is
    // refused and stays 0.
    const Case cases[] = {
        { "BD808long", {}, SoundKind::kick808, 0.8f, false, 0, false },
        { "tr808Kick", {}, SoundKind::kick808, 1.0f, false, 0, false },
        { "SnareGhost_02", {}, SoundKind::snareGhost, 1.0f, false, 0, false },
        { "Snare Roll", {}, SoundKind::snareRoll, 1.0f, false, 0, false },
        { "Snare Fill", {}, SoundKind::snareRoll, 1.0f, false, 0, false },
        { "Kick Fill", {}, SoundKind::kick, 1.0f, true, 0, false },
        { "HHOpen", {}, SoundKind::openHat, 0.8f, false, 0, false },
        { "Closed Open Hat", {}, SoundKind::openHat, 1.0f, false, 0, false },
        { "Snare Kick", {}, SoundKind::kick, 1.0f, false, 0, false },
        { "Perc Tom", {}, SoundKind::tom, 1.0f, false, 0, false },
        { "Click Knock", {}, SoundKind::perc, 0.35f, false, 0, false },
        { "Click Knock", { "Rimshots" }, SoundKind::stick, 0.8f, false, 0, false },
        { "90 bpm Break", {}, SoundKind::loop, 0.9f, true, 90, false },
        { "300 bpm", {}, SoundKind::loop, 0.9f, true, 0, false },
        { "bpm 0120", {}, SoundKind::loop, 0.9f, true, 120, false },
        { "Zorp Blip", { "Claps" }, SoundKind::clap, 0.6f, false, 0, true },
        { "Zorp Blip", { "Perc" }, SoundKind::perc, 0.24f, false, 0, true },
        { "Kick", { "Drum Loops" }, SoundKind::kick, 1.0f, true, 0, false },
        { "Snare", { "Fills" }, SoundKind::snare, 1.0f, true, 0, false },
        { "Reverse Crash", {}, SoundKind::reverse, 1.0f, false, 0, false },
        { "Rev", {}, SoundKind::reverse, 0.8f, false, 0, false },
        { "Roll", {}, SoundKind::snareRoll, 0.0f, false, 0, false },
        { "Ghost", {}, SoundKind::unknown, 0.0f, false, 0, false },
        { "Tom Floor", {}, SoundKind::floorTom, 1.0f, false, 0, false },
        { "TomFloor", {}, SoundKind::floorTom, 1.0f, false, 0, false },
        { "Zorp", { "Hats Open" }, SoundKind::openHat, 0.6f, false, 0, true },
        { "Zorp", { "Unknown", "Kicks 95 BPM" }, SoundKind::kick, 0.6f, true, 95, true },
        { "Snare", { "Snares" }, SoundKind::snare, 1.0f, false, 0, false },
        { "Sn", { "Snares" }, SoundKind::snare, 0.8f, false, 0, false },
        { "G\xc3\x9cIRO 3", {}, SoundKind::guiro, 1.0f, false, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " in " + c.folders.joinIntoString ("/"));
        const auto r = kindFromName (juce::String::fromUTF8 (c.name), c.folders);
        EXPECT_EQ (soundKindId (r.kind), soundKindId (c.kind));
        EXPECT_NEAR (r.conf, c.conf, 1e-6f);
        EXPECT_EQ (r.loop, c.loop);
        EXPECT_EQ (r.bpm, c.bpm);
        EXPECT_EQ (r.fromFolder, c.fromFolder);
    }
}

namespace
{
// A name read alone, with the kind and confidence it must give.
struct NameCase { const char* name; SoundKind kind; float conf; };

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// keep in step. Only kind and confidence are compared; loop and bpm are not.
template <size_t N>
void expectReadings (const NameCase (&cases)[N])
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = kindFromName (c.name, {});
        EXPECT_EQ (soundKindId (r.kind), soundKindId (c.kind));
        EXPECT_NEAR (r.conf, c.conf, 1e-6f);
    }
}
} // namespace

// Word orders from downloaded kits that the words alone misread, next to names that
// already read right and must keep their reading.
TEST (KindFromNames, ReadsKitWordOrders)
{
    // "bass" alone is melodic, but next to "kick" or "drum" it means a kick in either order, and
    // next to djembe, conga or tabla it gives way to that drum. "op" opens a hat from either side.
    const NameCase cases[] = {
        { "hat op", SoundKind::openHat, 1.0f },
        { "HatOp_03", SoundKind::openHat, 1.0f },
        { "hihat op 2", SoundKind::openHat, 1.0f },
        { "HH OP", SoundKind::openHat, 1.0f },
        { "drum_bass_hard", SoundKind::kick, 1.0f },
        { "kick bass", SoundKind::kick, 1.0f },
        { "djembe bass", SoundKind::djembe, 1.0f },
        { "Conga Bass 1", SoundKind::conga, 1.0f },
        { "Tabla_Bass", SoundKind::tabla, 1.0f },
        // Unchanged readings.
        { "op hat", SoundKind::openHat, 1.0f },
        { "hat", SoundKind::closedHat, 1.0f },
        { "hat closed", SoundKind::closedHat, 1.0f },
        { "bass", SoundKind::melodic, 0.8f },
        { "sub bass", SoundKind::melodic, 0.8f },
        { "bass synth", SoundKind::melodic, 0.9f },
        { "bass drum", SoundKind::kick, 1.0f },
        { "bass kick", SoundKind::kick, 1.0f },
        { "djembe", SoundKind::djembe, 1.0f },
    };
    expectReadings (cases);
}

// Names as producers write them: other forms of open and closed, and words glued without
// separators, next to names that already read right and must keep their reading.
TEST (KindFromNames, ReadsWordFormsAndGluedWords)
{
    // A glued name counts only if all of it splits into known words: "hatopened" does, while
    // "hatch", "riders" and "kickhard" stay unknown although they begin with a drum. "hh" with
    // open or closed written out gives 0.8, but "OP_HH" gives 1.0.
    const NameCase cases[] = {
        { "hihat_opened", SoundKind::openHat, 1.0f },
        { "hihat-opened", SoundKind::openHat, 1.0f },
        { "HH_Opened_01", SoundKind::openHat, 0.8f },
        { "OpenedHat", SoundKind::openHat, 1.0f },
        { "OHat_02", SoundKind::openHat, 1.0f },
        { "ohat", SoundKind::openHat, 1.0f },
        { "ophat", SoundKind::openHat, 1.0f },
        { "OP_HH", SoundKind::openHat, 1.0f },
        { "hhopen", SoundKind::openHat, 0.8f },
        { "openhh 3", SoundKind::openHat, 0.8f },
        { "hihatopen", SoundKind::openHat, 1.0f },
        { "hatopened", SoundKind::openHat, 1.0f },
        { "closedhh", SoundKind::closedHat, 0.8f },
        { "hhclosed", SoundKind::closedHat, 0.8f },
        { "closehihat", SoundKind::closedHat, 1.0f },
        { "pedalhat", SoundKind::pedalHat, 1.0f },
        { "snaredrum", SoundKind::snare, 1.0f },
        { "ridebell_02", SoundKind::rideBell, 1.0f },
        { "crashcymbal", SoundKind::crash, 1.0f },
        // Unchanged readings.
        { "HH_Open_01", SoundKind::openHat, 0.8f },
        { "OpenHat", SoundKind::openHat, 1.0f },
        { "Kick_Hard", SoundKind::kick, 1.0f },
        { "snareRim", SoundKind::rim, 1.0f },
        { "crash_ride", SoundKind::ride, 1.0f },
        { "hat closed", SoundKind::closedHat, 1.0f },
        { "Vocal Chop", SoundKind::vox, 1.0f },
        { "Close Hat", SoundKind::closedHat, 1.0f },
        { "chop", SoundKind::unknown, 0.0f },
        { "hatch", SoundKind::unknown, 0.0f },
        { "riders", SoundKind::unknown, 0.0f },
        { "ooh", SoundKind::unknown, 0.0f },
        { "kickhard", SoundKind::unknown, 0.0f },
    };
    expectReadings (cases);
}

TEST (KindFromNames, RefinesKindsByMarks)
{
    struct Case { SoundKind kind; int marks; SoundKind result; };
    // Marks are bits and can be combined, so the order of the tests inside refineKind matters:
    // roll beats ghost, ghost beats brush, and pedal beats open. Open and closed together leave
    // the closed hat here, although the full name "Closed Open Hat" reads as open. A mark that
    // doesn't suit the kind, such as ghost on a clap, changes nothing.
    const Case cases[] = {
        { SoundKind::kick, wordmark::reverse, SoundKind::reverse },
        { SoundKind::unknown, wordmark::roll, SoundKind::snareRoll },
        { SoundKind::kick, wordmark::sub, SoundKind::kick808 },
        { SoundKind::snare, wordmark::roll | wordmark::ghost, SoundKind::snareRoll },
        { SoundKind::snare, wordmark::ghost | wordmark::brush, SoundKind::snareGhost },
        { SoundKind::snare, wordmark::brush, SoundKind::snareBrush },
        { SoundKind::closedHat, wordmark::pedal | wordmark::open, SoundKind::pedalHat },
        { SoundKind::closedHat, wordmark::open | wordmark::closed, SoundKind::closedHat },
        { SoundKind::ride, wordmark::bell, SoundKind::rideBell },
        { SoundKind::perc, wordmark::texture, SoundKind::texture },
        { SoundKind::clap, wordmark::ghost, SoundKind::clap },
    };
    for (const auto& c : cases)
        EXPECT_EQ (refineKind (c.kind, c.marks), c.result) << soundKindId (c.kind) << " " << c.marks;
}

TEST (KindFromNames, PicksLatestStrongOrHintedCandidate)
{
    WordScore s;
    // Each candidate holds kind, weight and position. At equal weak weights the later position
    // wins, unless the hint names another: "rim" brings back the stick at position 0.
    s.candidates = { { SoundKind::stick, 0.35f, 0 }, { SoundKind::perc, 0.35f, 1 } };
    EXPECT_EQ (pickCandidate (s, {}).kind, SoundKind::perc);
    EXPECT_EQ (pickCandidate (s, "rim").kind, SoundKind::stick);
    // At 0.6 the kick beats both the hint and the later position, so a hint only settles matters
    // between weak candidates.
    s.candidates.push_back ({ SoundKind::kick, 0.6f, 0 });
    EXPECT_EQ (pickCandidate (s, "rim").kind, SoundKind::kick);
    const auto none = pickCandidate ({}, {});
    EXPECT_EQ (none.kind, SoundKind::unknown);
    EXPECT_EQ (none.weight, 0.0f);
    EXPECT_EQ (none.position, -1);
}

TEST (KindFromNames, DrumWords)
{
    // A word counts even if it names no kind by itself: "Ghost" alone reads as unknown. "bpm" is
    // not a drum word, though it marks a loop.
    EXPECT_TRUE (isDrumWord ("Ghost"));
    EXPECT_TRUE (isDrumWord ("GHOST"));
    EXPECT_TRUE (isDrumWord ("temple"));
    EXPECT_TRUE (isDrumWord ("kick"));
    EXPECT_FALSE (isDrumWord ("bpm"));
    EXPECT_FALSE (isDrumWord ("zorp"));
}

TEST (KindFromNames, FilesReadTwoFoldersAndRoles)
{
    test::TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("Claps").getChildFile ("Vintage").getChildFile ("Misc");
    ASSERT_TRUE (folder.createDirectory());
    // Neither .wav is ever written; the reading comes from the path alone.
    const auto r = kindFromFileName (folder.getChildFile ("Zorp 1.wav"));
    EXPECT_EQ (r.kind, SoundKind::unknown); // "Claps" is three folders up
    // One level less than above, so "Claps" is now the second folder up and is still read.
    const auto near = kindFromFileName (temp.root().getChildFile ("Claps").getChildFile ("Vintage").getChildFile ("zorp.wav"));
    EXPECT_EQ (near.kind, SoundKind::clap);
    EXPECT_TRUE (near.fromFolder);
    // A file right under the root has no named folder above it, and the reading must cope with
    // that.
    EXPECT_EQ (kindFromFileName (juce::File ("/kick.wav")).kind, SoundKind::kick);

    // The two forms are not interchangeable: with a folder list, even an empty one, "Ride Bell" is
    // a ride, and without it an open hat.
    EXPECT_EQ (roleFromName ("Ride Bell", {}), Role::ride);
    EXPECT_EQ (roleFromName ("Ride Bell"), Role::openHat);
    EXPECT_EQ (roleFromName ("Zorp", { "Toms" }), Role::tom);
}
