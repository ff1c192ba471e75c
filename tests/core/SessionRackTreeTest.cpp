/*
 * Tests how module racks and lane dresses are stored in trees, how modules are put into and taken
 * out of a rack, and how older sessions are upgraded. The rack tests write a SoundModules, read it
 * back and compare, or read hand-made nodes with odd values. The upgrade tests remove a marker key
 * from a current session tree, which makes readAccepted treat it as older and convert it.
 * Conversion works on whole lanes, so settings may move from the dress into the rack.
 */
#include <gtest/gtest.h>
#include "SessionCompare.h"
#include "SessionTrees.h"
#include "core/LaneRack.h"
#include "core/ModuleTree.h"
#include "core/SessionIds.h"
#include "core/InsertedModules.h"
#include "core/LaneFactory.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Joins the differences into one text, so that a comparison with an empty string prints each of
// them when it fails.
std::string joined (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Reads into a default SoundModules, so a key missing from the node shows up as the default value.
SoundModules readBack (const juce::ValueTree& node)
{
    SoundModules m;
    readSoundModules (node, m);
    return m;
}
} // namespace

TEST (SessionRackTree, RackDefaultWritesTheAlwaysKeysOnly)
{
    const auto node = writeSoundModules (SoundModules());
    EXPECT_EQ ((int) node[ids::insertedMask], -1);
    // Default modules give exactly 42 properties, so a new key that is written by default must be
    // added to this sum.
    EXPECT_EQ (node.getNumProperties(), 1 + 7 + 29 + 5);
    for (const char* absent : { "insertedHi", "ageOn", "soundOn", "limitCeiling", "ageWear", "fxs" })
        EXPECT_FALSE (node.hasProperty (absent)) << absent;
    EXPECT_EQ (joined (testsupport::modulesDifferences (readBack (node), SoundModules())), "");
    // Going through XML turns the property values into text, so this second pass also checks that
    // numbers and flags are parsed back from strings.
    EXPECT_EQ (joined (testsupport::modulesDifferences (readBack (juce::ValueTree::fromXml (node.toXmlString())), SoundModules())), "");
}

TEST (SessionRackTree, MaskSeatsAndKnobRules)
{
    SoundModules m;
    // The mask is split at bit 11: 4099 has 3 in its low eleven bits, and 4099 >> 11 gives 2 for
    // insertedHi. Reading joins them again as 3 | (2 << 11).
    m.insertedMask = 4096 | 3;
    const auto written = writeSoundModules (m);
    EXPECT_EQ ((int) written[ids::insertedMask], 3);
    EXPECT_EQ ((int) written[ids::insertedHi], 2);
    EXPECT_EQ (readBack (written).insertedMask, 4099);

    struct Case
    {
        const char* name;
        Properties props;
        std::function<void (const SoundModules&)> check;
    };
    const std::array<std::uint8_t, 7> untouched { 255, 255, 255, 255, 255, 255, 255 };
    // insertedHi is held to 7 and has no effect unless insertedMask is present. In fxs each
    // character is a seat holding a hexadecimal module id or a dash. A six-character text leaves
    // the seventh seat empty, but a lower-case letter, an id of 14, a repeated id or an eighth
    // character rejects the whole text and leaves the seats as they were.
    const Case cases[] = {
        { "insertedHi 9", { { "insertedMask", 1 }, { "insertedHi", 9 } }, [] (const SoundModules& r) { EXPECT_EQ (r.insertedMask, 1 | (7 << 11)); } },
        { "insertedHi ignored without mask", { { "insertedHi", 3 } }, [] (const SoundModules& r) { EXPECT_EQ (r.insertedMask, -1); } },
        { "mask clamped", { { "insertedMask", 99999 } }, [] (const SoundModules& r) { EXPECT_EQ (r.insertedMask, 2047); } },
        { "fxs seats", { { "fxs", "70-3---" } }, [] (const SoundModules& r) {
              EXPECT_EQ (r.slots, (std::array<std::uint8_t, 7> { 7, 0, 255, 3, 255, 255, 255 })); } },
        { "fxs of six", { { "fxs", "70-3--" } }, [] (const SoundModules& r) { EXPECT_EQ (r.slots[6], 255); EXPECT_EQ (r.slots[0], 7); } },
        { "fxs lower case", { { "fxs", "70-a---" } }, [&] (const SoundModules& r) { EXPECT_EQ (r.slots, untouched); } },
        { "fxs id 14", { { "fxs", "E------" } }, [&] (const SoundModules& r) { EXPECT_EQ (r.slots, untouched); } },
        { "fxs repeat", { { "fxs", "77-----" } }, [&] (const SoundModules& r) { EXPECT_EQ (r.slots, untouched); } },
        { "fxs too long", { { "fxs", "7------1" } }, [&] (const SoundModules& r) { EXPECT_EQ (r.slots, untouched); } },
        { "knobs clamped", { { "satTone", 1.7 }, { "toneLow", -0.2 }, { "effectMode", 5 } }, [] (const SoundModules& r) {
              EXPECT_EQ (r.satTone, 1.0f); EXPECT_EQ (r.toneLow, 0.0f); EXPECT_EQ (r.effectMode, 2); } },
        { "flags as text", { { "eqOn", "0" }, { "soundOn", "true" } }, [] (const SoundModules& r) { EXPECT_FALSE (r.eqOn); EXPECT_TRUE (r.soundOn); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.check (readBack (node ("SoundModules", c.props)));
    }

    SoundModules seats;
    // Id 13 is written as D and 10 as A. 200 is no module id, so it becomes a dash just like the
    // empty 255.
    seats.slots = { 13, 255, 10, 200, 255, 255, 255 };
    EXPECT_EQ (writeSoundModules (seats)[ids::fxs].toString(), "D-A----");
}

TEST (SessionDressTree, DressRules)
{
    LaneDress dress;
    dress.reverb = 0.5f;
    const auto written = writeDress (dress);
    EXPECT_FALSE (written.hasProperty (ids::mix));
    EXPECT_FALSE (written.hasProperty (ids::sound));
    EXPECT_TRUE (written.hasProperty ("peakG1"));
    EXPECT_FALSE (written.hasProperty ("peakG2"));

    // Dress peaks are numbered from 0, so peakF2 is a third peak that does not exist and peakF[1]
    // keeps its 0.7. In a lane node the same kind of key counts from 1, where peakG1 fills
    // peakG[0].
    auto bare = node ("DRESS", { { "cutLoSlope", 0 }, { "cutHiSlope", 9 }, { "peakG0", 20 }, { "peakQ0", 5 }, { "peakF2", 0.1 },
                                 { "mix", 3 } });
    auto read = readDress (bare);
    EXPECT_EQ (read.modules.insertedMask, 0);
    EXPECT_EQ (read.eq.cutLoSlope, 1);
    EXPECT_EQ (read.eq.cutHiSlope, 3);
    EXPECT_EQ (read.eq.peakG[0], 12.0f);
    EXPECT_EQ (read.eq.peakQ[0], 5.0f);
    EXPECT_EQ (read.eq.peakF[1], 0.7f);
    EXPECT_EQ (read.mix, 1.0f);

    // A dress has no unrecorded state, so -1 is read as an empty rack.
    bare.appendChild (node ("SoundModules", { { "insertedMask", -1 } }), nullptr);
    EXPECT_EQ (readDress (bare).modules.insertedMask, 0);
    EXPECT_EQ (joined (testsupport::modulesDifferences (readDress ({}).modules, LaneDress().modules)), "");
}

TEST (SessionLaneRack, SwitchingModules)
{
    auto lane = makeLane (Role::snare);
    for (auto* knob : { &lane.modules.toneLow, &lane.modules.toneLowFreq, &lane.modules.toneHigh,
                        &lane.modules.toneHighFreq, &lane.modules.toneTrim })
        *knob = 0.5f;
    insertModule (lane, module::tone, false);
    EXPECT_EQ (lane.modules.toneTrim, 0.5f);

    // Taking glue out resets its amount to 0 but keeps the ratio, so the two knobs need different
    // starting values here.
    lane.modules.glueAmount = 0.9f;
    lane.modules.glueRatio = 0.1f;
    insertModule (lane, module::glue, false);
    EXPECT_EQ (lane.modules.glueAmount, 0.0f);
    EXPECT_EQ (lane.modules.glueRatio, 0.1f);

    auto shaped = makeLane (Role::kick);
    // The changed cutLo makes eq count as in use, so inserting chorus records both modules in the
    // mask and not chorus alone.
    shaped.eq.cutLo = 0.3f;
    insertModule (shaped, module::chorus, true);
    EXPECT_EQ (shaped.modules.insertedMask, (1 << module::eq) | (1 << module::chorus));
    EXPECT_TRUE (shaped.modules.chorusOn);

    // Taking eq out also resets its settings and frees its seat, while chorus stays where it was.
    shaped.modules.slots = { module::chorus, module::eq, 255, 255, 255, 255, 255 };
    insertModule (shaped, module::eq, false);
    EXPECT_EQ (shaped.eq.cutLo, 0.0f);
    EXPECT_EQ (shaped.modules.slots, (std::array<std::uint8_t, 7> { module::chorus, 255, 255, 255, 255, 255, 255 }));
}

TEST (SessionLaneRack, LegacyDressIsSeatedInTheRack)
{
    auto old = makeLane (Role::kick);
    old.modules.insertedMask = 1 << module::sound;
    old.modules.soundOn = true;
    old.dress.modules.insertedMask = (1 << module::tape) | (1 << module::saturation);
    old.dress.modules.tapeOn = true;
    old.dress.modules.tapeDrive = 0.8f;
    old.dress.modules.slots = { module::tape, module::saturation, 255, 255, 255, 255, 255 };
    old.dress.saturate = 0.4f;
    old.assist.modulesOn = (1 << module::sound) | 1;

    // seatLegacyDress changes the lane it is given, so each of the three cases works on its own
    // copy of old.
    auto lane = old;
    seatLegacyDress (lane);
    EXPECT_FALSE (lane.dress.isActive());
    // The dress's modules take the place of the sound module, whose bit goes from both the rack
    // mask and assist.modulesOn.
    EXPECT_EQ (lane.modules.insertedMask, (1 << module::tape) | (1 << module::saturation));
    EXPECT_TRUE (lane.modules.tapeOn);
    EXPECT_EQ (lane.modules.tapeDrive, 0.8f);
    EXPECT_EQ (lane.saturate, 0.4f);
    EXPECT_EQ (lane.assist.modulesOn, 1);

    auto silent = old;
    // With the sound module switched off, the dress is discarded and its settings are not carried
    // over; the sound bit still leaves the mask, which gives 0.
    silent.modules.soundOn = false;
    const auto rackBefore = silent.modules;
    seatLegacyDress (silent);
    EXPECT_FALSE (silent.dress.isActive());
    EXPECT_EQ (silent.modules.tapeDrive, rackBefore.tapeDrive);
    EXPECT_EQ (silent.modules.insertedMask, 0);

    auto full = old;
    // Once the sound bit is gone, seven modules still fill the seven seats, so the dress's tape
    // finds no room and stays off.
    full.modules.insertedMask = (1 << module::sound) | 0x7f; // seven modules take every seat
    seatLegacyDress (full);
    EXPECT_EQ (full.modules.insertedMask, 0x7f);
    EXPECT_FALSE (full.modules.tapeOn);
}

TEST (SessionUpgrades, SeatsOnlyMarkerDecidesTheMigration)
{
    auto lane = laneNode ("kick");
    // An insertedHi of 4 stands for bit 13 of the joined mask, since 4 << 11 is 1 << 13.
    lane.appendChild (node ("SoundModules", { { "insertedMask", 0 }, { "insertedHi", 4 }, { "soundOn", true } }), nullptr);
    auto dress = node ("DRESS", { { "reverb", 0.5 } });
    dress.appendChild (node ("SoundModules", { { "insertedMask", 1 << module::reverb }, { "reverbOn", true } }), nullptr);
    lane.appendChild (dress, nullptr);

    const auto current = readLaneOf (lane);
    EXPECT_TRUE (current.dress.isActive());

    auto older = sessionTree ({ lane });
    // Without seatsOnly the session counts as older, and its dress is moved into the rack. With
    // the key present, as in the read above, the dress stays active.
    older.removeProperty (ids::seatsOnly, nullptr);
    const auto upgraded = readAccepted (older).pattern.lanes.at (0);
    EXPECT_FALSE (upgraded.dress.isActive());
    EXPECT_EQ (upgraded.reverb, 0.5f);
    EXPECT_EQ (upgraded.modules.insertedMask, 1 << module::reverb);
}

TEST (SessionUpgrades, HitFeelOnlyForStepsOnTheGrid)
{
    auto lane = laneNode ("kick");
    const auto step = [&] (int index, std::initializer_list<double> times) {
        auto s = node ("STEP", { { "index", index } });
        for (const double t : times)
            s.appendChild (node ("NOTE", { { "t", t }, { "followsFeel", false } }), nullptr);
        lane.appendChild (s, nullptr);
    };
    // The upgrade judges a step as a whole. The hit at 0.3 keeps both hits of step 0 from
    // following the feel, while step 1 has both at 0 and is switched over. Step 2 is excluded by
    // its pinned hit.
    step (0, { 0.0, 0.3 });
    step (1, { 0.0, 0.0 });
    auto pinned = node ("STEP", { { "index", 2 } });
    pinned.appendChild (node ("NOTE", { { "followsFeel", false }, { "pinnedOffset", 0 } }), nullptr);
    lane.appendChild (pinned, nullptr);

    auto tree = sessionTree ({ lane });
    EXPECT_FALSE (readAccepted (tree).pattern.lanes[0].steps[1][0].followsFeel);

    // The same tree is read again without handFeel, so the missing key alone accounts for the
    // changed flags.
    tree.removeProperty (ids::handFeel, nullptr);
    const auto steps = readAccepted (tree).pattern.lanes[0].steps;
    EXPECT_FALSE (steps[0][0].followsFeel);
    EXPECT_FALSE (steps[0][1].followsFeel);
    EXPECT_TRUE (steps[1][0].followsFeel);
    EXPECT_TRUE (steps[1][1].followsFeel);
    EXPECT_FALSE (steps[2][0].followsFeel);
}

TEST (SessionUpgrades, MasterChoiceMarksUndressedLanesPending)
{
    const auto read = [] (std::initializer_list<juce::ValueTree> lanes) {
        auto tree = sessionTree (lanes);
        // The fifth part of the semicolon-separated text is the id that ends up in master.assist.
        tree.appendChild (node ("BUS", { { "assist", "0;0;0;0;dusty;0.500;0;-1.0000;-1.0000;-1.0000" } }), nullptr);
        return readAccepted (tree).pattern;
    };
    // The kick has no settings of its own and is marked; the ambiance lane is passed over.
    auto p = read ({ laneNode ("kick"), laneNode ("ambiance") });
    EXPECT_EQ (p.master.assist.id, "dusty");
    EXPECT_TRUE (p.lanes[0].presetPending);
    EXPECT_FALSE (p.lanes[1].presetPending);

    // One lane with its own setting, here the snare's reverb, stops the marking for the plain kick
    // as well.
    p = read ({ laneNode ("kick"), laneNode ("snare", { { "reverb", 0.2 } }) });
    EXPECT_FALSE (p.lanes[0].presetPending);
    EXPECT_FALSE (p.lanes[1].presetPending);

    p = read ({ laneNode ("ambiance") });
    EXPECT_FALSE (p.lanes[0].presetPending);

    // Without a BUS node there is no master choice, so nothing is marked.
    EXPECT_FALSE (readAccepted (sessionTree ({ laneNode ("kick") })).pattern.lanes[0].presetPending);
}
