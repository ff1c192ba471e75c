/*
 * Builds session trees in memory and compares sessions by what they would write. writeSessionTree
 * sets the root's properties and appends its sections; for the shelf it goes through writeShelf to
 * writeTake, which calls writeSessionTree again for the take's own session. That nested session
 * has no takes, so the recursion ends there. The pattern is passed apart from the session, so a
 * take's pattern is written without being copied into the nested one.
 */
#include "core/SessionWriter.h"
#include "core/BusTree.h"
#include "core/FeelTree.h"
#include "core/GrooveStyle.h"
#include "core/LaneTree.h"
#include "core/PageTree.h"
#include "core/RollTree.h"
#include "core/SameTake.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "core/TreeRelease.h"
#include "core/TreeXml.h"

namespace dusker
{
namespace
{
using namespace sessionvalue;

// The map is kept as a plain integer, so a value outside PadMap is possible and is written as
// "chromatic".
juce::String padMapText (std::int32_t padMap)
{
    switch (padMap)
    {
        case static_cast<std::int32_t> (PadMap::gm):  return "gm";
        case static_cast<std::int32_t> (PadMap::mpc): return "mpc";
        default:                                       return "chromatic";
    }
}

juce::String colourKindText (std::uint8_t kind)
{
    switch (kind)
    {
        case 1:  return "tape";
        case 2:  return "sp";
        case 3:  return "vinyl";
        default: return "none";
    }
}

void writeLanes (const SessionState& s, const PatternModel& pattern, juce::ValueTree& root)
{
    // Nodes join the tree before their children do, so each subtree is walked once on joining.
    juce::ValueTree lanes (ids::lanesType);
    root.appendChild (lanes, nullptr);
    // duck has patternlimit::maxLanes entries; a lane past them is written with 0 instead of
    // reading beyond the array.
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
        lanes.appendChild (writeLane (pattern.lanes[i], i < s.duck.size() ? s.duck[i] : 0.0f, s.packId), nullptr);
}

void writeColour (const PatternModel& pattern, juce::ValueTree& root)
{
    // Phrased as "not above 0" so that a NaN amount writes no colour node either.
    if (pattern.colourKind == 0 || ! (pattern.colourAmount > 0.0f))
        return;
    juce::ValueTree colour (ids::colourType);
    colour.setProperty (ids::kind, colourKindText (pattern.colourKind), nullptr);
    colour.setProperty (ids::amount, (double) pattern.colourAmount, nullptr);
    root.appendChild (colour, nullptr);
}

void writeMidiLinks (const std::vector<MidiLink>& links, juce::ValueTree& root)
{
    juce::ValueTree map (ids::midiMapType);
    for (const auto& link : links)
    {
        // Controller 0 is valid, so only negative numbers are left out, along with links that name
        // no parameter.
        if (link.param.isEmpty() || link.cc < 0)
            continue;
        juce::ValueTree node (ids::linkType);
        node.setProperty (ids::param, link.param, nullptr);
        node.setProperty (ids::cc, link.cc, nullptr);
        map.appendChild (node, nullptr);
    }
    // With no link left to write, the root gets no map node at all.
    if (map.getNumChildren() > 0)
        root.appendChild (map, nullptr);
}

void writeFavourites (const juce::StringArray& favourites, juce::ValueTree& root)
{
    // One node per entry directly under the root, in list order and with duplicates kept.
    for (const auto& item : favourites)
    {
        juce::ValueTree fav (ids::favType);
        fav.setProperty (ids::id, item, nullptr);
        root.appendChild (fav, nullptr);
    }
}

// The session tree of s with the given pattern in place of its own, its shelf left empty
// unless withTakes; shared, when given, stands for s's takes.
juce::ValueTree writeSessionTree (const SessionState& s, const PatternModel& pattern, bool withTakes,
                                  const SharedTakes* shared = nullptr);

// A kept take's own session, written with the take's pattern: its pad reverb and seeds in a
// default session.
SessionState sessionOfTake (const Take& take)
{
    // What is not set here goes out with SessionState's defaults, masterSeed as "0" for example.
    // The take's number, name, amounts and recipe sit on the record around this session instead.
    SessionState nested;
    nested.reverb = take.reverb;
    nested.humanizeSeed = take.humanizeSeed;
    nested.probSeed = take.probSeed;
    return nested;
}

void writeTake (const Take& take, juce::ValueTree& shelf)
{
    juce::ValueTree rec (ids::recType);
    rec.setProperty (ids::number, take.number, nullptr);
    rec.setProperty (ids::name, take.name, nullptr);
    rec.setProperty (ids::density, (double) take.density, nullptr);
    rec.setProperty (ids::ghosts, (double) take.ghosts, nullptr);
    rec.setProperty (ids::swing, (double) take.swing, nullptr);
    rec.setProperty (ids::humanize, (double) take.humanize, nullptr);
    rec.setProperty (ids::weird, (double) take.weird, nullptr);
    rec.setProperty (ids::genStyle, grooveStyleId (take.roll.family), nullptr);
    writeRecipe (rec, take.roll);
    // A tempo of 0 or less leaves the key out.
    if (take.bpm > 0.0)
        rec.setProperty (ids::bpm, take.bpm, nullptr);
    shelf.appendChild (rec, nullptr);
    if (! take.mixer.isEmpty())
    {
        juce::ValueTree mixer (ids::takeMixerType);
        for (const auto& value : take.mixer)
            mixer.setProperty (value.name, value.value, nullptr);
        rec.appendChild (mixer, nullptr);
    }
    rec.appendChild (writeSessionTree (sessionOfTake (take), take.pattern, true), nullptr);
}

void writeShelf (const SessionState& s, juce::ValueTree& root, bool withTakes, const SharedTakes* shared)
{
    // Without takes there is no shelf node, and currentTake is then not saved either. When shared
    // is given it decides alone, whatever s.takes holds.
    if (shared != nullptr ? shared->empty() : s.takes.empty())
        return;
    juce::ValueTree shelf (ids::shelfType);
    shelf.setProperty (ids::on, s.currentTake, nullptr);
    root.appendChild (shelf, nullptr);
    // Stopping here still leaves a shelf node, so a head shows that takes exist and which one is
    // current.
    if (! withTakes)
        return;
    // The entries are dereferenced, so none may be null.
    if (shared != nullptr)
        for (const auto& take : *shared)
            writeTake (*take, shelf);
    else
        for (const auto& take : s.takes)
            writeTake (take, shelf);
}

// Whether two trees are the same, both let go leaves first (a dying deep tree costs its size
// times its depth).
bool sameAndReleased (juce::ValueTree a, juce::ValueTree b)
{
    // Compared first, since the release takes both trees apart. A ValueTree is a handle to a
    // shared node, so passing by value copies no nodes, and the caller must have no further use
    // for either tree.
    const bool same = a.isEquivalentTo (b);
    releaseTree (a);
    releaseTree (b);
    return same;
}
} // namespace

juce::ValueTree writeSession (const SessionState& s)
{
    return writeSessionTree (s, s.pattern, true);
}

// s.takes is not consulted, not even for whether there is a shelf, but currentTake still comes
// from s.
juce::ValueTree writeSession (const SessionState& s, const SharedTakes& takes)
{
    return writeSessionTree (s, s.pattern, true, &takes);
}

juce::ValueTree writeSessionHead (const SessionState& s)
{
    return writeSessionTree (s, s.pattern, false);
}

void appendTakeText (const Take& take, std::string& text)
{
    // writeTake needs a parent to append to, so a temporary shelf holds the record and only that
    // child becomes text. The text is added to what the string already holds, and the shelf is let
    // go once that is done.
    juce::ValueTree shelf (ids::shelfType);
    writeTake (take, shelf);
    treexml::appendElement (shelf.getChild (0), text);
    releaseTree (shelf);
}

// bTakes stands for b's takes; b.takes is asked only whether it is empty, because b's head writes
// its shelf node by that. Equal sizes are settled first, so the loop can index both lists.
// autoMixAnalysis is not written, so sessions that differ only there count as the same.
bool writesSameSession (const SessionState& a, const SessionState& b, const std::vector<Take>& bTakes)
{
    // A take at a time: the trees stay small, and the first take that differs ends it.
    if (a.takes.size() != bTakes.size() || a.takes.empty() != b.takes.empty()
        || ! sameAndReleased (writeSessionHead (a), writeSessionHead (b)))
        return false;
    for (size_t i = 0; i < a.takes.size(); ++i)
    {
        // Takes of the same values write the same tree.
        if (sameTake (a.takes[i], bTakes[i]))
            continue;
        // Takes with different values can still write the same tree: a bpm of 0 and one of -1 both
        // leave the key out. So the trees decide here.
        juce::ValueTree shelfA (ids::shelfType), shelfB (ids::shelfType);
        writeTake (a.takes[i], shelfA);
        writeTake (bTakes[i], shelfB);
        if (! sameAndReleased (std::move (shelfA), std::move (shelfB)))
            return false;
    }
    return true;
}

namespace
{
juce::ValueTree writeSessionTree (const SessionState& s, const PatternModel& pattern, bool withTakes, const SharedTakes* shared)
{
    juce::ValueTree root (ids::sessionType);
    root.setProperty (ids::version, sessionFormatVersion, nullptr);
    // upgradeSession looks for these three markers and runs its older-form steps where they are
    // missing. Without handFeel, for instance, a loose hit at t 0 alone on its step would be made
    // to follow the feel on reading. Nested take sessions get the markers too, as they are written
    // here as well.
    root.setProperty (ids::handFeel, 1, nullptr);
    root.setProperty (ids::flatHats, 1, nullptr);
    root.setProperty (ids::seatsOnly, 1, nullptr);
    if (pattern.lanes.empty())
        root.setProperty (ids::emptyRack, true, nullptr);

    root.setProperty (ids::packId, s.packId, nullptr);
    root.setProperty (ids::kitId, s.kitId, nullptr);
    root.setProperty (ids::grooveIndex, s.grooveIndex, nullptr);
    root.setProperty (ids::grooveName, s.grooveName, nullptr);
    // A seed may use all 64 unsigned bits, which a var's signed integer cannot represent, so seeds
    // are saved as hexadecimal text that hexDigits can turn back into the same value.
    root.setProperty (ids::masterSeed, hexText (s.masterSeed), nullptr);
    root.setProperty (ids::humanizeSeed, hexText (s.humanizeSeed), nullptr);
    root.setProperty (ids::probSeed, hexText (s.probSeed), nullptr);
    // Widening a float to double is exact, so narrowing it again gives the same float.
    root.setProperty (ids::snap, (double) s.snap, nullptr);
    root.setProperty (ids::countIn, s.countIn, nullptr);
    root.setProperty (ids::recReplace, s.recReplace, nullptr);
    root.setProperty (ids::recStrength, (double) s.recStrength, nullptr);
    root.setProperty (ids::syncTempo, s.syncTempo, nullptr);
    root.setProperty (ids::clickOn, s.clickOn, nullptr);
    root.setProperty (ids::clickLevel, (double) s.clickLevel, nullptr);
    root.setProperty (ids::clickDiv, (double) s.clickDiv, nullptr);
    root.setProperty (ids::padFixedVel, s.padFixedVel, nullptr);
    root.setProperty (ids::padVel, (double) s.padVel, nullptr);
    root.setProperty (ids::repeatRate, (double) s.repeatRate, nullptr);
    root.setProperty (ids::midiChannel, s.midiChannel, nullptr);
    root.setProperty (ids::velCurve, s.velCurve, nullptr);
    root.setProperty (ids::numBars, juce::jlimit (1, maxBars, pattern.bars), nullptr);
    // A full amount leaves the key out, with a small margin for rounding: 1.0 writes nothing, 0.5
    // is written.
    if (pattern.fxAmount < 0.9999f)
        root.setProperty (ids::fxAmount, (double) pattern.fxAmount, nullptr);
    if (pattern.removedParts != 0)
        root.setProperty (ids::removedParts, pattern.removedParts, nullptr);
    root.setProperty (ids::timeMultiplier, pattern.timeMultiplier, nullptr);
    // The larger of the two counts is taken before the limits apply: bars 4 with retainedBars 2
    // gives 4, which is then held to 1..maxRetainedBars.
    root.setProperty (ids::retainedBars,
                      juce::jlimit (1, patternlimit::maxRetainedBars, juce::jmax (pattern.retainedBars, pattern.bars)),
                      nullptr);
    // A node can have only one parent, and s.userKits is a handle to the session's own node, so a
    // copy joins the tree. Without the copy, releasing a written tree after a comparison would
    // reach the session's kits as well.
    if (s.userKits.isValid())
        root.appendChild (s.userKits.createCopy(), nullptr);

    root.setProperty (ids::uiScale, (double) s.uiScale, nullptr);
    root.setProperty (ids::pageBars, s.pageBars, nullptr);
    root.setProperty (ids::copyImportedSamples, s.copyImportedSamples, nullptr);
    root.setProperty (ids::verbSize, (double) s.reverb.size, nullptr);
    root.setProperty (ids::verbDamp, (double) s.reverb.damp, nullptr);
    root.setProperty (ids::verbPreDelay, (double) s.reverb.preDelay, nullptr);
    root.setProperty (ids::verbWidth, (double) s.reverb.width, nullptr);
    root.setProperty (ids::verbSync, s.reverb.sync, nullptr);
    root.setProperty (ids::verbDivision, s.reverb.division, nullptr);

    // These sections come from the pattern argument, never from s.pattern, which for a take's
    // nested session is just the default. s adds the duck amounts and the pack id for the lanes.
    writeLanes (s, pattern, root);
    writeFeel (pattern.feel, root);
    writeRollOrigin (pattern, root);
    writeColour (pattern, root);
    writeBus (pattern.master, root);

    writePages (pattern, root);
    writeMidiLinks (s.midiLinks, root);
    writeFavourites (s.favourites, root);
    writeShelf (s, root, withTakes, shared);

    root.setProperty (ids::rollNumber, s.rollNumber, nullptr);
    root.setProperty (ids::varyPercent, s.varyPercent, nullptr);
    root.setProperty (ids::varySounds, s.varySounds, nullptr);
    writeRollWith (root, s.rollWith);
    // The session's current recipe, separate from the recipes that writeTake puts on the kept
    // takes' records.
    root.setProperty (ids::genStyle, grooveStyleId (s.recipe.family), nullptr);
    writeRecipe (root, s.recipe);
    root.setProperty (ids::padMap, padMapText (s.padMap), nullptr);
    return root;
}
} // namespace
} // namespace dusker
