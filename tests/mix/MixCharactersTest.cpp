// Mix characters: names, groups, tone measures, the final move table and applying a
// character to lanes, dressings and the master.
#include "MixSignals.h"
#include "mix/CharacterApply.h"
#include "mix/MixCharacters.h"
#include "grooves/StyleCatalogue.h"
#include "core/InsertedModules.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (MixCharacters, NamesAndLookups)
{
    EXPECT_EQ (mixCharacterId (character::dusker), "dusker");
    EXPECT_EQ (mixCharacterLabel (character::dusker), "BOOM BAP");
    EXPECT_EQ (mixCharacterLabel (character::lofiTape), "LO-FI TAPE");
    // 9 lies outside the known characters. Its id reads as knock, yet characterMoves gives it none
    // of knock's moves, as the last row of the move table shows.
    EXPECT_EQ (mixCharacterId (9), "knock");
    EXPECT_EQ (mixCharacterFromId ("vintage"), character::vintage);
    // Letter case counts, and an id that is not known falls back to clean rather than failing.
    EXPECT_EQ (mixCharacterFromId ("Dusty"), character::clean);
    EXPECT_EQ (mixCharacterFromId (""), character::clean);

    EXPECT_EQ (mixCharacterForStyle (std::nullopt), character::dusker);
    struct Case
    {
        const char* style;
        MixCharacter expected;
    };
    // Styles of one family can part ways: hard.grind goes to knock but hard.stomp to hard, and
    // lofi.drunk to dusty but lofi.tape to lofiTape. So the family alone does not decide.
    const Case cases[] = { { "dusty.funk", character::dusty },    { "laidBack.soul", character::vintage },
                           { "jazzy.ride", character::vintage },  { "hard.grind", character::knock },
                           { "hard.stomp", character::hard },     { "lofi.drunk", character::dusty },
                           { "lofi.tape", character::lofiTape },  { "trap.drill", character::hard },
                           { "house.deep", character::crisp },    { "classic.knock", character::dusker } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        StyleKey key;
        // Stops at a name that does not parse, since the key would then not stand for the style
        // under test.
        ASSERT_TRUE (parseStyleKey (c.style, key));
        EXPECT_EQ (mixCharacterForStyle (key), c.expected);
    }
    // A key put together by hand also ends at dusker, the same answer as for no style at all.
    EXPECT_EQ (mixCharacterForStyle (StyleKey { 12, 0 }), character::dusker);
}

TEST (MixCharacters, Groups)
{
    // The sound kind can overrule the role: a loop or a melodic sound gets no group even on a hat
    // or kick lane. With an unknown kind the role decides, and fx and ambiance have no group to
    // fall back on.
    EXPECT_EQ (mixGroupFor (Role::closedHat, SoundKind::loop), MixGroup::none);
    EXPECT_EQ (mixGroupFor (Role::closedHat, SoundKind::unknown), MixGroup::hatsCymbals);
    EXPECT_EQ (mixGroupFor (Role::kick, SoundKind::melodic), MixGroup::none);
    EXPECT_EQ (mixGroupFor (Role::tom, SoundKind::unknown), MixGroup::kickTom);
    EXPECT_EQ (mixGroupFor (Role::rim, SoundKind::rim), MixGroup::snareClap);
    EXPECT_EQ (mixGroupFor (Role::cowbell, SoundKind::unknown), MixGroup::percussion);
    EXPECT_EQ (mixGroupFor (Role::fx, SoundKind::unknown), MixGroup::none);
    EXPECT_EQ (mixGroupFor (Role::ambiance, SoundKind::unknown), MixGroup::none);
}

TEST (MixCharacters, ToneMeasures)
{
    juce::AudioBuffer<float> empty (1, 0);
    const auto e = measureTone (empty, 44100.0);
    EXPECT_EQ (e.brightnessDb, -20.0f);
    EXPECT_EQ (e.lowBandDb, -10.0f);

    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    const auto s = measureTone (silence, 44100.0);
    EXPECT_EQ (s.brightnessDb, 0.0f);
    EXPECT_EQ (s.lowBandDb, 0.0f);
    EXPECT_EQ (s.subShare, 0.0f);
    EXPECT_EQ (s.lowPeakHz, 0.0f);

    juce::AudioBuffer<float> low (1, 44100);
    mixtest::fillSine (low, 44100.0, 60.0, 0.5f);
    const auto l = measureTone (low, 44100.0);
    EXPECT_GT (l.subShare, 0.9f);
    // The peak is an estimate and comes out at 59.70 for a 60 Hz sine. The tolerance of 0.05 pins
    // that estimate, so 60 itself would fail.
    EXPECT_NEAR (l.lowPeakHz, 59.70, 0.05);
    // A pure low sine has next to nothing in the upper band, hence a strongly negative brightness.
    EXPECT_LT (l.brightnessDb, -40.0f);
}

TEST (MixCharacters, FinalMoveTable)
{
    using M = MixMoves;
    using Row = std::vector<std::pair<float M::*, float>>;
    struct Case
    {
        MixCharacter c;
        int group;
        Row values;
    };
    // Shared by groups 0 and 1 of the tape character. Group 2 has no glue and a deeper high shelf,
    // and group 3 has no glue, so both are written out.
    const Row lofi01 { { &M::punchAttack, -0.65f }, { &M::punchSustain, 0.2f }, { &M::glueAmount, 0.5f },
                       { &M::glueThresholdDb, -22.0f }, { &M::glueAttackMs, 60.0f }, { &M::glueReleaseMs, 400.0f },
                       { &M::tape, 0.95f }, { &M::chorus, 0.55f }, { &M::lowShelfDb, -0.8f }, { &M::highShelfDb, -11.0f },
                       { &M::highShelfHz, 2400.0f } };
    // Each row holds the final values for one character and group at full amount. An empty row, as
    // for clean and for the number 9, expects a MixMoves that equals a default one.
    const std::vector<Case> cases {
        { character::hard, 0, { { &M::punchAttack, 0.66f }, { &M::punchSustain, -0.2f }, { &M::glueAmount, 0.72f }, { &M::glueThresholdDb, -20.0f }, { &M::glueRatio, 4.0f }, { &M::glueReleaseMs, 100.0f }, { &M::saturate, 0.5075f }, { &M::lowShelfDb, 3.0f }, { &M::highShelfDb, 1.0f } } },
        { character::hard, 1, { { &M::punchAttack, 0.55f }, { &M::punchSustain, -0.1f }, { &M::glueAmount, 0.6f }, { &M::glueThresholdDb, -20.0f }, { &M::glueRatio, 3.5f }, { &M::saturate, 0.435f }, { &M::lowShelfDb, 1.0f }, { &M::highShelfDb, 2.0f } } },
        { character::hard, 2, { { &M::punchAttack, 0.33f }, { &M::highShelfDb, 1.0f } } },
        { character::hard, 3, { { &M::punchAttack, 0.33f } } },
        { character::dusty, 0, { { &M::punchAttack, -0.2f }, { &M::saturate, 0.405f }, { &M::crunch, 0.32f }, { &M::lowShelfDb, 1.0f }, { &M::brightnessTarget, -35.0f }, { &M::maxCutDb, 13.0f } } },
        { character::dusty, 1, { { &M::punchAttack, -0.2f }, { &M::saturate, 0.405f }, { &M::crunch, 0.24f }, { &M::brightnessTarget, -20.0f }, { &M::maxCutDb, 13.0f } } },
        { character::dusty, 2, { { &M::saturate, 0.27f }, { &M::brightnessTarget, -8.0f }, { &M::maxCutDb, 13.0f } } },
        { character::dusty, 3, { { &M::brightnessTarget, -9.0f }, { &M::maxCutDb, 13.0f } } },
        { character::crisp, 0, { { &M::punchAttack, 0.625f }, { &M::punchSustain, -0.4f }, { &M::lowShelfDb, -1.0f }, { &M::highShelfDb, 2.475f }, { &M::highShelfHz, 3800.0f } } },
        { character::crisp, 1, { { &M::punchAttack, 0.625f }, { &M::punchSustain, -0.35f }, { &M::lowShelfDb, -2.0f }, { &M::highShelfDb, 4.95f }, { &M::highShelfHz, 3800.0f } } },
        { character::crisp, 2, { { &M::punchAttack, 0.25f }, { &M::lowShelfDb, -2.0f }, { &M::highShelfDb, 4.125f }, { &M::highShelfHz, 3800.0f } } },
        { character::crisp, 3, { { &M::punchAttack, 0.375f }, { &M::lowShelfDb, -2.0f }, { &M::highShelfDb, 3.3f }, { &M::highShelfHz, 3800.0f } } },
        { character::crushed, 0, { { &M::saturate, 0.35f }, { &M::crunch, 0.45f }, { &M::effect, 0.77f }, { &M::highShelfDb, -3.0f } } },
        { character::crushed, 1, { { &M::saturate, 0.3f }, { &M::crunch, 0.3f }, { &M::effect, 0.91f }, { &M::highShelfDb, -3.0f } } },
        { character::crushed, 2, { { &M::effect, 1.0f }, { &M::highShelfDb, -4.0f } } },
        { character::crushed, 3, { { &M::effect, 0.84f }, { &M::highShelfDb, -2.0f } } },
        { character::dusker, 0, { { &M::punchAttack, 0.35f }, { &M::saturate, 0.52f }, { &M::boom, 0.54f }, { &M::lowShelfDb, 2.0f } } },
        { character::dusker, 1, { { &M::punchAttack, 0.3f }, { &M::saturate, 0.455f }, { &M::reverb, 0.2f }, { &M::lowShelfDb, 1.5f } } },
        { character::dusker, 2, { { &M::saturate, 0.26f } } },
        { character::dusker, 3, { { &M::saturate, 0.195f } } },
        { character::vintage, 0, { { &M::punchAttack, -0.3f }, { &M::punchSustain, 0.2f }, { &M::tape, 0.75f }, { &M::lowShelfDb, 1.0f }, { &M::highShelfDb, -4.5f }, { &M::highShelfHz, 4200.0f } } },
        { character::vintage, 1, { { &M::punchAttack, -0.3f }, { &M::punchSustain, 0.25f }, { &M::tape, 0.75f }, { &M::reverb, 0.08f }, { &M::highShelfDb, -4.5f }, { &M::highShelfHz, 4200.0f } } },
        { character::vintage, 2, { { &M::tape, 0.6f }, { &M::reverb, 0.2f }, { &M::highShelfDb, -4.5f }, { &M::highShelfHz, 4200.0f } } },
        { character::vintage, 3, { { &M::reverb, 0.2f }, { &M::highShelfDb, -3.0f }, { &M::highShelfHz, 4200.0f } } },
        { character::lofiTape, 0, lofi01 },
        { character::lofiTape, 1, lofi01 },
        { character::lofiTape, 2, { { &M::punchAttack, -0.65f }, { &M::tape, 0.95f }, { &M::chorus, 0.55f }, { &M::lowShelfDb, -0.8f }, { &M::highShelfDb, -13.0f }, { &M::highShelfHz, 2400.0f } } },
        { character::lofiTape, 3, { { &M::punchAttack, -0.65f }, { &M::tape, 0.95f }, { &M::chorus, 0.55f }, { &M::lowShelfDb, -0.8f }, { &M::highShelfDb, -11.0f }, { &M::highShelfHz, 2400.0f } } },
        { character::knock, 0, { { &M::punchAttack, 0.81f }, { &M::punchSustain, -0.4f }, { &M::saturate, 0.45f }, { &M::crunch, 0.49f }, { &M::boom, 0.65f }, { &M::lowShelfDb, 3.0f } } },
        { character::knock, 1, { { &M::punchAttack, 0.81f }, { &M::punchSustain, -0.2f }, { &M::saturate, 0.4f }, { &M::highShelfDb, 2.0f } } },
        { character::knock, 2, { { &M::punchAttack, 0.405f } } },
        { character::knock, 3, { { &M::punchAttack, 0.405f } } },
        { character::clean, 0, {} },
        { 9, 1, {} },
    };
    // Each case is checked over this whole list, not just over its own row, so a move that turns
    // up where none belongs is caught. No row names maxBoostDb, so it must keep its default
    // throughout.
    const std::vector<float M::*> fields { &M::punchAttack, &M::punchSustain, &M::glueAmount, &M::glueThresholdDb, &M::glueRatio,
                                           &M::glueAttackMs, &M::glueReleaseMs, &M::saturate, &M::crunch, &M::tape, &M::chorus,
                                           &M::boom, &M::effect, &M::reverb, &M::lowShelfDb, &M::highShelfDb, &M::highShelfHz,
                                           &M::brightnessTarget, &M::maxCutDb, &M::maxBoostDb };
    const MixMoves start;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (mixCharacterId (c.c) + " group " + juce::String (c.group));
        const auto m = characterMoves (c.c, c.group);
        for (size_t f = 0; f < fields.size(); ++f)
        {
            // Looks the field up in the case's row; a field missing there is expected at its
            // default. For hard in group 2, punchAttack and highShelfDb come from the row and the
            // other 18 from start.
            const auto it = std::find_if (c.values.begin(), c.values.end(), [&] (const auto& v) { return v.first == fields[f]; });
            EXPECT_NEAR (m.*fields[f], it != c.values.end() ? it->second : start.*fields[f], 5e-5f) << "field " << f;
        }
    }
}

TEST (CharacterApply, KnockOnAKickWithALowPeak)
{
    Lane kick = makeLane (Role::kick);
    // Starts from a rack with nothing inserted, so the mask returned below is made up of what the
    // character added.
    kick.modules.insertedMask = 0;
    ToneMeasures measures;
    measures.lowPeakHz = 55.0f;
    Lane withPeak = kick;
    const auto mask = applyMixCharacter (withPeak, character::knock, 1.0f, measures);
    // The result has one bit for each module inserted. The check without a low peak, at the end of
    // this test, loses bit 2 and keeps the other three.
    EXPECT_EQ (mask, (1 << 12) | (1 << 1) | (1 << 2) | (1 << 11));
    const auto& k = withPeak.modules;
    // boomTune is worked out from the measured peak of 55 Hz.
    EXPECT_NEAR (k.boomTune, 0.3383f, 1e-4f);
    // Moves that run both ways are centred on 0.5 and halved: an attack of 0.81 gives 0.5 + 0.405
    // = 0.905, and a sustain of -0.4 gives 0.5 - 0.2 = 0.3.
    EXPECT_NEAR (k.punchAttack, 0.905f, 1e-5f);
    EXPECT_NEAR (k.punchSustain, 0.3f, 1e-5f);
    // Saturation, crunch and boom have no centre, so the table's values arrive as they are.
    EXPECT_NEAR (withPeak.saturate, 0.45f, 1e-5f);
    EXPECT_NEAR (k.satCrunch, 0.49f, 1e-5f);
    EXPECT_NEAR (k.boomAmount, 0.65f, 1e-5f);
    // The shelf knobs move by 1/18 for each dB from the centre: 3 dB gives 0.5 + 3/18 = 0.6667.
    // Knock has no high shelf move on a kick, so toneHigh stays at 0.5.
    EXPECT_NEAR (k.toneLow, 0.6667f, 1e-4f);
    EXPECT_NEAR (k.toneHigh, 0.5f, 1e-6f);
    EXPECT_NEAR (k.toneLowFreq, 0.35f, 1e-6f);
    EXPECT_NEAR (k.toneHighFreq, 0.60206f, 1e-5f);
    EXPECT_EQ (insertedModules (withPeak), mask);
    // The new modules take free seats in the rack's fill order.
    const auto seats = moduleSlots (k);
    EXPECT_EQ (seats[0], module::saturation);
    EXPECT_EQ (seats[1], module::boom);
    EXPECT_EQ (seats[2], module::tone);
    EXPECT_EQ (seats[3], module::punch);

    // Copied from the untouched kick, not from withPeak, whose modules are already in.
    Lane noPeak = kick;
    EXPECT_EQ (applyMixCharacter (noPeak, character::knock, 1.0f, {}), (1 << 12) | (1 << 1) | (1 << 11));
}

TEST (CharacterApply, RoomAndRefusals)
{
    // Builds a snare lane with the first count seats taken. The mask and the seats have to be set
    // together to describe the same rack, and count may not go beyond the seven ids listed.
    auto rackWith = [] (int count) {
        Lane lane = makeLane (Role::snare);
        lane.modules.insertedMask = 0;
        const int ids[] = { module::age, module::glue, module::tape, module::limit, module::chorus, module::pitch, module::boom };
        for (int i = 0; i < count; ++i)
        {
            lane.modules.insertedMask |= 1 << ids[i];
            lane.modules.slots[(size_t) i] = (std::uint8_t) ids[i];
        }
        return lane;
    };
    // Five seats taken: a budget of one; hard on a snare wants punch first (glue is taken).
    Lane five = rackWith (5);
    // Two bits come back for a budget of one: bit 11 is also what a character without moves gets
    // in the last check here, so it is bit 12 that the budget was spent on.
    EXPECT_EQ (applyMixCharacter (five, character::hard, 1.0f, {}), (1 << 12) | (1 << 11));
    Lane full = rackWith (7);
    // With all seven seats taken nothing can be inserted, and the result is 0.
    EXPECT_EQ (applyMixCharacter (full, character::hard, 1.0f, {}), 0);
    Lane tone = rackWith (0);
    // Here tone is in the mask but has no seat. The refusal must leave the seats as they are, and
    // not tidy them on the way.
    tone.modules.insertedMask = 1 << module::tone;
    const Lane before = tone;
    EXPECT_EQ (applyMixCharacter (tone, character::hard, 1.0f, {}), 0);
    EXPECT_EQ (tone.modules.slots, before.modules.slots);
    Lane tiny = rackWith (0);
    // An amount this close to zero counts as none. The lane comes out with its rack still empty,
    // which is why tiny can be used again below.
    EXPECT_EQ (applyMixCharacter (tiny, character::hard, 0.00005f, {}), 0);
    Lane over = rackWith (0);
    // Amounts over 1 insert the same modules as 1.
    EXPECT_EQ (applyMixCharacter (over, character::hard, 2.0f, {}), applyMixCharacter (tiny, character::hard, 1.0f, {}));
    Lane fx = makeLane (Role::fx);
    // The fx role belongs to no mix group, so there are no moves to apply.
    EXPECT_EQ (applyMixCharacter (fx, character::hard, 1.0f, {}), 0);
    Lane odd = rackWith (0);
    // A number without moves still inserts one module, bit 11, and does not refuse as the cases
    // above do.
    EXPECT_EQ (applyMixCharacter (odd, 9, 1.0f, {}), 1 << 11);
}

TEST (CharacterApply, DustyAimsAtABrightnessTarget)
{
    Lane hat = makeLane (Role::closedHat);
    hat.modules.insertedMask = 0;
    ToneMeasures measures;
    measures.brightnessDb = -20.0f;
    applyMixCharacter (hat, character::dusty, 1.0f, measures);
    // Dusty's targets of -8 and -9 in the move table lie 11 dB or more above the measured -20, yet
    // the shelf rises by just 4 dB: 0.5 + 4/18 = 0.7222. The boost is capped, so the target is
    // aimed at, not always reached.
    EXPECT_NEAR (hat.modules.toneHigh, 0.5f + 4.0f / 18.0f, 1e-5f);
}

TEST (CharacterApply, DressesKeepAShapingEqOnly)
{
    Lane snare = makeLane (Role::snare);
    LaneDress dress;
    dress.eq.cutLo = 0.3f;
    // Bit 0 is the eq's seat. With it inserted and cutLo set, the eq is shaping and outlives the
    // change of character.
    dress.modules.insertedMask = 1;
    // Clean adds nothing of its own, so the true comes from the eq that was kept. In the next case
    // the eq goes and the result is false.
    EXPECT_TRUE (applyCharacterToDress (snare, dress, character::clean, 0.7f, {}));
    EXPECT_EQ (dress.sound, "clean");
    EXPECT_EQ (dress.eq.cutLo, 0.3f);
    EXPECT_EQ (dress.modules.insertedMask, 1);
    EXPECT_EQ (dress.mix, 1.0f);

    LaneDress unseated;
    unseated.eq.cutLo = 0.3f; // shaping but not inserted: dropped
    EXPECT_FALSE (applyCharacterToDress (snare, unseated, character::clean, 0.7f, {}));
    EXPECT_EQ (unseated.eq.cutLo, 0.0f);

    LaneDress hard;
    // An old mix of 0.3 shows that a new character puts the dress back to a full mix.
    hard.mix = 0.3f;
    EXPECT_TRUE (applyCharacterToDress (snare, hard, 9, 0.7f, {}));
    EXPECT_EQ (hard.sound, "knock");
    EXPECT_EQ (hard.mix, 1.0f);
    // The lane is the source that the dress is made from and must not change itself.
    EXPECT_EQ (snare.modules.insertedMask, makeLane (Role::snare).modules.insertedMask);
}

TEST (CharacterApply, MasterMoves)
{
    MasterSettings s;
    s.ageOn = false;
    s.ageMix = 0.0f;
    s.glueOn = true;
    s.glueMix = 0.5f;
    s.tapeOn = false;
    const auto dusty = characterMaster (s, character::dusty, 0.7f);
    EXPECT_TRUE (dusty.ageOn);
    // At an amount of 0.7 each mix goes 70 % of the way from its present value. From 0 the age mix
    // gets to 0.49, which fits a goal of 0.7. From 0.5 the glue mix drops to 0.43, which fits a
    // goal of 0.4.
    EXPECT_NEAR (dusty.ageMix, 0.49f, 1e-6f);
    EXPECT_NEAR (dusty.glueMix, 0.43f, 1e-6f);
    EXPECT_TRUE (dusty.tapeOn);
    EXPECT_NEAR (dusty.tapeMix, 0.28f, 1e-6f);
    // Clean leaves the mix the settings came with.
    EXPECT_EQ (characterMaster (s, character::clean, 1.0f).glueMix, 0.5f);

    MasterSettings m;
    m.ageOn = false;
    m.tapeOn = false;
    m.glueOn = true;
    m.glueMix = 0.6f;
    const auto dress = characterMasterDress (m, character::dusker, 1.0f);
    // Age and tape are off in the settings and come in as modules of the dress. Glue is already on
    // and gets no module.
    EXPECT_EQ (dress.modules.insertedMask, (1 << module::age) | (1 << module::tape));
    EXPECT_NEAR (dress.modules.ageAmount, 0.2f, 1e-6f);
    EXPECT_NEAR (dress.modules.tapeAmount, 0.35f, 1e-6f);
    EXPECT_EQ (dress.sound, "dusker");
    EXPECT_FALSE (characterMasterDress (m, character::clean, 1.0f).isActive());

    EXPECT_EQ (toneTrimFromDb (-30.0f), 0.0f);
    // This trim moves by 1/48 for each dB, unlike the lane shelf's 1/18: 0.5 + 6/48 = 0.625. At
    // -30 dB the sum would be -0.125, so it is held at 0.
    EXPECT_FLOAT_EQ (toneTrimFromDb (6.0f), 0.625f);
}
