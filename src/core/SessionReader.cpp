/*
 * Turns a saved session tree into a SessionState. The tree is cleaned first, then the body is read
 * section by section into a local state, which replaces the caller's only after every required
 * part has been read. Kept takes contain sessions of their own, so the body reader and the shelf
 * reader call each other, with a depth count that ends the recursion. A cache of known takes can
 * be passed in to avoid reading unchanged ones again. Cleaning covers nested sessions too, so it
 * runs once, at the top.
 */
#include "core/SessionReader.h"
#include "core/BusTree.h"
#include "core/FeelTree.h"
#include "core/LaneTree.h"
#include "core/PageTree.h"
#include "core/RollTree.h"
#include "core/SessionCleaner.h"
#include "core/SessionIds.h"
#include "core/SessionUpgrade.h"
#include "core/SessionValues.h"
#include "core/SessionWriter.h"
#include "core/LaneFactory.h"
#include <cmath>

namespace dusker
{
namespace
{
using namespace sessionvalue;

std::int32_t parsePadMap (const juce::String& text)
{
    // Case is ignored, and an absent or unknown text gives the gm layout.
    if (text.equalsIgnoreCase ("chromatic"))
        return static_cast<std::int32_t> (PadMap::chromatic);
    if (text.equalsIgnoreCase ("mpc"))
        return static_cast<std::int32_t> (PadMap::mpc);
    return static_cast<std::int32_t> (PadMap::gm);
}

// Only a grid the snap menu offers is taken, anything else gives 1/16. Older sessions stored a
// flag here: true reads as 1/16, false as FREE.
float readNoteGrid (const juce::ValueTree& root)
{
    const auto value = readDouble (root, ids::snap, 1.0);
    // The tolerance is for fractions saved with few digits: 0.6667 is within 0.001 of 2/3 and
    // gives that grid, while 0.6 matches nothing and gives 1. The loop returns the listed value,
    // not the saved one.
    for (const double grid : { 4.0, 2.0, 1.0, 0.5, 2.0 / 3.0, 0.0 })
        if (std::abs (value - grid) < 0.001)
            return (float) grid;
    return 1.0f;
}

double readTimeMultiplier (const juce::ValueTree& root)
{
    const auto value = readDouble (root, ids::timeMultiplier, 1.0);
    // Exact comparison works because these powers of two have exact floating point forms. The
    // neutral 1 is left to the fallback.
    for (const double kept : { 0.25, 0.5, 2.0, 4.0 })
        if (value == kept)
            return value;
    return 1.0;
}

// Fills the plain settings of the session and those of the pattern; an absent key gives the
// default named in its call.
void readMachineSettings (const juce::ValueTree& root, SessionState& s)
{
    auto& pattern = s.pattern;
    s.countIn = readInt32 (root, ids::countIn, 1, 0, 2);
    s.recReplace = readBool (root, ids::recReplace, false);
    s.recStrength = readFloat (root, ids::recStrength, 1.0f, 0.0, 1.0);
    s.syncTempo = readBool (root, ids::syncTempo, true);
    s.clickOn = readBool (root, ids::clickOn, false);
    s.clickLevel = readFloat (root, ids::clickLevel, 0.6f, 0.0, 1.0);
    s.clickDiv = readFloat (root, ids::clickDiv, 4.0f, 1.0, 4.0);
    s.padFixedVel = readBool (root, ids::padFixedVel, false);
    s.padVel = readFloat (root, ids::padVel, 0.85f, 0.05, 1.0);
    s.repeatRate = readFloat (root, ids::repeatRate, 1.0f, 0.08, 8.0);
    s.midiChannel = readInt32 (root, ids::midiChannel, 0, 0, 16);
    s.velCurve = readInt32 (root, ids::velCurve, 1, 0, 2);

    // Read against the wider retained limit and kept in its own variable: the pattern plays at
    // most maxBars, but the retained count below must still see the full number.
    const auto bars = readInt32 (root, ids::numBars, 1, 1, patternlimit::maxRetainedBars);
    pattern.bars = juce::jmin (bars, maxBars);
    pattern.fxAmount = readFloat (root, ids::fxAmount, 1.0f, 0.0, 1.0);
    // Keeps only the lowest roleCount bits, one per role; with a count of 3 the mask would be 7.
    // Higher bits would name roles that do not exist.
    pattern.removedParts = readInt32 (root, ids::removedParts, 0, INT32_MIN, INT32_MAX) & ((1 << roleCount) - 1);
    pattern.timeMultiplier = readTimeMultiplier (root);
    const auto retained = readInt (root, ids::retainedBars, bars);
    // With numBars at 2, a saved retainedBars of 1 is raised to 2; larger values stand up to the
    // limit.
    pattern.retainedBars = retained >= bars ? clampedInt (retained, bars, patternlimit::maxRetainedBars) : bars;

    // Taken into the editor's range: a saved scale outside it would break the window.
    s.uiScale = readFloat (root, ids::uiScale, 1.5f, minUiScale, maxUiScale);
    s.pageBars = readInt32 (root, ids::pageBars, 2, 1, 2);
    s.copyImportedSamples = readBool (root, ids::copyImportedSamples, true);
    s.reverb.size = readFloat (root, ids::verbSize, 0.62f);
    s.reverb.damp = readFloat (root, ids::verbDamp, 0.45f);
    s.reverb.preDelay = readFloat (root, ids::verbPreDelay, 0.0f, 0.0, reverblimit::maxPreDelayMs);
    s.reverb.width = readFloat (root, ids::verbWidth, 1.0f);
    s.reverb.sync = readBool (root, ids::verbSync, false);
    s.reverb.division = readInt32 (root, ids::verbDivision, 4, 0, reverblimit::maxDivision);
}

void readColour (const juce::ValueTree& root, PatternModel& pattern)
{
    const auto colour = root.getChildWithName (ids::colourType);
    // Without the node the pattern keeps the colour it already has.
    if (! colour.isValid())
        return;
    const auto kind = readText (colour, ids::kind, "none");
    pattern.colourKind = kind == "tape" ? 1 : kind == "sp" ? 2 : kind == "vinyl" ? 3 : 0;
    const auto amount = readDouble (colour, ids::amount, 0.0);
    // A negative or non-finite amount gives 0 and one above 1 gives 1, so 1.7 becomes full colour.
    pattern.colourAmount = (std::isfinite (amount) && amount >= 0.0) ? (float) juce::jmin (amount, 1.0) : 0.0f;
}

// False when the session yields no lane and does not say that it has none.
bool readLanes (const juce::ValueTree& root, SessionState& s)
{
    const auto lanes = root.getChildWithName (ids::lanesType);
    if (! lanes.isValid())
        return false;
    // A lane is large: growing the list one lane at a time would move them all again and again.
    s.pattern.lanes.reserve ((size_t) juce::jmin (lanes.getNumChildren(), (int) patternlimit::maxLanes));
    for (const auto& node : lanes)
    {
        // Tested before a lane is read, so the index into the duck settings below stays under
        // maxLanes.
        if ((int) s.pattern.lanes.size() >= patternlimit::maxLanes)
            break;
        if (! node.hasType (ids::laneType))
            continue;
        auto read = readLane (node, s.packId);
        if (! read)
            continue;
        // The size before push_back is the new lane's index. Storing this after the push would
        // give the settings to the next lane. Skipped nodes leave no gaps, so lanes and duck
        // settings stay aligned.
        s.duck[s.pattern.lanes.size()] = read->duck;
        s.pattern.lanes.push_back (std::move (read->lane));
    }
    return ! s.pattern.lanes.empty() || readBool (root, ids::emptyRack, false);
}

void readMidiLinks (const juce::ValueTree& root, SessionState& s)
{
    for (const auto& node : root.getChildWithName (ids::midiMapType))
    {
        if (! node.hasType (ids::linkType))
            continue;
        const auto param = readText (node, ids::param);
        // A missing controller number reads as -1 and fails the range test, so the link is
        // dropped.
        const auto cc = readInt (node, ids::cc, -1);
        if (param.isNotEmpty() && cc >= 0 && cc <= maxMidiCc)
            s.midiLinks.push_back ({ param, static_cast<std::int32_t> (cc) });
    }
}

void readFavourites (const juce::ValueTree& root, SessionState& s)
{
    // Favourites have no node around them: they lie directly on the root among its other children.
    for (const auto& node : root)
        if (node.hasType (ids::favType))
            s.favourites.add (readText (node, ids::id));
}

constexpr double minTakeBpm = 20.0, maxTakeBpm = 999.0;

// Reads one REC node, or gives nothing when its nested session cannot be read. The knob values
// come from the node itself, the pattern and seeds from the session inside it.
std::optional<Take> readTake (const juce::ValueTree& rec, int place, int depth)
{
    Take take;
    take.number = readInt32 (rec, ids::number, place + 1, INT32_MIN, INT32_MAX);
    take.name = readText (rec, ids::name);
    take.density = readFloat (rec, ids::density, 0.5f);
    take.ghosts = readFloat (rec, ids::ghosts, 0.35f);
    take.swing = readFloat (rec, ids::swing, 0.16f);
    take.humanize = readFloat (rec, ids::humanize, 0.12f);
    take.weird = readFloat (rec, ids::weird, 0.0f);
    // The family comes first because readRecipe does nothing without a RECIPE child, and then this
    // value stands.
    take.roll.family = readGenStyle (rec);
    readRecipe (rec, take.roll);
    const auto bpm = readDouble (rec, ids::bpm, 0.0);
    take.bpm = (std::isfinite (bpm) && bpm >= minTakeBpm && bpm <= maxTakeBpm) ? bpm : 0.0;

    // A full session is read, but only the four parts moved or copied below survive; its lanes
    // travel inside the pattern.
    SessionState nested;
    if (! readSessionBody (rec.getChildWithName (ids::sessionType), nested, depth + 1))
        return std::nullopt;
    take.pattern = std::move (nested.pattern);
    take.reverb = nested.reverb;
    take.humanizeSeed = nested.humanizeSeed;
    take.probSeed = nested.probSeed;

    const auto mixer = rec.getChildWithName (ids::takeMixerType);
    for (int i = 0; i < mixer.getNumProperties(); ++i)
    {
        // The keys are whatever the node carries, so a mixer entry needs no change here to be
        // restored.
        const auto key = mixer.getPropertyName (i);
        const auto value = readDouble (mixer, key, 0.0);
        if (std::isfinite (value))
            take.mixer.set (key, juce::jlimit (0.0, 1.0, value));
    }
    return take;
}

// Reads the kept takes in order. For each node the cache, when given, is asked first; a take it
// knows is copied, any other is read and then offered to it. A take that cannot be read is skipped
// without failing the session.
void readShelf (const juce::ValueTree& root, SessionState& s, int depth, KnownTakes* known)
{
    const auto shelf = root.getChildWithName (ids::shelfType);
    if (! shelf.isValid())
        return;
    s.currentTake = readInt32 (shelf, ids::on, -1, INT32_MIN, INT32_MAX);
    s.takes.reserve ((size_t) shelf.getNumChildren());
    for (int i = 0; i < shelf.getNumChildren(); ++i)
    {
        const auto rec = shelf.getChild (i);
        if (! rec.hasType (ids::recType))
            continue;
        if (const auto* take = known != nullptr ? known->known (rec) : nullptr)
        {
            s.takes.push_back (*take);
            continue;
        }
        if (auto take = readTake (rec, i, depth))
        {
            // Must come before the move in the next statement, which leaves the take's contents
            // unspecified.
            if (known != nullptr)
                known->keep (rec, i, *take);
            s.takes.push_back (std::move (*take));
        }
    }
    // Called once after all takes, and also when some could not be read; a session without a shelf
    // returns earlier and never gets here.
    if (known != nullptr)
        known->shelfRead();
}
} // namespace

// Returns false for a wrong node type, another format version or unusable lanes, and in each case
// leaves out as it was.
bool readSessionBody (const juce::ValueTree& root, SessionState& out, int depth, KnownTakes* known)
{
    if (! root.hasType (ids::sessionType))
        return false;
    SessionState s;
    // Only the exact version is accepted, so a missing one, read as 0, is compared like any other
    // number.
    if (readInt (root, ids::version, 0) != sessionFormatVersion)
        return false;

    // Copied so that the state holds its own tree, apart from the session tree it was read from.
    s.userKits = root.getChildWithName (ids::userKitsType).createCopy();
    s.packId = readText (root, ids::packId);
    s.kitId = readText (root, ids::kitId);
    s.grooveIndex = readInt32 (root, ids::grooveIndex, -1, INT32_MIN, INT32_MAX);
    s.grooveName = readText (root, ids::grooveName, "TAKE 1");
    s.masterSeed = hexDigits (readText (root, ids::masterSeed, "0"));
    s.humanizeSeed = hexDigits (readText (root, ids::humanizeSeed, "0"));
    s.probSeed = hexDigits (readText (root, ids::probSeed, "0"));
    s.snap = readNoteGrid (root);

    // The defaults are laid down first, so a session without a BUS node still gets a complete
    // master lane.
    s.pattern.master = makeMasterLane();
    if (const auto bus = root.getChildWithName (ids::busType); bus.isValid())
        readBus (bus, s.pattern.master);
    readMachineSettings (root, s);
    readFeel (root, s.pattern.feel);
    readRollOrigin (root, s.pattern);
    readColour (root, s.pattern);

    if (! readLanes (root, s))
        return false;

    readPages (root, s.pattern);
    readMidiLinks (root, s);
    readFavourites (root, s);
    // At maxShelfDepth the shelf is ignored, which bounds sessions nested inside takes. The cache
    // is used for the outermost shelf only.
    if (depth < maxShelfDepth)
        readShelf (root, s, depth, depth == 0 ? known : nullptr);

    // A saved number of 0 or less becomes 1.
    s.rollNumber = juce::jmax<std::int32_t> (1, readInt32 (root, ids::rollNumber, 1, INT32_MIN, INT32_MAX));
    s.varySounds = readBool (root, ids::varySounds, false);
    readRollWith (root, s.rollWith);
    s.varyPercent = readInt32 (root, ids::varyPercent, 25, 5, 100);
    s.recipe.family = readGenStyle (root);
    readRecipe (root, s.recipe);
    s.padMap = parsePadMap (readText (root, ids::padMap));

    // Runs last, since it is given both the saved tree and the state that all the steps above have
    // filled.
    upgradeSession (root, s);
    out = std::move (s);
    return true;
}

// For callers whose tree must stay unchanged. A ValueTree is a handle to shared data, so cleaning
// it without the deep copy would strip properties from the caller's session.
bool readSession (const juce::ValueTree& tree, SessionState& out)
{
    if (! tree.hasType (ids::sessionType))
        return false;
    auto copy = tree.createCopy();
    return readOwnedSession (copy, out);
}

// Skips the copy: the caller's tree loses its unusable properties for good, even when reading then
// fails, so pass only a tree that nothing else needs.
bool readOwnedSession (juce::ValueTree& tree, SessionState& out)
{
    if (! tree.hasType (ids::sessionType))
        return false;
    cleanSessionTree (tree);
    return readSessionBody (tree, out, 0);
}
} // namespace dusker
