// The sound browser's shared rules: diagonal clip, chip rows, info rows, dates, explore lists,
// page states and the size animation.
#include <gtest/gtest.h>

#include "TempDataRoot.h"
#include "ui/browsers/ExploreLists.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/browsers/KitInfoRows.h"
#include "ui/browsers/SoundBrowserGeometry.h"
#include "ui/browsers/SoundBrowserPageState.h"
#include "ui/toolkit/Fonts.h"

using namespace dusker;
using namespace dusker::soundbrowser;
using Kit = SoundBrowserModel::Kit;
using Sound = SoundBrowserModel::Sound;

namespace
{
// Writes the points in order to one decimal, so a whole polygon compares as one string and a
// repeated or reordered corner shows up as a difference.
juce::String text (const Polygon& p)
{
    juce::StringArray parts;
    for (auto pt : p)
        parts.add ("(" + juce::String (pt.x, 1) + "," + juce::String (pt.y, 1) + ")");
    return parts.joinIntoString (" ");
}

// The pack id is the lower-cased name, which is what ties sounds to the kit in the count tests.
// Names differing only in case, such as "KIT A" and "kit a", therefore share a pack id.
Kit namedKit (const juce::String& name, const juce::String& date = {})
{
    Kit k;
    k.name = name;
    k.packId = name.toLowerCase();
    k.releaseDate = date;
    return k;
}

// A list holds indices into the kits, not kits. They are not range checked here, so every index
// must be below kits.size().
juce::String names (const Kits& kits, const KitList& list)
{
    juce::StringArray out;
    for (int i : list)
        out.add (kits[(size_t) i].name);
    return out.joinIntoString (",");
}

// Gives the identity list 0, 1, 2 and so on, so the input order of a sort is the order in which
// the kits were written down.
KitList all (const Kits& kits)
{
    KitList list;
    for (int i = 0; i < (int) kits.size(); ++i)
        list.push_back (i);
    return list;
}

Sound soundOf (const juce::String& pack, int kind)
{
    Sound s;
    s.packId = pack;
    s.kind = kind;
    return s;
}

// Returns the first row with the label. The marker for a missing row keeps "no such row" apart
// from a row whose value is empty.
juce::String valueOf (const std::vector<InfoRow>& rows, const juce::String& label)
{
    for (const auto& r : rows)
        if (r.label == label)
            return r.value;
    return "<absent>";
}

// The status is expected as the last row, and the rows must not be empty. The result refers into
// the vector passed in, so a caller handing over a temporary has to copy it within the same
// expression.
const InfoRow& statusOf (const std::vector<InfoRow>& rows) { return rows.back(); }

// Expected texts with separators outside ASCII are spelled as UTF-8 bytes, so they must be read as
// UTF-8 before they are compared.
juce::String u8 (const char* s) { return juce::String::fromUTF8 (s); }
} // namespace

TEST (SoundBrowserGeometry, clipsTheSquareAlongTheDiagonal)
{
    // The dividing line here is y = x, through the corners (0,0) and (10,10). Passing true keeps
    // the side where y is at most x, and false keeps the other side.
    const Polygon square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    EXPECT_EQ (text (clipPolygonToDiagonal (square, 0.0f, true)), "(0.0,0.0) (10.0,0.0) (10.0,10.0)");
    // Both corners on the line come back twice here. The repeats are part of the expected result;
    // they add edges of no length and leave the area alone.
    EXPECT_EQ (text (clipPolygonToDiagonal (square, 0.0f, false)),
               "(0.0,0.0) (0.0,0.0) (10.0,10.0) (10.0,10.0) (0.0,10.0)");
    EXPECT_TRUE (clipPolygonToDiagonal ({}, 0.0f, true).empty());

    // Each point has y greater than x (20 over 0, 30 over 5, 40 over 1), so nothing crosses the
    // line: one side returns the polygon unchanged, the other returns nothing.
    const Polygon above { { 0, 20 }, { 5, 30 }, { 1, 40 } };
    EXPECT_EQ (text (clipPolygonToDiagonal (above, 0.0f, false)), text (above));
    EXPECT_TRUE (clipPolygonToDiagonal (above, 0.0f, true).empty());
}

TEST (SoundBrowserGeometry, placesChipsInRowsOfSeven)
{
    ChipCells cells;
    std::vector<int> sounds;
    for (int i = 0; i < 15; ++i)
        sounds.push_back (100 + i);
    // Passed by reference: it is the top of the first row going in and the top of whatever follows
    // the chips coming out.
    int y = 10;
    placeSoundChips (cells, sounds, 1, 117, y);
    ASSERT_EQ (cells.bounds.size(), 15u);
    // Columns start at 222 and step by 121, the width of 117 plus a gap of 4, so the seventh chip
    // is at 222 + 6 * 121 = 948. Rows step by 38, the height of 34 plus 4, so the eighth chip
    // wraps to y = 48.
    EXPECT_EQ (cells.bounds[0], juce::Rectangle<int> (222, 10, 117, 34));
    EXPECT_EQ (cells.bounds[6].getX(), 948);
    EXPECT_EQ (cells.bounds[7], juce::Rectangle<int> (222, 48, 117, 34));
    EXPECT_EQ (cells.bounds[14].getY(), 86);
    EXPECT_EQ (cells.sounds[14], 114);
    // Each chip also records the kit index given to the call, so chips of several kits can share
    // one set of cells.
    EXPECT_EQ (cells.showsKit[3], 1);
    // Fifteen chips fill three rows, the last with a single chip: 10 + 3 * 38 = 124.
    EXPECT_EQ (y, 124);

    // A kit without sounds takes no height. The count staying at 15 shows that a call adds to the
    // cells and does not clear them.
    int y2 = 10;
    placeSoundChips (cells, {}, 0, 117, y2);
    EXPECT_EQ (y2, 10);
    EXPECT_EQ (cells.bounds.size(), 15u);
}

TEST (SoundBrowserGeometry, repaintsOnlyTheChipsOfOneSound)
{
    ChipCells cells;
    int y = 0;
    placeSoundChips (cells, { 0, 1, 0, 7 }, 0, 117, y); // 7 is past the sound list
    const juce::StringArray keys { "a", "b" };
    // Cells are matched through the key of their sound, so "a" (sound 0) finds the first and third
    // chips. Sound 7 has no key and must be skipped, not looked up.
    const auto areas = soundChipAreas (cells, keys, "a", 100, 30);
    ASSERT_EQ (areas.size(), 2u);
    // The chip at (222, 0, 117, 34) grows by 2 on each side to (220, -2, 121, 38), then moves down
    // by 100 and up by 30, which puts its top at 68.
    EXPECT_EQ (areas[0], juce::Rectangle<int> (220, 68, 121, 38));
    EXPECT_EQ (areas[1].getX(), 222 + 2 * 121 - 2);
    EXPECT_TRUE (soundChipAreas (cells, keys, "zzz", 100, 30).empty());
    // An empty key means no sound, so nothing is repainted.
    EXPECT_TRUE (soundChipAreas (cells, keys, "", 100, 30).empty());
}

TEST (SoundBrowserGeometry, laysOutWrappedText)
{
    // Fonts and text layout need JUCE's GUI side running. Declared first, it is torn down after
    // the layout and fonts below it.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::TextLayout layout;
    // Empty text has a height of exactly 0, even with no width to wrap in, so a missing text
    // leaves no gap.
    EXPECT_EQ (layoutTextBlock ({}, fonts::untracked (12.0f, 600), juce::Colours::black, 0.0f, layout), 0.0f);
    const auto font = fonts::untracked (12.0f, 600);
    const float one = layoutTextBlock ("short", font, juce::Colours::black, 278.0f, layout);
    const float many = layoutTextBlock (juce::String::repeatedString ("many words wrap ", 20), font,
                                        juce::Colours::black, 278.0f, layout);
    EXPECT_GT (one, 0.0f);
    // Heights depend on the font in use, so only their ratio is tested: 320 characters at a width
    // of 278 must wrap to more than three times the single line.
    EXPECT_GT (many, one * 3.0f);
}

TEST (KitInfoRows, catalogueKitRows)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Kit k = namedKit ("Dusty Kicks");
    // Equal to the kit name apart from case, so the row naming the pack would repeat the title and
    // is left out.
    k.packName = "DUSTY kicks";
    k.publisher = "Quorrel";
    k.released = "2024-03-05";
    // The two flags say whether the kit is on the device and whether it is on the lanes.
    auto rows = kitInfoRows (k, {}, false, false);
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE (rows.size(), 4u);
    EXPECT_EQ (rows[0].label, "MADE BY");
    EXPECT_EQ (rows[0].value, "NOT LISTED");
    // An unknown maker still gets a row, marked by its tone, whereas an unknown size drops its row
    // altogether.
    EXPECT_EQ (rows[0].tone, InfoRow::missing);
    EXPECT_EQ (rows[1].label, "PUBLISHED BY");
    EXPECT_EQ (rows[1].value, "QUORREL");
    EXPECT_EQ (valueOf (rows, "IN THE PACK"), "<absent>");
    EXPECT_EQ (valueOf (rows, "VERSION"), "1.0");
    EXPECT_EQ (valueOf (rows, "RELEASED"), "5 MAR 2024");
    EXPECT_EQ (valueOf (rows, "SOUNDS"), "0");
    EXPECT_EQ (valueOf (rows, "SIZE"), "<absent>");
    EXPECT_EQ (statusOf (rows).value, "NOT DOWNLOADED");
    // A progress of -1 means the row has no bar; 0 would be an empty bar.
    for (const auto& r : rows)
        EXPECT_EQ (r.progress, -1.0f) << r.label;

    k.packName = "Vol 2";
    k.updateReady = true;
    // The version is tidied for display: "v1" loses its letter and gains a minor part, giving
    // "1.0", the same text as for a kit with no version set.
    k.version = "v1";
    k.creator = "Hazel";
    // 5 * 1024 * 1024 bytes print as "5.0 MB". The words "TO DOWNLOAD" follow only while the kit
    // is not on the device.
    k.bytes = 5 * 1024 * 1024;
    rows = kitInfoRows (k, {}, false, false);
    EXPECT_EQ (valueOf (rows, "MADE BY"), "HAZEL");
    EXPECT_EQ (valueOf (rows, "IN THE PACK"), "VOL 2");
    EXPECT_EQ (valueOf (rows, "VERSION"), "1.0") << "no library version: one version, plain";
    EXPECT_EQ (valueOf (rows, "SIZE"), "5.0 MB TO DOWNLOAD");
    // With the update flag already set, knowing the library's version is what brings the second
    // number into the row.
    k.latestVersion = "1.2";
    rows = kitInfoRows (k, {}, true, false);
    EXPECT_EQ (valueOf (rows, "VERSION"), u8 ("1.0 \xc2\xb7 1.2 IN THE LIBRARY"));
    EXPECT_EQ (valueOf (rows, "SIZE"), "5.0 MB");
}

TEST (KitInfoRows, soundCounts)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case { const char* name; std::vector<int> kinds; const char* value; };
    // The total comes first, then a count for each group. Kinds can share a group: 2 and 3 are
    // both hats, giving "2 HATS". A count of one takes the singular, while FX and PERC read the
    // same for any count. Groups have an order of their own: kind 12 comes first in its input, yet
    // the bell is printed before the FX.
    const Case cases[] = {
        { "none", {}, "0" },
        { "two hats", { 2, 3 }, "2  \xe2\x80\x94  2 HATS" },
        { "one ride", { 8 }, "1  \xe2\x80\x94  1 CYMBAL" },
        { "one kick", { 0 }, "1  \xe2\x80\x94  1 KICK" },
        { "two kicks, a snare", { 0, 1, 0 }, "3  \xe2\x80\x94  2 KICKS \xc2\xb7 1 SNARE" },
        { "fx and bells", { 12, 12, 7, 13 }, "4  \xe2\x80\x94  1 BELL \xc2\xb7 2 FX \xc2\xb7 1 AMBIANCE" },
        { "claps and perc", { 6, 6, 11, 11, 5, 5 }, "6  \xe2\x80\x94  2 PERC \xc2\xb7 2 RIMS \xc2\xb7 2 CLAPS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Kit k = namedKit ("Kit");
        // A sound of another pack sits in every case, so a count that ignored the pack id would be
        // one too high, even in the empty case.
        std::vector<Sound> sounds { soundOf ("other", 0) };
        for (int kind : c.kinds)
            sounds.push_back (soundOf (k.packId, kind));
        EXPECT_EQ (valueOf (kitInfoRows (k, sounds, true, false), "SOUNDS"), u8 (c.value));
    }
}

TEST (KitInfoRows, statusRow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // The last two flags have defaults, so only the rows that need them spell them out.
    struct Case
    {
        const char* name;
        float progress;
        bool waiting, checking;
        const char* error;
        bool onDevice, onLanes, cameWith, synced, yours;
        const char* installedAt;
        const char* value;
        int tone;
        float bar;
        bool update = false, imported = false;
    };
    // The cases fix which state wins when several hold. Waiting hides the progress of 0.7 and
    // shows an empty bar; a failure beats being on the device and on the lanes; being on the lanes
    // counts only if the kit is also on the device. The percentage is rounded, so 0.995 reads
    // 100%, but the bar keeps the exact fraction.
    const Case cases[] = {
        { "running", 0.456f, false, false, "", false, false, false, false, false, "",
          "DOWNLOADING 46% \xc2\xb7 2 KB OF 5 KB", 0, 0.456f },
        { "nearly done", 0.995f, false, false, "", false, false, false, false, false, "",
          "DOWNLOADING 100% \xc2\xb7 2 KB OF 5 KB", 0, 0.995f },
        { "waiting", 0.7f, true, false, "", false, false, false, false, false, "", "WAITING TO DOWNLOAD", 0, 0.0f },
        { "checking", 1.0f, false, true, "", false, false, false, false, false, "", "CHECKING IT", 0, 1.0f },
        { "failed on lanes", -1.0f, false, false, "no room", true, true, false, false, false, "", "DIDN'T DOWNLOAD", 2, -1.0f },
        { "came with", -1.0f, false, false, "", true, false, true, false, false, "", "ON THIS DEVICE", 0, -1.0f },
        { "downloaded on lanes", -1.0f, false, false, "", true, true, false, true, false, "2025-01-09", "ON YOUR LANES", 0, -1.0f },
        { "downloaded", -1.0f, false, false, "", true, false, false, true, false, "2025-01-09", "ON THIS DEVICE", 0, -1.0f },
        { "yours on lanes", -1.0f, false, false, "", true, true, false, false, true, "", "ON YOUR LANES", 0, -1.0f },
        { "yours", -1.0f, false, false, "", true, false, false, false, true, "", "YOURS", 0, -1.0f },
        { "update ready", -1.0f, false, false, "", true, false, false, true, false, "", "UPDATE READY", 0, -1.0f, true },
        { "added by you", -1.0f, false, false, "", true, false, false, false, false, "", "ADDED BY YOU", 0, -1.0f, false, true },
        { "on device", -1.0f, false, false, "", true, false, false, false, false, "", "ON THIS DEVICE", 0, -1.0f },
        { "lanes but not here", -1.0f, false, false, "", false, true, false, false, false, "", "NOT DOWNLOADED", 0, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Kit k = namedKit ("Kit");
        k.progress = c.progress;
        k.waiting = c.waiting;
        k.checking = c.checking;
        k.installError = c.error;
        k.cameWithApp = c.cameWith;
        k.isSynced = c.synced;
        k.isUser = c.yours;
        // Two cases carry an install date, and their expected texts show that the status does not
        // print it.
        k.installedAt = c.installedAt;
        k.updateReady = c.update;
        k.isImportedPack = c.imported;
        // Gives "2 KB OF 5 KB" in the two running cases. The sizes are set in every case, so the
        // others also show that the status leaves them out.
        k.bytes = 5 * 1024;
        k.bytesDone = 2 * 1024;
        // Taken by value on purpose: the rows are a temporary that is gone after this statement,
        // and a reference into them would dangle.
        const auto status = statusOf (kitInfoRows (k, {}, c.onDevice, c.onLanes));
        EXPECT_EQ (status.label, "STATUS");
        EXPECT_EQ (status.value, u8 (c.value));
        EXPECT_EQ (status.tone, c.tone);
        EXPECT_FLOAT_EQ (status.progress, c.bar);
    }
}

TEST (KitInfoRows, featuredCardKeys)
{
    juce::ScopedJuceInitialiser_GUI gui;
    SoundBrowserModel model;
    // A kit whose key equals this one is the kit already on the lanes, which turns its button into
    // "IN YOUR LIBRARY".
    model.lanesKitKey = "lanes:kit";
    // Each function changes a fresh kit, so no case leaks into the next. Waiting wins over a
    // progress of 0, a running download wins over availability, and 0.456 rounds to 46%. An
    // untouched kit gets the plain "USE KIT".
    const std::pair<std::function<void (Kit&)>, const char*> cases[] = {
        { [] (Kit& k) { k.progress = 0.0f; k.waiting = true; k.availability = 3; }, "WAITING" },
        { [] (Kit& k) { k.progress = 0.456f; k.availability = 3; }, "ADDING 46%" },
        { [] (Kit& k) { k.availability = 1; }, "DOWNLOAD" },
        { [] (Kit& k) { k.key = "lanes:kit"; }, "IN YOUR LIBRARY" },
        { [] (Kit&) {}, "USE KIT" },
    };
    for (const auto& [make, label] : cases)
    {
        SCOPED_TRACE (label);
        Kit k = namedKit ("Kit");
        make (k);
        EXPECT_EQ (soundbrowser::featuredButtonLabel (model, k), label);
    }
}

TEST (KitInfoRows, yourKitAndTextBlocks)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Kit k = namedKit ("Mine");
    k.isUser = true;
    k.from = "Built on the phone";
    // Must not appear: for a user's own kit the maker is "YOU", whatever the creator field says.
    k.creator = "ignored";
    const auto rows = kitInfoRows (k, {}, true, false);
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[0].value, "YOU");
    EXPECT_EQ (rows[1].label, "FROM");
    // The origin keeps its own case, unlike maker names, which are shown in capitals.
    EXPECT_EQ (rows[1].value, "Built on the phone");

    // All three texts are unset, so each block has to measure exactly 0.
    auto blocks = kitTextBlocks (k, 278.0f);
    EXPECT_EQ (blocks.errorHeight, 0.0f);
    EXPECT_EQ (blocks.descriptionHeight, 0.0f);
    EXPECT_EQ (blocks.termsHeight, 0.0f);
    k.description = "Dusty drums recorded to tape in one long afternoon, then cut into hits by hand.";
    k.installError = "The download stopped.";
    blocks = kitTextBlocks (k, 278.0f);
    // At the same width the long description needs more lines than the short error, so comparing
    // the two avoids tying the test to font metrics.
    EXPECT_GT (blocks.descriptionHeight, blocks.errorHeight);
    EXPECT_GT (blocks.errorHeight, 0.0f);
}

TEST (KitInfoRows, libraryDates)
{
    // A timestamp is shown as the local day, and noon UTC is already 6 March in zones twelve or
    // more hours ahead. The expected day is therefore worked out in the local zone; month and year
    // are the same everywhere.
    const auto local = juce::Time::fromISO8601 ("2024-03-05T12:00:00Z");
    const auto localText = juce::String (local.getDayOfMonth()) + " MAR 2024";
    struct Case { const char* in; juce::String out; };
    // A plain date has no zone and is not shifted. Outer spaces are trimmed, the day loses its
    // leading zero, text that is no date is only put in capitals, and empty stays empty.
    const Case cases[] = {
        { "2024-03-05", "5 MAR 2024" },
        { " 2023-12-31 ", "31 DEC 2023" },
        { "2024-03-05T12:00:00Z", localText },
        { "soon", "SOON" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in);
        EXPECT_EQ (libraryDate (c.in), c.out);
    }
}

TEST (ExploreLists, orders)
{
    // Two pairs share a date, one kit has none, and two names differ only in case, so each tie
    // rule below has something to decide.
    Kits kits { namedKit ("kit 10", "2024-05-01"), namedKit ("Kit 2", "2024-05-01"), namedKit ("Old"),
                namedKit ("KIT A", "2024-11-20"), namedKit ("kit a", "2024-11-20") };
    // Numbers in names compare by value, so 2 comes before 10, and case is ignored. "KIT A" and
    // "kit a" then tie and keep the order they came in.
    EXPECT_EQ (names (kits, sortAToZ (kits, all (kits))), "Kit 2,kit 10,KIT A,kit a,Old");
    // Newest date first, equal dates by name, and a kit without a date last.
    EXPECT_EQ (names (kits, sortNewest (kits, all (kits))), "KIT A,kit a,Kit 2,kit 10,Old");
    // The order number picks the sort: 1 is A to Z and 0 is newest first.
    EXPECT_EQ (names (kits, sortByListOrder (kits, all (kits), 1)), "Kit 2,kit 10,KIT A,kit a,Old");
    EXPECT_EQ (names (kits, sortByListOrder (kits, all (kits), 0)), "KIT A,kit a,Kit 2,kit 10,Old");
    EXPECT_TRUE (sortNewest (kits, {}).empty());
    EXPECT_EQ (sortAToZ (kits, { 2 }), KitList { 2 });

    // The value is a rank, not a flag: 1 comes before 2, and kits left without a rank are dropped.
    // Two kits may share a rank.
    kits[0].featured = 2;
    kits[2].featured = 1;
    kits[4].featured = 2;
    EXPECT_EQ (names (kits, featuredKits (kits, all (kits))), "Old,kit 10,kit a");

    kits[0].trendWeek = 1;
    kits[1].trendMonth = 3;
    kits[3].trendWeek = 2;
    kits[3].trendMonth = 1;
    // The flag chooses the month's ranks over the week's. Kits unranked for that period are left
    // out, and gaps are fine: the month list has only ranks 1 and 3.
    EXPECT_EQ (names (kits, rankedKits (kits, all (kits), false)), "kit 10,KIT A");
    EXPECT_EQ (names (kits, rankedKits (kits, all (kits), true)), "KIT A,Kit 2");
}

TEST (ExploreLists, explorePageSets)
{
    Kits kits { namedKit ("A"), namedKit ("B"), namedKit ("C"), namedKit ("D") };
    for (auto& k : kits)
        k.inCatalogue = true;
    // A user's own kit stays off the explore page even when it is marked as in the catalogue, so B
    // goes here and D goes on the next line.
    kits[1].isUser = true;
    kits[3].inCatalogue = false;
    kits[0].collab = true;
    kits[2].genres = { "TRAP" };
    kits[0].creator = "Hazel";
    kits[2].creator = "hazel";
    // The filters below narrow this list, and its entries remain indices into the full set of
    // kits: A is 0 and C is 2.
    const auto candidates = exploreKits (kits);
    EXPECT_EQ (names (kits, candidates), "A,C");
    EXPECT_EQ (names (kits, collabKits (kits, candidates)), "A");
    // Genres match whatever their case, but the maker on the next line must match exactly, so
    // "hazel" is not among Hazel's kits.
    EXPECT_EQ (names (kits, genreKits (kits, candidates, "trap")), "C");
    EXPECT_EQ (names (kits, producerKits (kits, candidates, "Hazel")), "A");
}

TEST (ExploreLists, producerCards)
{
    Kits kits;
    // Kits are named by position, K0 upwards, so the index a card reports can be checked against
    // the order of the calls: zed has 0 to 2, Able 3 to 5, mid 6 to 10.
    const auto add = [&] (const char* maker, const char* date) {
        kits.push_back (namedKit ("K" + juce::String ((int) kits.size()), date));
        kits.back().creator = maker;
    };
    for (int i = 0; i < 3; ++i)
        add ("zed", "2020-01-01");
    for (int i = 0; i < 3; ++i)
        add ("Able", "2020-01-01");
    add ("mid", "2022-01-01");
    add ("mid", "2023-01-01");
    add ("mid", "2024-01-01"); // the newest of mid's: index 8
    add ("mid", "2021-01-01");
    add ("mid", "2020-01-01");
    // The newest kit of all, but with no maker. It must not produce a card.
    add ("", "2025-01-01");
    struct Case { const char* name; ProducerPage page; int order; const char* makers; };
    // By count, mid leads with 5, and the tie at 3 goes to the name, so Able passes zed although
    // zed was added first. The home page uses the same order as the producers page does with order
    // 0.
    const Case cases[] = {
        { "most kits", ProducerPage::producersPage, 0, "mid,Able,zed" },
        { "a to z", ProducerPage::producersPage, 1, "Able,mid,zed" },
        { "explore home", ProducerPage::elsewhere, 0, "mid,Able,zed" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto cards = producerCards (kits, all (kits), c.page, c.order);
        juce::StringArray makers;
        for (const auto& card : cards)
            makers.add (card.name);
        EXPECT_EQ (makers.joinIntoString (","), c.makers);
        const auto mid = std::find_if (cards.begin(), cards.end(), [] (const auto& card) { return card.name == "mid"; });
        // Stops before the iterator is read if the card is not there.
        ASSERT_NE (mid, cards.end());
        EXPECT_EQ (mid->kitCount, 5);
        // The card points at the maker's newest kit, not the first one added, which would be 6.
        EXPECT_EQ (mid->firstKit, 8);
    }
    Kits two { namedKit ("x"), namedKit ("y") };
    two[0].creator = "Hazel";
    two[1].creator = "hazel";
    // Makers are told apart by case here too, so a card's count agrees with the list that the
    // exact match gives for that maker.
    EXPECT_EQ (producerCards (two, all (two), ProducerPage::elsewhere, 0).size(), 2u);
}

TEST (SoundBrowserPageState, vocabulary)
{
    // Tags are matched with their case; the lower-case word falls through to no tag.
    EXPECT_EQ (exploreTagOf ("TRENDING"), trendingTag);
    EXPECT_EQ (exploreTagOf ("trending"), noTag);
    EXPECT_EQ (exploreTagOf ("PRODUCERS"), producersTag);
    // Some stored genres have a label of their own; the rest are just put in capitals, and an
    // empty genre stays empty.
    EXPECT_EQ (SoundBrowserModel::genreLabel ("Dusker"), "BOOM BAP");
    EXPECT_EQ (SoundBrowserModel::genreLabel ("LOFI"), "LO-FI");
    EXPECT_EQ (SoundBrowserModel::genreLabel ("trap"), "TRAP");
    EXPECT_EQ (SoundBrowserModel::genreLabel (""), "");
    // A group number off either end gives an empty word instead of reading outside the table.
    EXPECT_EQ (SoundBrowserModel::groupWord (12), "");
    EXPECT_EQ (SoundBrowserModel::groupWord (-1), "");
    EXPECT_EQ (SoundBrowserModel::groupTitle (6), "PERCS");
    EXPECT_EQ (SoundBrowserModel::groupTitle (9), "BELLS");
    // A blank search matches everything. Otherwise every word must occur somewhere in the text, in
    // any order and any case: "snare x" fails on the x, while "kick dusty" finds both of its
    // words.
    EXPECT_TRUE (SoundBrowserModel::matchesSearch ("anything", "  "));
    EXPECT_FALSE (SoundBrowserModel::matchesSearch ("snare", "snare x"));
    EXPECT_TRUE (SoundBrowserModel::matchesSearch ("Dusty Kicks Vol 2", "kick dusty"));
}

TEST (SoundBrowserPageState, packDrops)
{
    test::TempDataRoot root;
    const auto dir = root.root();
    const auto a = dir.getChildFile ("a.pack"), b = dir.getChildFile ("b.PACK"), wav = dir.getChildFile ("c.wav");
    // A folder with a pack's extension, to show that the name alone is not enough.
    const auto folder = dir.getChildFile ("kit.pack");
    ASSERT_TRUE (a.replaceWithText ("x") && b.replaceWithText ("x") && wav.replaceWithText ("x"));
    ASSERT_TRUE (folder.createDirectory());
    struct Case { const char* name; juce::StringArray paths; bool packs; };
    // One unfit path refuses the whole drop, and so does an empty list. Every path has to be
    // absolute and name an existing file; the extension may be in capitals, as in b.PACK.
    const Case cases[] = {
        { "empty", {}, false },
        { "two packs", { a.getFullPathName(), b.getFullPathName() }, true },
        { "pack and folder", { a.getFullPathName(), folder.getFullPathName() }, false },
        { "pack and wav", { a.getFullPathName(), wav.getFullPathName() }, false },
        { "missing", { dir.getChildFile ("gone.pack").getFullPathName() }, false },
        { "relative", { "a.pack" }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (allPackFiles (c.paths), c.packs);
    }
}

TEST (SoundBrowserPageState, listTop)
{
    struct Case { const char* name; HeadState state; int top; };
    // The list starts at 15 under a bare page, at 48 under one head row, and at 88 when an explore
    // view has chips as well. A single chip makes no row, so a count of 1 stays at 48. An open kit
    // or the workbench replaces the explore head, which brings 88 back to 48.
    const Case cases[] = {
        { "library shelf, nothing open", { false, false, false, false, 0, 0, 0 }, 48 },
        { "starred shelf", { false, false, false, false, 1, 0, 0 }, 15 },
        { "starred shelf with genre chips", { false, false, false, false, 1, 0, 3 }, 48 },
        { "explore home", { false, false, false, false, 4, 0, 0 }, 15 },
        { "explore view with chips", { false, false, false, false, 4, 2, 3 }, 88 },
        { "explore view without chips", { false, false, false, false, 4, 2, 1 }, 48 },
        { "searching", { true, false, false, false, 1, 0, 0 }, 48 },
        { "kit open", { false, true, false, false, 4, 2, 3 }, 48 },
        { "open collection", { false, false, true, false, 2, 0, 0 }, 48 },
        { "workbench", { false, false, false, true, 4, 2, 3 }, 48 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (listTop (c.state), c.top);
    }
}

TEST (SoundBrowserPageState, sizeAnimationExtents)
{
    struct Case { float open, compact, wide; int extent; };
    // Closed is 140, open 278 and wide 564. Compact holds the strip at 140 even when wide is set,
    // and wide does nothing while closed. Values in between are mixed: 140 + 0.5 * (278 - 140) =
    // 209.
    const Case cases[] = { { 1, 0, 0, 278 }, { 1, 0, 1, 564 }, { 1, 1, 0, 140 }, { 1, 1, 1, 140 },
                           { 0, 0, 1, 140 }, { 0, 1, 0, 140 }, { 0.5f, 0, 0, 209 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.open) + " " + juce::String (c.compact) + " " + juce::String (c.wide));
        SizeAnimation a;
        // Writing the values directly skips the timing, so only the mixing of the three is tested.
        a.open.value = c.open;
        a.compact.value = c.compact;
        a.wide.value = c.wide;
        EXPECT_EQ (a.extent(), c.extent);
    }
}

TEST (SoundBrowserPageState, sizeAnimationSteppedByHand)
{
    SizeAnimation a;
    // Only sets the goal. Nothing moves until step is given elapsed time.
    a.open.set (true);
    auto s = a.step (170.0f, 800, 600, true);
    EXPECT_TRUE (s.moving);
    EXPECT_FALSE (s.hidePage);
    EXPECT_GT (s.extent, 140);
    EXPECT_LT (s.extent, 278);
    // The repaint reaches 27 below the strip, so the open strip of 278 needs 305.
    EXPECT_EQ (s.repaint, juce::Rectangle<int> (0, 0, 800, s.extent + 27));
    s = a.step (170.0f, 800, 600, true);
    EXPECT_FALSE (s.moving);
    EXPECT_EQ (s.extent, 278);
    EXPECT_EQ (s.repaint.getHeight(), 305);

    // Closing: the repaint keeps covering the widest strip painted before.
    a.open.set (false);
    // The page is now only 200 high, less than the strip painted before, yet the repaint must
    // still cover the old 305 or its lower part would stay on screen.
    s = a.step (150.0f, 800, 200, false);
    EXPECT_TRUE (s.moving);
    EXPECT_FALSE (s.hidePage);
    EXPECT_EQ (s.repaint.getHeight(), 305);
    // Read before the next step, which replaces it.
    const int before = a.lastExtent;
    EXPECT_LE (before, 200) << "the strip is clamped to the page";
    s = a.step (150.0f, 800, 200, false);
    EXPECT_FALSE (s.moving);
    // The page is hidden only when the closing has run out; hiding it on the first step would cut
    // the animation short.
    EXPECT_TRUE (s.hidePage);
    EXPECT_EQ (s.extent, 140);
    // The closed strip needs 140 + 27 = 167, but what was painted one step earlier may reach
    // lower, so the larger of the two is expected.
    EXPECT_EQ (s.repaint.getHeight(), juce::jmax (before, 167));
}
