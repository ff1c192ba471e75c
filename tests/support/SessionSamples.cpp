/*
 * Builds one SessionState from the bottom up: step, shape, EQ and dress helpers feed the lanes,
 * the lanes feed busyPattern and take, and richSession puts the parts together. Last, it writes
 * the session's pack id into library references of the pattern's lanes that name no pack, so
 * packId and the pattern must be set before that loop. The values are fixed, so two calls with one
 * folder build the same session. The folder has to be writable, because external references point
 * at files created on the way.
 */
#include "SessionSamples.h"
#include "core/LaneFactory.h"

namespace dusker::testsupport
{
namespace
{
// The file holds just the four bytes RIFF: enough to exist on disk, but not playable audio. Calls
// with the same name rewrite the same file, so the snare in the pattern and in both takes shares
// one path.
juce::File soundFile (const juce::File& folder, const juce::String& name)
{
    auto file = folder.getChildFile (name);
    file.replaceWithText ("RIFF");
    return file;
}

Hit hit (float t, float gate, float v)
{
    Hit h;
    h.t = t;
    h.gate = gate;
    h.v = v;
    return h;
}

// Uses steps offset, offset + 4, offset + 8 and the fixed step 127, so offset 3 fills 3, 7, 11 and
// 127. The grid needs at least 128 steps, and an offset above 119 would index past step 127.
void fillSteps (LaneSteps& steps, int offset)
{
    steps[(size_t) offset].push_back (hit (0.0f, -1.0f, 0.75f));
    // This gate is 0.00390625, a sixteenth of the 0.0625 used on step 127, so rounding or clamping
    // a pinned hit's gate to coarser values would show.
    auto pinned = hit (0.0f, 0.0625f / 16.0f, 0.5f);
    pinned.pinned = true;
    pinned.pinnedOffset = -1.5f;
    steps[(size_t) offset + 4].push_back (pinned);

    // A roll: three hits on one step with every optional field set.
    auto a = hit (0.25f, 2.5f, 1.0f);
    a.p = 0.5f;
    a.cond = 3;
    a.ly = 5;
    a.feelIndex = 2;
    auto b = hit (0.5f, 0.5f, 0.25f);
    b.followsFeel = false;
    auto c = hit (0.75f, 16.0f, 0.125f);
    c.ly = 2;
    // Assignment replaces whatever the step held, while the other steps are appended to. The three
    // hits differ in time, gate and velocity, so a changed order is visible.
    steps[(size_t) offset + 8] = { a, b, c };
    steps[127].push_back (hit (1.0f, 0.0625f, 0.0f));
}

// The four modules in the mask are the same four that sit in the slots; keep both in step when
// adding one. The switches are set apart from the mask.
SoundModules rackWithEverything()
{
    SoundModules m;
    m.insertedMask = (1 << module::tone) | (1 << module::punch) | (1 << module::saturation) | (1 << module::chorus);
    m.eqOn = false;
    m.chorusOn = true;
    m.toneOn = true;
    m.punchOn = true;
    m.satCrunch = 0.25f;
    m.chorusMix = 0.75f;
    m.toneLow = 0.125f;
    m.punchAttack = 0.875f;
    m.ageBits = 0.5f;
    m.boomTune = 0.625f;
    m.effectMode = 2;
    // Empty seats lie between and after the modules, and the seating order differs from the
    // mask's, so closing the gaps or rebuilding the order from the mask would change the result.
    m.slots = { module::tone, module::saturation, module::emptySeat, module::chorus, module::punch,
                module::emptySeat, module::emptySeat };
    return m;
}

LaneDress activeDress()
{
    LaneDress dress;
    dress.modules.insertedMask = 1 << module::tape;
    dress.modules.tapeOn = true;
    dress.modules.tapeDrive = 0.75f;
    dress.modules.slots[0] = module::tape;
    dress.eq.cutLo = 0.25f;
    dress.eq.cutLoSlope = 3;
    dress.eq.peakG = { 3.5f, -2.0f };
    dress.eq.peakQ = { 5.0f, 0.5f };
    dress.saturate = 0.5f;
    dress.dust = 0.125f;
    dress.reverb = 0.25f;
    dress.sound = "dusty";
    dress.mix = 0.5f;
    return dress;
}

// Only the low cut differs between callers. That is enough to tell a lane's three layer EQs apart
// (0.5, 0.25, 0.0625) if they get swapped.
LaneEQ shapingEq (float cut)
{
    LaneEQ eq;
    eq.cutLo = cut;
    eq.cutHi = 0.125f;
    eq.cutLoSlope = 1;
    eq.cutHiSlope = 3;
    eq.peakF = { 0.25f, 0.75f };
    eq.peakG = { -6.5f, 4.0f };
    eq.peakQ = { 2.0f, 0.5f };
    return eq;
}

LayerShape otherShape (float start)
{
    LayerShape s;
    s.gainDb = -3.5f;
    s.pitch = 7.0f;
    s.pan = -0.25f;
    s.fine = 12.5f;
    s.start = start;
    s.end = 0.875f;
    s.attack = 0.125f;
    s.release = 0.5f;
    s.attackCurve = 0.25f;
    s.releaseCurve = 0.75f;
    s.reverse = true;
    return s;
}

Lane busyKick (const juce::File& folder)
{
    auto lane = makeLane (Role::kick);
    lane.name = "BIG KICK";
    lane.customName = "Thump";
    lane.locked = true;
    lane.lockPattern = true;
    lane.lockSound = true;
    lane.solo = true;
    lane.muted = true;
    // The top and bottom bits are both set, so the seed exceeds the signed 64-bit maximum and a
    // double, with 53 significant bits, cannot hold it exactly.
    lane.genSeed = 0xdeadbeefcafe0001ull;
    lane.hasBand = true;
    lane.band = 0x1234abcdull;
    lane.assist.modulesOn = 5;
    lane.assist.flagA = true;
    lane.assist.flagB = true;
    // The cast makes this negative, -2110477363, so the sign has to survive too.
    lane.assist.dressHash = static_cast<std::int32_t> (0x8234abcdu);
    lane.assist.id = "dusty";
    lane.assist.amount = 0.5f;
    lane.assist.masterHash = 77;
    lane.assist.previousMix = { 0.25f, -1.0f, 0.5f };
    lane.fxOff = true;
    lane.traits = { SoundKind::kick808, 0, 3, 5, 1 };
    lane.swingOff = 0.25f;
    lane.nudge = -0.125f;
    lane.humTime = 1.5f;
    lane.humVel = 0.5f;
    lane.humanizeOverride = 0.75f;
    lane.pitch = -3.0f;
    lane.attack = 0.125f;
    lane.release = 0.25f;
    lane.trimStart = 0.0625f;
    lane.trimEnd = 0.9375f;
    lane.reverse = true;
    lane.attackCurve = 0.25f;
    lane.releaseCurve = 0.75f;
    lane.level = -12.5f;
    lane.pan = 0.5f;
    lane.duckSrc = 2;
    lane.duckAmt = 0.75f;
    lane.duckRel = 0.5f;
    lane.duckAtk = 0.0625f;
    lane.duckOn = false;
    lane.saturate = 0.3f;
    lane.dust = 0.2f;
    lane.nudgeMs = 12.5f;
    lane.eq = shapingEq (0.375f);
    lane.reverb = 0.4f;
    lane.choke = 3;
    lane.retrig = 2;
    lane.fadeMs = 80.0f;
    lane.midiNote = 40;
    lane.sample = { "packB", "kick01", {}, false };
    lane.layerOn = { true, true };
    // An external reference leaves the first two strings empty and gives a full path; library
    // references do the reverse.
    lane.layerRefs[0] = { {}, {}, soundFile (folder, "layer b.wav").getFullPathName(), true };
    lane.layerRefs[1] = { "packC", "snap02", {}, false };
    lane.layerMute = { false, false, true };
    lane.norm = { true, false, true };
    lane.layerMix = { 0.5f, 0.25f, 0.125f };
    // Shape 0 gets four values here and otherwise keeps what makeLane gave it, while shapes 1 and
    // 2 are replaced whole.
    lane.shapes[0].gainDb = 2.0f;
    lane.shapes[0].pitch = 1.0f;
    lane.shapes[0].pan = -0.5f;
    lane.shapes[0].fine = 10.0f;
    // Unlike the binary fractions around it, this start has no short exact decimal form, so text
    // with too few digits reads back as another float.
    lane.shapes[1] = otherShape (0.123456789f);
    lane.shapes[2] = otherShape (0.25f);
    lane.layerEq = { shapingEq (0.5f), shapingEq (0.25f), shapingEq (0.0625f) };
    lane.hand = { true, 0.25f, 0.5f, 0.75f, 1 };
    lane.handTouched = true;
    lane.masterAttack = 0.25f;
    lane.masterRelease = 0.5f;
    lane.masterTrimStart = 0.125f;
    lane.masterTrimEnd = 0.75f;
    lane.masterReverse = true;
    lane.matches[0].kind = "kick";
    lane.matches[0].print = { 0.125f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.375f, 0.625f };
    lane.matches[0].hasPrint = true;
    lane.matches[0].own = true;
    lane.matches[0].ref = { "packB", "kick02", {}, false };
    lane.matches[0].name = "KICK 2";
    // Entry 1 is left untouched and entry 2 has no print, so entries must keep their index, and a
    // name must survive without a print.
    lane.matches[2].name = "ONLY A NAME";
    lane.matches[2].kind = "snap";
    lane.modules = rackWithEverything();
    lane.dress = activeDress();
    fillSteps (lane.steps, 0);
    return lane;
}

Lane externalSnare (const juce::File& folder)
{
    auto lane = makeLane (Role::snare);
    lane.sample = { {}, {}, soundFile (folder, "snare.wav").getFullPathName(), true };
    lane.ns = true;
    lane.retrig = 1;
    fillSteps (lane.steps, 2);
    return lane;
}

// A band of 0 with hasBand true differs from having no band; a reader that took zero to mean
// absent would lose the flag.
Lane taggedPerc()
{
    auto lane = makeLane (Role::perc);
    lane.hasBand = true;
    lane.band = 0;
    lane.hand.on = false;
    lane.sample = { "packA", "conga", {}, false };
    return lane;
}

PatternModel busyPattern (const juce::File& folder)
{
    PatternModel p;
    // Two lanes come straight from makeLane, so defaults are covered beside the filled lanes. The
    // order matters below, where pages pick lanes by index.
    p.lanes = { busyKick (folder), externalSnare (folder), makeLane (Role::closedHat), taggedPerc(),
                makeLane (Role::ambiance) };
    p.bars = 3;
    p.retainedBars = 6;
    p.colourKind = 2;
    p.colourAmount = 0.5f;
    p.rollOn = true;
    p.rollFamily = 4;
    p.rollVariant = 5;
    p.rollFills = 0.25f;
    p.rollHit = -0.5f;
    p.rollMode = 1;
    p.rollPercussion = 28;
    p.fxAmount = 0.5f;
    p.timeMultiplier = 2.0;
    // Sets bits 0, 2 and 13.
    p.removedParts = 0x2005;

    p.master.modules.glueOn = true;
    p.master.modules.ageAmount = 0.625f;
    p.master.eq = shapingEq (0.125f);
    p.master.saturate = 0.25f;
    p.master.dust = 0.125f;
    p.master.assist.id = "user:abc123";
    p.master.assist.name = "MY PRESET";
    p.master.assist.index = 3;
    p.master.fxOff = true;
    p.master.dress = activeDress();

    p.feel.on = true;
    p.feel.slots = 16;
    p.feel.timing = 1.5f;
    p.feel.velocity = 0.5f;
    p.feel.ref = 0.25f;
    p.feel.grid = 8;
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 32; ++i)
        {
            // Runs from -4000 (r 0, i 0) to 4147 (r 7, i 31), inside int16, and no two cells are
            // equal, so swapped rows or columns show.
            p.feel.dt[(size_t) r][(size_t) i] = static_cast<std::int16_t> ((r - 4) * 1000 + i * 37);
            // The largest value is 100 + 70 + 31 = 201, which still fits in eight bits.
            p.feel.vs[(size_t) r][(size_t) i] = static_cast<std::uint8_t> (100 + r * 10 + i);
        }

    p.activeVariation = 1;
    p.pageSaved = { true, true, false, true };
    for (const int page : { 0, 3 })
    {
        // A page holds one step grid per lane, so the lanes must be in place first. The page
        // number also picks the lane and the offset: page 3 fills lane 3 from step 3, which needs
        // at least four lanes.
        p.pages[(size_t) page].resize (p.lanes.size());
        fillSteps (p.pages[(size_t) page][(size_t) page], page);
    }
    p.fillEvery = 4;
    p.followChain = true;
    p.chainLength = 5;
    // Five entries to match chainLength, out of order and with page 1 twice, so sorting or
    // removing duplicates would show.
    p.chain = { 0, 3, 1, 2, 1 };
    return p;
}

// Take 1 gets its own roll settings and tempo; any other number leaves those at their defaults, so
// both cases are saved.
Take take (const juce::File& folder, int number)
{
    Take t;
    t.pattern.lanes = { externalSnare (folder), makeLane (Role::rim) };
    t.pattern.bars = 2;
    t.pattern.retainedBars = 2;
    t.pattern.feel.on = number == 1;
    t.mixer.set ("density", 0.25);
    t.mixer.set ("masterGain", 0.75);
    t.reverb = { 0.5f, 0.25f, 120.0f, 0.75f, true, 7 };
    t.density = 0.75f;
    t.ghosts = 0.125f;
    t.weird = 0.5f;
    t.swing = 0.25f;
    t.humanize = 0.375f;
    // The seeds for takes 1 and 2 end in 4445 and 4446. Doubles of this size are 256 apart, so
    // passing through one would make them equal.
    t.humanizeSeed = 0x1111222233334444ull + (std::uint64_t) number;
    t.probSeed = 0x5555666677778888ull;
    if (number == 1)
    {
        t.roll.family = 6;
        t.roll.variant = 3;
        t.roll.fills = 0.75f;
        t.roll.leanSwing = -0.5f;
        t.roll.leanTolva = 0.25f;
        t.roll.leanLoose = 1.0f;
        t.roll.hit = -1.0f;
        t.roll.colour = false;
        t.roll.tempoLock = false;
        t.roll.autoDucking = false;
        t.roll.generationMode = 1;
        t.roll.percussionStyle = 12;
        t.roll.bars = 2;
        t.bpm = 123.5;
    }
    // The stored numbers are 3 and 4, so they cannot be mistaken for positions in the list.
    t.number = number + 2;
    t.name = number == 1 ? "FIRST TAKE" : "";
    return t;
}
} // namespace

SessionState richSession (const juce::File& soundFolder)
{
    SessionState s;
    s.pattern = busyPattern (soundFolder);
    juce::ValueTree kit ("USER_KIT");
    kit.setProperty ("id", "user.kit1", nullptr);
    kit.setProperty ("name", "MY KIT", nullptr);
    s.userKits.appendChild (kit, nullptr);
    s.reverb = { 0.25f, 0.75f, 250.0f, 0.5f, true, 2 };
    s.packId = "packA";
    s.kitId = "kitA";
    s.grooveIndex = 7;
    s.grooveName = "MY GROOVE";
    // The empty middle entry shows whether blank strings keep their place in the list.
    s.favourites = { "take:ONE", "", "kit:packA:kitA" };
    s.masterSeed = 0xfedcba9876543210ull;
    s.humanizeSeed = 1;
    // Only the top bit is set: read as signed, this is the lowest 64-bit value.
    s.probSeed = 0x8000000000000000ull;
    s.duck[2] = 0.5f;
    s.duck[4] = 0.25f;
    s.snap = 0.5f;
    s.uiScale = 1.25f;
    s.pageBars = 1;
    s.countIn = 2;
    s.recReplace = true;
    s.recStrength = 0.5f;
    s.syncTempo = false;
    s.clickOn = true;
    s.clickLevel = 0.25f;
    s.clickDiv = 2.0f;
    s.padFixedVel = true;
    s.padVel = 0.5f;
    s.repeatRate = 2.0f;
    s.midiChannel = 10;
    s.velCurve = 2;
    s.copyImportedSamples = true;
    s.takes = { take (soundFolder, 1), take (soundFolder, 2) };
    s.currentTake = 1;
    s.rollNumber = 5;
    s.varyPercent = 40;
    s.varySounds = true;
    s.rollWith["classic"] = { "packA:kitA", "collection:Mine" };
    s.rollWith["trap"] = { "packB:kitC" };
    s.recipe.family = 5;
    s.recipe.variant = 2;
    s.recipe.fills = 0.125f;
    s.recipe.bars = 4;
    s.padMap = 2;
    // 0 and 127 are the ends of the MIDI data range, so a link to 0 must not be taken for no link.
    s.midiLinks = { { "density", 20 }, { "swing", 0 }, { "masterGain", 127 } };

    // A library layer that names no pack belongs to the session's kit.
    for (auto& lane : s.pattern.lanes)
        for (auto* ref : { &lane.sample, &lane.layerRefs[0], &lane.layerRefs[1] })
            if (! ref->isExternal && ref->packId.isEmpty())
                ref->packId = s.packId;
    return s;
}
} // namespace dusker::testsupport
