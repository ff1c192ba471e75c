/*
 * Checks the module rack of a lane: which modules count as inserted, which seat each one takes,
 * and what the lane factory sets up. Modules are numbered 0 to 13 and stored as bits of
 * insertedMask, where -1 means that no mask was recorded. insertedModules works the mask out from
 * the record and the settings, while moduleSlots places modules in seven seats. The master lane at
 * the end ties both together.
 */
#include <gtest/gtest.h>
#include "core/InsertedModules.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"
#include "core/RoleTables.h"

using namespace dusker;

namespace
{
constexpr std::uint8_t E = module::emptySeat;
using Seats = ModuleSeats;
} // namespace

TEST (ModuleSlotsTest, KeptSeatsThenInsertedModulesInFillOrder)
{
    struct Case { const char* name; std::int32_t mask; Seats kept; Seats expected; };
    // Kept seats win, then inserted modules without a seat fill the empty ones from the left in
    // the order 1, 0, 2, 3 and so on. With modules 1, 10 and 13 inserted and 10 kept in the second
    // seat, 1 takes the first seat and 13 the third. A repeated id or one above 13 frees its seat.
    // With 14 modules inserted, those after the seventh get none.
    const Case cases[] = {
        { "unrecorded mask seats 0..6, saturation first", -1, { E, E, E, E, E, E, E }, { 1, 0, 2, 3, 4, 5, 6 } },
        { "empty mask, nothing kept", 0, { E, E, E, E, E, E, E }, { E, E, E, E, E, E, E } },
        { "kept seats stay in place", (1 << 7) | (1 << 0) | (1 << 3), { 7, 0, E, 3, E, E, E }, { 7, 0, E, 3, E, E, E } },
        { "a kept seat need not be inserted", 0, { E, 12, E, E, E, E, E }, { E, 12, E, E, E, E, E } },
        { "repeated and invalid seats are emptied", (1 << 9), { 9, 9, 14, 200, E, E, E }, { 9, E, E, E, E, E, E } },
        { "unseated modules take the first empty seats", (1 << 13) | (1 << 1) | (1 << 10), { E, 10, E, E, E, E, E }, { 1, 10, 13, E, E, E, E } },
        { "more inserted than seats", 0x3fff, { E, E, E, E, E, E, E }, { 1, 0, 2, 3, 4, 5, 6 } },
        { "master rack", 1984, { 7, 8, 9, 6, 10, E, E }, { 7, 8, 9, 6, 10, E, E } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SoundModules m;
        m.insertedMask = c.mask;
        m.slots = c.kept;
        EXPECT_EQ (moduleSlots (m), c.expected);
    }
}

TEST (InsertedModulesTest, MaskFromRecordAndShapingSettings)
{
    struct Case
    {
        const char* name;
        std::int32_t mask;
        void (*setUp) (Lane&);
        std::int32_t expected;
    };
    // Without a record, the settings decide: dust or crunch stands for saturation, bit 1, and
    // reverb for bit 6. With a record, its bits are kept, and a shaping EQ is still added while
    // eqOn is set, which it is on a new lane. The boom, chorus, pitch and effects flags add bits 2
    // to 5 even to an empty record.
    const Case cases[] = {
        { "unrecorded, nothing shapes", -1, [] (Lane&) {}, 0 },
        { "unrecorded, shaping EQ", -1, [] (Lane& l) { l.eq.cutLo = 0.2f; }, 1 },
        { "EQ below the thresholds", -1, [] (Lane& l) { l.eq.cutHi = 0.005f; l.eq.peakG[1] = -0.05f; }, 0 },
        { "unrecorded, dust and reverb", -1, [] (Lane& l) { l.dust = 0.1f; l.reverb = 0.3f; }, (1 << 1) | (1 << 6) },
        { "crunch counts as saturation", -1, [] (Lane& l) { l.modules.satCrunch = 0.2f; }, 1 << 1 },
        { "recorded mask kept", (1 << 8) | (1 << 11), [] (Lane&) {}, (1 << 8) | (1 << 11) },
        { "recorded, flag off hides the EQ", 0, [] (Lane& l) { l.modules.eqOn = false; l.eq.cutLo = 0.5f; }, 0 },
        { "recorded, flag on adds the EQ", 0, [] (Lane& l) { l.eq.peakG[0] = 3.0f; }, 1 },
        { "boom, chorus, pitch and effect flags always count", 0,
          [] (Lane& l) { l.modules.boomOn = l.modules.chorusOn = l.modules.pitchOn = l.modules.effectsOn = true; },
          (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lane lane;
        lane.modules.insertedMask = c.mask;
        c.setUp (lane);
        EXPECT_EQ (insertedModules (lane), c.expected);
    }
}

TEST (RackRecords, ShapingEqAndActiveDress)
{
    struct Case { const char* name; void (*setUp) (LaneDress&); bool shaping; bool active; };
    // The EQ values lie just above the limits: 0.006 and -0.06 shape, while 0.005 and -0.05 in the
    // table before do not, so peaks are judged by size and not by sign. A mask of -1 is not zero
    // but still must not make a dress active.
    const Case cases[] = {
        { "default", [] (LaneDress&) {}, false, false },
        { "low cut", [] (LaneDress& d) { d.eq.cutLo = 0.006f; }, true, true },
        { "negative peak", [] (LaneDress& d) { d.eq.peakG[1] = -0.06f; }, true, true },
        { "inserted module", [] (LaneDress& d) { d.modules.insertedMask = 1; }, false, true },
        { "reverb", [] (LaneDress& d) { d.reverb = 0.01f; }, false, true },
        { "sound and mix do not count", [] (LaneDress& d) { d.sound = "crisp"; d.mix = 0.2f; }, false, false },
        { "negative mask does not count", [] (LaneDress& d) { d.modules.insertedMask = -1; }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneDress d;
        c.setUp (d);
        EXPECT_EQ (d.eq.isShaping(), c.shaping);
        EXPECT_EQ (d.isActive(), c.active);
    }
}

TEST (RackRecords, ModuleOnFlagMapsIdsToTheirFlags)
{
    SoundModules m;
    // Listed in id order, since the loop uses the id as index; a new module id needs its entry
    // here, or the loop reads past the end.
    bool SoundModules::*const byId[] = { &SoundModules::eqOn, &SoundModules::saturationOn, &SoundModules::boomOn,
                                         &SoundModules::chorusOn, &SoundModules::pitchOn, &SoundModules::effectsOn,
                                         &SoundModules::reverbOn, &SoundModules::ageOn, &SoundModules::glueOn,
                                         &SoundModules::tapeOn, &SoundModules::limitOn, &SoundModules::toneOn,
                                         &SoundModules::punchOn, &SoundModules::soundOn };
    for (int id = 0; id < module::count; ++id)
    {
        SCOPED_TRACE (id);
        // Addresses are compared because two flags may hold the same value, which would hide a
        // wrong mapping.
        EXPECT_EQ (&moduleOnFlag (m, id), &(m.*byId[id]));
    }
    // Ids outside the range on either side fall back to punchOn, the flag of id 12, so the
    // returned reference always refers to a real member.
    EXPECT_EQ (&moduleOnFlag (m, 14), &m.punchOn);
    EXPECT_EQ (&moduleOnFlag (m, -1), &m.punchOn);
}

TEST (LaneFactoryTest, MakeLanePerRole)
{
    struct Case { Role role; int choke; int retrig; float fadeMs; bool handOn; float level; bool normA; };
    // Both hats share choke 1 and retrig 2, but only the closed hat has the shorter fade. Ambiance
    // starts 10 lower in level than the others and with its hand switched off, though hand.b and
    // hand.d are the same for every role.
    const Case cases[] = {
        { Role::kick, 0, 0, 40.0f, true, -6.0f, false },
        { Role::closedHat, 1, 2, 25.0f, true, -6.0f, false },
        { Role::openHat, 1, 2, 40.0f, true, -6.0f, false },
        { Role::ride, 0, 0, 40.0f, true, -6.0f, false },
        { Role::ambiance, 0, 0, 40.0f, false, -16.0f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (roleId (c.role));
        const auto lane = makeLane (c.role);
        EXPECT_EQ (lane.role, c.role);
        EXPECT_EQ (lane.name, roleLabel (c.role));
        EXPECT_EQ (lane.colour, roleColour (c.role));
        EXPECT_TRUE (lane.presetPending);
        EXPECT_EQ (lane.choke, c.choke);
        EXPECT_EQ (lane.retrig, c.retrig);
        EXPECT_FLOAT_EQ (lane.fadeMs, c.fadeMs);
        EXPECT_EQ (lane.hand.on, c.handOn);
        EXPECT_FLOAT_EQ (lane.hand.b, 0.55f);
        EXPECT_EQ (lane.hand.d, 1);
        EXPECT_FLOAT_EQ (lane.level, c.level);
        EXPECT_EQ (lane.norm[0], c.normA);
    }
}

TEST (LaneFactoryTest, MasterLane)
{
    const auto m = makeMasterLane();
    EXPECT_EQ (m.name, "MASTER");
    // 1984 is 64 + 128 + 256 + 512 + 1024, the bits of modules 6 to 10, the same five that sit in
    // the slots below.
    EXPECT_EQ (m.modules.insertedMask, 1984);
    EXPECT_EQ (m.modules.slots, (Seats { 7, 8, 9, 6, 10, E, E }));
    EXPECT_EQ (m.reverb, 0.0f);
    EXPECT_FALSE (m.presetPending);
    // Reverb, bit 6, stays inserted although its amount is 0, because a recorded mask is kept; and
    // no setting of the master adds a further bit.
    EXPECT_EQ (insertedModules (m), 1984);
}
