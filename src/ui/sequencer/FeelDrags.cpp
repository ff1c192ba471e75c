// Swing and looseness drags of the top bar: global through the "swing" and "humanize"
// parameters when no lane is selected, else per lane. Every movement applies start value +
// amount, so dragging back to the press point restores the start values.
#include "core/StyleNames.h"
#include "grooves/GrooveFeel.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker
{
namespace
{
const char* feelParameter (bool humanize)
{
    return humanize ? paramid::humanize : paramid::swing;
}

// A pattern whose swung notes all sit on eighth off-beats is heard swinging only on an
// eighth grid.
bool onlyEighthOffbeats (const PatternModel& pattern, int steps)
{
    int eighths = 0;
    for (const auto& lane : pattern.lanes)
        for (int s = 0; s < std::min (steps, 64); ++s)
            for (const auto& h : lane.steps[(size_t) s])
            {
                // Hits that are pinned or do not follow the feel have no say in the choice of
                // grid.
                if (! h.followsFeel || h.pinned)
                    continue;
                // Steps are sixteenths, so an odd one needs the sixteenth grid. Hits on 0, 2, 4
                // and 6 pass, a further one on 3 fails, and hits on the beats alone also give
                // false because eighths stays 0.
                if (s % 2 == 1)
                    return false;
                if (s % 4 == 2)
                {
                    if (lane.swingOff > 0.0f)
                        return false;
                    ++eighths;
                }
            }
    return eighths > 0;
}
} // namespace

// The value a lane is heard with; an index outside the lanes gives the global one. A looseness
// override replaces the global value, and a negative one means none is set, so the global is
// scaled by humTime. Swing is an offset instead: 0.3 global with 0.2 on the lane gives 0.5.
float SequencerEdits::effectiveFeel (int lane, bool humanize) const
{
    const float global = t.parameter (feelParameter (humanize));
    const auto& lanes = t.pattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return global;
    const auto& l = lanes[(size_t) lane];
    if (humanize)
        return l.humanizeOverride >= 0.0f ? juce::jlimit (0.0f, 1.0f, l.humanizeOverride)
                                          : juce::jlimit (0.0f, 1.0f, global * l.humTime);
    return juce::jlimit (0.0f, 1.0f, global + l.swingOff);
}

juce::String SequencerEdits::selectedLanesLabel (const std::vector<int>& lanes) const
{
    if (lanes.empty())
        return {};
    if (lanes.size() == 1)
    {
        const auto& all = t.pattern().lanes;
        return lanes[0] >= 0 && lanes[0] < (int) all.size() ? laneTitle (all[(size_t) lanes[0]]).toUpperCase()
                                                           : juce::String();
    }
    return juce::String ((int) lanes.size()) + " LANES";
}

// Call this at the press, before nudgeFeel, and with the same lanes in the same order, since
// nudgeFeel pairs them with startValues by position. Resetting feel also clears moved, which
// allows the grid check once more.
void SequencerEdits::beginFeelDrag (bool humanize, const std::vector<int>& lanes)
{
    feel = {};
    for (int lane : lanes)
        feel.startValues.push_back (effectiveFeel (lane, humanize));
    feel.dragStartValue = feel.startValues.empty() ? t.parameter (feelParameter (humanize)) : feel.startValues[0];
}

EditOutcome SequencerEdits::nudgeFeel (bool humanize, float amount, const std::vector<int>& lanes)
{
    auto& pattern = t.pattern();
    EditOutcome out;
    bool patternChanged = false;
    // Runs only on the first real movement of a swing drag, so the grid cannot switch halfway
    // through.
    if (! humanize && ! feel.moved && amount != 0.0f)
    {
        // A feel that is on with another grid, or with a ref above 0, is left as it is.
        const bool ruleApplies = ! pattern.feel.on || (pattern.feel.grid == 16 && pattern.feel.ref <= 0.0f);
        if (ruleApplies && onlyEighthOffbeats (pattern, loopSteps()))
        {
            if (! pattern.feel.on)
            {
                pattern.feel = Feel {};
                pattern.feel.on = true;
            }
            pattern.feel.grid = 8;
            // The old swing belonged to the sixteenth grid, so the drag restarts from 0 and the
            // start values are read again. With 0.4 before and a movement of 0.1, the swing
            // becomes 0.1 and not 0.5.
            t.setParameter (paramid::swing, 0.0f);
            feel.startValues.clear();
            for (int lane : lanes)
                feel.startValues.push_back (effectiveFeel (lane, false));
            feel.dragStartValue = feel.startValues.empty() ? 0.0f : feel.startValues[0];
            out.caption = "SWINGING THE 8THS";
            patternChanged = true;
        }
    }
    // Set only after the grid check above, which tests it.
    if (amount != 0.0f)
        feel.moved = true;

    if (lanes.empty())
    {
        t.setParameter (feelParameter (humanize), juce::jlimit (0.0f, 1.0f, feel.dragStartValue + amount));
        const juce::String label = humanize ? "LOOSE" : "SWING";
        // A grid switch changed the pattern as well and needs a commit; a movement of the
        // parameter alone only pushes an undo step.
        if (patternChanged)
            t.commit (label);
        else
            t.pushUndo (label);
        out.committed = true;
        return out;
    }

    // Read after the grid switch, which may have set it to 0. Lanes store their distance from it:
    // a target of 0.5 over a global 0.3 is kept as 0.2, and effectiveFeel adds the two again.
    const float globalSwing = t.parameter (paramid::swing);
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        const int index = lanes[i];
        if (index < 0 || index >= (int) pattern.lanes.size() || i >= feel.startValues.size())
            continue;
        auto& lane = pattern.lanes[(size_t) index];
        const float e = juce::jlimit (0.0f, 1.0f, feel.startValues[i] + amount);
        if (humanize)
        {
            // The override is absolute, so nothing is subtracted.
            lane.humanizeOverride = e;
            lane.humTime = 1.0f;
            lane.humVel = 1.0f;
        }
        else
            lane.swingOff = juce::jlimit (-1.0f, 1.0f, e - globalSwing);
    }
    t.commit ((humanize ? "LOOSE " : "SWING ") + selectedLanesLabel (lanes));
    out.committed = true;
    out.refreshLanes = lanes;
    return out;
}

EditOutcome SequencerEdits::resetFeelControl (bool humanize, const std::vector<int>& lanes)
{
    auto& pattern = t.pattern();
    EditOutcome out;
    out.committed = true;
    if (lanes.empty())
    {
        bool gridChanged = false;
        auto setGrid = [&] (int grid)
        {
            // gridChanged is set only on a real change, because it decides below between a commit
            // and a plain undo step.
            if (pattern.feel.on && pattern.feel.ref <= 0.0f && pattern.feel.grid != grid)
            {
                pattern.feel.grid = (std::uint8_t) grid;
                gridChanged = true;
            }
        };
        if (pattern.rollOn)
        {
            // Family and variant are clamped before the lookup, the variant to the count of its
            // own family, so the stored numbers cannot point past the styles.
            const int family = std::min ((int) pattern.rollFamily, 7);
            const int variant = juce::jlimit (0, styleCount (family) - 1, (int) pattern.rollVariant);
            const auto style = feelForStyle ({ (std::uint8_t) family, (std::uint8_t) variant }, 0.0f, 0.0f, 0.0f);
            if (humanize)
                t.setParameter (paramid::humanize, style.humanize);
            else
            {
                t.setParameter (paramid::swing, style.swing);
                setGrid (style.steps == 8 ? 8 : 16);
            }
        }
        else
        {
            t.setParameter (feelParameter (humanize), t.parameterDefault (feelParameter (humanize)));
            if (! humanize)
                setGrid (16);
        }
        const juce::String label = humanize ? "LOOSE" : "SWING";
        if (gridChanged)
            t.commit (label);
        else
            t.pushUndo (label);
        return out;
    }
    // For looseness -1 removes the override, and the lane follows the global value times humTime
    // again; for swing 0 removes the offset. Indices without a lane are skipped.
    for (int index : lanes)
        if (auto* lane = laneAt (index))
            (humanize ? lane->humanizeOverride : lane->swingOff) = humanize ? -1.0f : 0.0f;
    t.commit ((humanize ? "LOOSE " : "SWING ") + selectedLanesLabel (lanes));
    out.refreshLanes = lanes;
    return out;
}
} // namespace dusker
