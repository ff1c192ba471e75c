/*
 * Compares two sessions field by field and returns one line of text per difference, so an empty
 * result means that no compared field differs. Each function handles one type, gathers its lines
 * in a Diff and returns them; its caller puts the part's name in front, so a line grows into a
 * full path on its way up from steps and layers through lanes, patterns and takes to the session.
 * Fields are listed by hand, so a field added to a type goes unnoticed until it is added here too.
 */
#include "SessionCompare.h"
#include <sstream>

namespace dusker::testsupport
{
namespace
{
// Collects the lines of one comparison. same() handles single values, sameArray() fixed arrays,
// and nested() takes over the lines of a finished inner comparison.
struct Diff
{
    std::vector<std::string> out;
    // Put in front of what same(), sameArray() and nested() add. It stays set until changed, so
    // code that sets it in a loop must clear it before comparing fields outside that loop.
    std::string prefix;

    template <typename T>
    static std::string text (const T& v)
    {
        // Streams print six significant digits by default, so two floats that differ further down
        // are reported with the same text on both sides.
        std::ostringstream s;
        if constexpr (std::is_same_v<T, juce::String>)
            s << '"' << v.toStdString() << '"';
        else if constexpr (std::is_enum_v<T>)
            s << static_cast<long long> (v);
        else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
            s << (int) v;
        else
            s << v;
        return s.str();
    }

    template <typename T>
    void same (const char* name, const T& a, const T& b)
    {
        // Uses the type's own ==, with no tolerance, so floats must match exactly and a NaN is
        // reported as different even from another NaN.
        if (! (a == b))
            out.push_back (prefix + name + ": " + text (a) + " vs " + text (b));
    }

    template <typename T, size_t N>
    void sameArray (const char* name, const std::array<T, N>& a, const std::array<T, N>& b)
    {
        // The temporary string lives until the call has returned, so passing its c_str() is fine.
        for (size_t i = 0; i < N; ++i)
            same ((std::string (name) + "[" + std::to_string (i) + "]").c_str(), a[i], b[i]);
    }

    void nested (const std::string& name, const std::vector<std::string>& inner)
    {
        // For the name "eq", the inner line "cutLo: 20 vs 30" becomes "eq.cutLo: 20 vs 30"; one
        // level up it may read "lanes[3].eq.cutLo: 20 vs 30". An empty inner list adds nothing.
        for (const auto& line : inner)
            out.push_back (prefix + name + "." + line);
    }
};

// Both macros expect a Diff named d and the two objects a and b in scope. The label is the
// argument's source text, so SAME (traits.kind) reports "traits.kind".
#define SAME(field) d.same (#field, a.field, b.field)
#define SAME_ARRAY(field) d.sameArray (#field, a.field, b.field)

// Both sides must have the same number of steps, since the loop counts by a and indexes b. The
// hits within a step may differ in number.
std::vector<std::string> stepsDifferences (const LaneSteps& a, const LaneSteps& b)
{
    Diff d;
    for (size_t step = 0; step < a.size(); ++step)
    {
        // With different counts the hits cannot be paired, so one line reports the sizes and the
        // step's contents are skipped.
        if (a[step].size() != b[step].size())
        {
            d.out.push_back ("steps[" + std::to_string (step) + "] size " + std::to_string (a[step].size()) + " vs "
                             + std::to_string (b[step].size()));
            continue;
        }
        for (size_t i = 0; i < a[step].size(); ++i)
        {
            // Hits are paired by position, so the same hits in another order count as differences.
            // A line reads, for example, "steps[4][1].v: 0.5 vs 0.7".
            d.prefix = "steps[" + std::to_string (step) + "][" + std::to_string (i) + "].";
            const auto& x = a[step][i];
            const auto& y = b[step][i];
            d.same ("t", x.t, y.t);
            d.same ("gate", x.gate, y.gate);
            d.same ("v", x.v, y.v);
            d.same ("p", x.p, y.p);
            d.same ("cond", x.cond, y.cond);
            d.same ("followsFeel", x.followsFeel, y.followsFeel);
            d.same ("ly", x.ly, y.ly);
            d.same ("pinned", x.pinned, y.pinned);
            d.same ("pinnedOffset", x.pinnedOffset, y.pinnedOffset);
            d.same ("feelIndex", x.feelIndex, y.feelIndex);
        }
    }
    return d.out;
}

std::vector<std::string> eqDifferences (const LaneEQ& a, const LaneEQ& b)
{
    Diff d;
    SAME (cutLo); SAME (cutHi); SAME (cutLoSlope); SAME (cutHiSlope);
    SAME_ARRAY (peakF); SAME_ARRAY (peakG); SAME_ARRAY (peakQ);
    return d.out;
}

std::vector<std::string> shapeDifferences (const LayerShape& a, const LayerShape& b)
{
    Diff d;
    SAME (gainDb); SAME (pitch); SAME (pan); SAME (fine); SAME (start); SAME (end);
    SAME (attack); SAME (release); SAME (attackCurve); SAME (releaseCurve); SAME (reverse);
    return d.out;
}

std::vector<std::string> refDifferences (const SampleRef& a, const SampleRef& b)
{
    Diff d;
    SAME (packId); SAME (sampleId); SAME (externalPath); SAME (isExternal);
    return d.out;
}

// previousMix is compared element by element, so a line names the index that differs, such as
// "previousMix[2]".
std::vector<std::string> choiceDifferences (const mixpreset::Choice& a, const mixpreset::Choice& b)
{
    Diff d;
    SAME (modulesOn); SAME (flagA); SAME (flagB); SAME (dressHash); SAME (id); SAME (amount);
    SAME (masterHash); SAME_ARRAY (previousMix); SAME (name); SAME (index);
    return d.out;
}

// The sound modules and the eq go through the same functions that laneDifferences uses for the
// lane's own, so a field added there is covered in both places.
std::vector<std::string> dressDifferences (const LaneDress& a, const LaneDress& b)
{
    Diff d;
    d.nested ("modules", modulesDifferences (a.modules, b.modules));
    d.nested ("eq", eqDifferences (a.eq, b.eq));
    SAME (saturate); SAME (dust); SAME (reverb); SAME (sound); SAME (mix);
    return d.out;
}

std::vector<std::string> feelDifferences (const Feel& a, const Feel& b)
{
    Diff d;
    SAME (on); SAME (slots); SAME (timing); SAME (velocity); SAME (ref); SAME (grid);
    for (size_t r = 0; r < a.dt.size(); ++r)
    {
        // The macro prints its argument as written, so the label says "dt[r]" with the letter r.
        // The prefix supplies the actual row: "row2.dt[r][5]: ...".
        d.prefix = "row" + std::to_string (r) + ".";
        SAME_ARRAY (dt[r]);
        SAME_ARRAY (vs[r]);
    }
    return d.out;
}

// Serves both a take's roll and the session's recipe, which are told apart by the name their
// callers pass to nested().
std::vector<std::string> rollDifferences (const RollSettings& a, const RollSettings& b)
{
    Diff d;
    SAME (family); SAME (variant); SAME (fills); SAME (leanSwing); SAME (leanTolva); SAME (leanLoose); SAME (hit);
    SAME (colour); SAME (tempoLock); SAME (autoDucking); SAME (generationMode); SAME (percussionStyle); SAME (bars);
    return d.out;
}

std::vector<std::string> reverbDifferences (const PadReverbSettings& a, const PadReverbSettings& b)
{
    Diff d;
    SAME (size); SAME (damp); SAME (preDelay); SAME (width); SAME (sync); SAME (division);
    return d.out;
}

std::vector<std::string> takeDifferences (const Take& a, const Take& b)
{
    Diff d;
    d.nested ("pattern", patternDifferences (a.pattern, b.pattern));
    // The mixer is compared as a whole with its own ==, so the line does not tell which part
    // differs.
    if (! (a.mixer == b.mixer))
        d.out.push_back ("mixer differs");
    d.nested ("reverb", reverbDifferences (a.reverb, b.reverb));
    SAME (density); SAME (ghosts); SAME (weird); SAME (swing); SAME (humanize);
    SAME (humanizeSeed); SAME (probSeed);
    d.nested ("roll", rollDifferences (a.roll, b.roll));
    SAME (bpm); SAME (number); SAME (name);
    return d.out;
}
} // namespace

// From here on the functions stand outside the unnamed namespace. dressDifferences and
// takeDifferences above already call two of them, so these need a declaration ahead of this file's
// code.
std::vector<std::string> modulesDifferences (const SoundModules& a, const SoundModules& b)
{
    Diff d;
    SAME (insertedMask);
    SAME (eqOn); SAME (saturationOn); SAME (reverbOn); SAME (boomOn); SAME (effectsOn); SAME (chorusOn);
    SAME (pitchOn); SAME (ageOn); SAME (glueOn); SAME (tapeOn); SAME (limitOn); SAME (toneOn); SAME (punchOn);
    SAME (soundOn);
    SAME (ageAmount); SAME (glueAmount); SAME (tapeAmount); SAME (limitAmount); SAME (boomAmount); SAME (boomTune);
    SAME (effectAmount); SAME (effectMix); SAME (satTone); SAME (satBias); SAME (satCrunch); SAME (satMix);
    SAME (boomDecay); SAME (boomDrive); SAME (boomFocus); SAME (boomMix); SAME (chorusRate); SAME (chorusDepth);
    SAME (chorusDelay); SAME (chorusFeedback); SAME (chorusWidth); SAME (chorusMix); SAME (pitchShift);
    SAME (pitchFine); SAME (pitchGrain); SAME (pitchDelay); SAME (pitchFeedback); SAME (pitchMix);
    SAME (effectRate); SAME (effectDepth); SAME (effectFeedback); SAME (effectTone); SAME (reverbCut);
    SAME (effectMode); SAME (limitCeiling); SAME (limitDrive); SAME (toneLow); SAME (toneLowFreq); SAME (toneHigh);
    SAME (toneHighFreq); SAME (toneTrim); SAME (punchAttack); SAME (punchSustain); SAME (glueThreshold);
    SAME (glueRatio); SAME (glueAttack); SAME (glueRelease); SAME (glueMakeup); SAME (tapeSpeed); SAME (tapeDrive);
    SAME (tapeBias); SAME (tapeWobble); SAME (tapeHiss); SAME (limitStyle); SAME (limitRelease); SAME (ageMode);
    SAME (ageBits); SAME (ageRate); SAME (ageDust); SAME (ageWear);
    // slots goes through sameArray(), which takes std::array alone; a change to another container
    // needs a loop here.
    SAME_ARRAY (slots);
    return d.out;
}

// Covers a lane from its name and steps to its layers, modules, eq and ducking. patternDifferences
// uses it for the master as well as for the ordinary lanes.
std::vector<std::string> laneDifferences (const Lane& a, const Lane& b)
{
    Diff d;
    SAME (name); SAME (customName); SAME (role); SAME (colour);
    d.nested ("steps", stepsDifferences (a.steps, b.steps));
    SAME (locked); SAME (lockPattern); SAME (lockSound); SAME (genSeed);
    SAME (traits.kind); SAME (traits.band); SAME (traits.decay); SAME (traits.pitchClass); SAME (traits.flags); SAME (hasBand); SAME (band);
    d.nested ("assist", choiceDifferences (a.assist, b.assist));
    SAME (fxOff); SAME (muted); SAME (solo);
    d.nested ("sample", refDifferences (a.sample, b.sample));
    for (size_t i = 0; i < 2; ++i)
        d.nested ("layerRefs[" + std::to_string (i) + "]", refDifferences (a.layerRefs[i], b.layerRefs[i]));
    SAME_ARRAY (layerOn);
    for (size_t i = 0; i < layerCount; ++i)
    {
        const auto& x = a.matches[i];
        const auto& y = b.matches[i];
        // The entry's plain fields get their path from the prefix, because x and y are compared
        // directly and not through the macros.
        d.prefix = "matches[" + std::to_string (i) + "].";
        d.same ("kind", x.kind, y.kind);
        d.sameArray ("print", x.print, y.print);
        d.same ("hasPrint", x.hasPrint, y.hasPrint);
        d.same ("own", x.own, y.own);
        d.same ("name", x.name, y.name);
        // nested() adds the prefix too, and the name on the next line already holds the index.
        // Without clearing, the path would read "matches[0].matches[0].ref", and the fields
        // compared after the loop would carry the last index.
        d.prefix.clear();
        d.nested ("matches[" + std::to_string (i) + "].ref", refDifferences (x.ref, y.ref));
    }
    SAME_ARRAY (layerMute); SAME_ARRAY (norm); SAME (ns); SAME_ARRAY (layerMix);
    // The shapes are obtained by calling layerShape() with an int index, unlike the arrays around
    // it, which are indexed directly.
    for (int i = 0; i < layerCount; ++i)
        d.nested ("shape[" + std::to_string (i) + "]", shapeDifferences (a.layerShape (i), b.layerShape (i)));
    SAME (pitch); SAME (trimStart); SAME (trimEnd); SAME (reverse); SAME (attack); SAME (release);
    SAME (attackCurve); SAME (releaseCurve); SAME (masterAttack); SAME (masterRelease); SAME (masterTrimStart);
    SAME (masterTrimEnd); SAME (masterReverse);
    for (size_t i = 0; i < layerCount; ++i)
        d.nested ("layerEq[" + std::to_string (i) + "]", eqDifferences (a.layerEq[i], b.layerEq[i]));
    SAME (hand.on);
    // With both off, the four values are skipped. With one side on, they are compared as well,
    // next to the line for hand.on.
    if (a.hand.on || b.hand.on) // the shape of a hand response that is off is not kept
    {
        SAME (hand.a); SAME (hand.b); SAME (hand.c); SAME (hand.d);
    }
    SAME (handTouched);
    SAME (nudgeMs); SAME (level); SAME (pan); SAME (saturate); SAME (dust);
    d.nested ("modules", modulesDifferences (a.modules, b.modules));
    d.nested ("dress", dressDifferences (a.dress, b.dress));
    SAME (swingOff); SAME (nudge); SAME (humTime); SAME (humanizeOverride); SAME (humVel);
    d.nested ("eq", eqDifferences (a.eq, b.eq));
    SAME (reverb); SAME (choke); SAME (retrig); SAME (fadeMs); SAME (midiNote); SAME (duckSrc); SAME (duckAmt);
    SAME (duckRel); SAME (duckAtk); SAME (duckOn);
    return d.out;
}

// Compares the lanes, the master, the feel and the stored pages. A difference in the number of
// lanes is reported but does not stop the comparison.
std::vector<std::string> patternDifferences (const PatternModel& a, const PatternModel& b)
{
    Diff d;
    if (a.lanes.size() != b.lanes.size())
        d.out.push_back ("lane count " + std::to_string (a.lanes.size()) + " vs " + std::to_string (b.lanes.size()));
    // Runs to the shorter list: with 8 lanes against 6, the first 6 are compared and the count
    // line stands for the other two.
    for (size_t i = 0; i < std::min (a.lanes.size(), b.lanes.size()); ++i)
        d.nested ("lanes[" + std::to_string (i) + "]", laneDifferences (a.lanes[i], b.lanes[i]));
    SAME (bars); SAME (colourKind); SAME (colourAmount); SAME (rollOn); SAME (rollFamily); SAME (rollVariant);
    SAME (rollFills); SAME (rollHit); SAME (rollMode); SAME (rollPercussion); SAME (fxAmount);
    d.nested ("master", laneDifferences (a.master, b.master));
    d.nested ("feel", feelDifferences (a.feel, b.feel));
    // The page count of a is used to index b, so both patterns must have the same number of pages.
    for (size_t page = 0; page < a.pages.size(); ++page)
    {
        const auto name = "pages[" + std::to_string (page) + "]";
        // Lanes of a page are paired by index, so pages of different size get one line and are
        // skipped.
        if (a.pages[page].size() != b.pages[page].size())
        {
            d.out.push_back (name + " size differs");
            continue;
        }
        for (size_t lane = 0; lane < a.pages[page].size(); ++lane)
            d.nested (name + "[" + std::to_string (lane) + "]", stepsDifferences (a.pages[page][lane], b.pages[page][lane]));
    }
    SAME_ARRAY (pageSaved); SAME (activeVariation); SAME (fillEvery); SAME (followChain); SAME_ARRAY (chain);
    SAME (chainLength); SAME (retainedBars); SAME (timeMultiplier); SAME (removedParts);
    return d.out;
}

// The top of the comparison: the pattern, the takes and the session's settings all end up in this
// one list.
std::vector<std::string> sessionDifferences (const SessionState& a, const SessionState& b)
{
    Diff d;
    d.nested ("pattern", patternDifferences (a.pattern, b.pattern));
    // Two invalid trees count as equal, and one valid tree against an invalid one as different.
    // Two valid trees are compared by content with isEquivalentTo(), because == on a ValueTree
    // asks whether both refer to the same underlying object.
    if (a.userKits.isValid() != b.userKits.isValid()
        || (a.userKits.isValid() && ! a.userKits.isEquivalentTo (b.userKits)))
        d.out.push_back ("userKits differ");
    d.nested ("reverb", reverbDifferences (a.reverb, b.reverb));
    SAME (packId); SAME (kitId); SAME (grooveIndex); SAME (grooveName);
    // Reported without the values: same() would have to stream them as text.
    if (a.favourites != b.favourites)
        d.out.push_back ("favourites differ");
    SAME (masterSeed); SAME (humanizeSeed); SAME (probSeed); SAME_ARRAY (duck); SAME (snap); SAME (uiScale);
    SAME (pageBars); SAME (countIn); SAME (recReplace); SAME (recStrength); SAME (syncTempo); SAME (clickOn);
    SAME (clickLevel); SAME (clickDiv); SAME (padFixedVel); SAME (padVel); SAME (repeatRate); SAME (midiChannel);
    SAME (velCurve); SAME (copyImportedSamples);
    if (a.takes.size() != b.takes.size())
        d.out.push_back ("take count " + std::to_string (a.takes.size()) + " vs " + std::to_string (b.takes.size()));
    // As with lanes, the takes both sides have are compared by index. A take inserted at the front
    // therefore shows up as differences in the ones after it.
    for (size_t i = 0; i < std::min (a.takes.size(), b.takes.size()); ++i)
        d.nested ("takes[" + std::to_string (i) + "]", takeDifferences (a.takes[i], b.takes[i]));
    SAME (currentTake); SAME (rollNumber); SAME (varyPercent); SAME (varySounds);
    if (a.rollWith != b.rollWith)
        d.out.push_back ("rollWith differs");
    d.nested ("recipe", rollDifferences (a.recipe, b.recipe));
    SAME (padMap);
    if (a.midiLinks.size() != b.midiLinks.size())
        d.out.push_back ("midi link count differs");
    for (size_t i = 0; i < std::min (a.midiLinks.size(), b.midiLinks.size()); ++i)
    {
        // The links are compared by position, so the same links in another order are reported, for
        // example as "midiLinks[0].cc: 7 vs 10".
        d.prefix = "midiLinks[" + std::to_string (i) + "].";
        d.same ("param", a.midiLinks[i].param, b.midiLinks[i].param);
        d.same ("cc", a.midiLinks[i].cc, b.midiLinks[i].cc);
    }
    return d.out;
}
#undef SAME
#undef SAME_ARRAY
} // namespace dusker::testsupport
