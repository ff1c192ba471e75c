// The editor's side of rolling: the whole loop, one lane, the reshape while the density,
// ghosts and weird knobs turn, and telling the library what a sound is.
#include "ui/editor/pattern/PatternSection.h"
#include "core/StyleNames.h"
#include "diagnostics/ActivityScope.h"
#include "ui/toolkit/Fonts.h"
#include "ui/browsers/LibraryDownloads.h"
#include "diagnostics/DiagnosticsLog.h"
#include "grooves/StyleCatalogue.h"
#include "ui/generator/LoopRoller.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// Families 1, 2 and 3 share family 0's styles.
int baseFamily (int family) noexcept
{
    return family >= 1 && family <= 3 ? 0 : family;
}

std::uint64_t freshSeed()
{
    return (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
}

float parameter (const DuskerProcessor& p, const char* id)
{
    return finiteParameterValue (p.getParameterState(), id);
}

// The roll's heard positions as the step grids draw them, and back.
PlacedLanes placedOf (const LaneTimedHits& lanes)
{
    // Every lane gets an entry, empty ones too, so lane indices stay the same on both sides. The
    // added last value of 1 is dropped again by timedOf.
    PlacedLanes out;
    for (const auto& lane : lanes)
    {
        auto& placed = out.emplace_back();
        for (const auto& h : lane)
            placed.push_back ({ h.step, h.index, h.position, h.length, h.velocity, h.chance, 1.0f });
    }
    return out;
}

LaneTimedHits timedOf (const PlacedLanes& lanes)
{
    LaneTimedHits out;
    for (const auto& lane : lanes)
    {
        auto& timed = out.emplace_back();
        for (const auto& h : lane)
            timed.push_back ({ h.step, h.index, h.position, h.length, h.velocity, h.probability });
    }
    return out;
}
} // namespace

void PatternSection::wireRollHooks()
{
    auto& hooks = roller.editor;
    hooks.caption = [this] (const juce::String& text) { shell.showCaption (text); };
    hooks.rememberRollKnobs = [this] { rememberRollKnobs(); };
    // A structural change goes through the full pattern notice, any other through the lighter
    // refresh after an edit; both carry the same label.
    hooks.commit = [this] (bool structural) { structural ? shell.notices().patternChanged ("GENERATE") : shell.notices().refreshAfterEdit ("GENERATE", true); };
    hooks.useLibraryKit = [this] (int index) { return shell.chrome().useLibraryKit (index); };
    hooks.openLibrary = [this] (int mode) { shell.libraryDesk().openLibrary (mode); };
    hooks.feelChanged = [this] (float, float) { shell.window().repaint (shell.layoutRegions().header); };
    hooks.clearEditedMark = [this] { endKnobGesture(); };
    hooks.closeNotePopover = [this] { noteEditor.dismiss(); };
    hooks.refreshMixer = [this] { shell.mixer().refreshMixer(); };
    hooks.refreshLane = [this] (int lane) { sequencerPanel.refreshLane (lane); };
    hooks.downloadSummary = [this] {
        // Without a downloads object the roller gets an empty text and 0, so it needs no null
        // check of its own.
        std::pair<juce::String, float> summary { {}, 0.0f };
        if (auto* downloads = shell.libraryDesk().downloads())
            summary.first = downloads->downloadSummary (&summary.second);
        return summary;
    };
    hooks.glideHits = [this]() -> std::optional<LaneTimedHits> {
        // No value means that no glide is running, which differs from a glide whose lanes hold no
        // hits. While one runs, the roller gets the positions of the current frame.
        if (! sequencerPage.rollMorph().isRunning())
            return std::nullopt;
        return timedOf (sequencerPage.rollMorph().frame());
    };
    hooks.startGlide = [this] (const LaneTimedHits& from, const LaneTimedHits& to, int steps) {
        sequencerPage.startGlide (placedOf (from), placedOf (to), steps);
    };
}

void PatternSection::rollWhenKitLanded()
{
    if (! roller.rollWhenKitLands)
        return;
    // The band's ring follows the download; with none left running the wait ends unrolled.
    roller.refreshKitWait();
    // The flag is tested again because refreshKitWait may just have ended the wait. A negative kit
    // index means that no kit is there yet, so the wait goes on.
    if (! roller.rollWhenKitLands || dusker.currentKitIndex() < 0)
        return;
    // Cleared before the roll, so one wait leads to one attempt, even when rollAll refuses because
    // every lane is locked.
    roller.rollWhenKitLands = false;
    rollAll();
}

bool PatternSection::rollAll()
{
    const auto& pattern = dusker.getPattern();
    // An empty pattern can always be rolled. Otherwise one lane with a free pattern is enough, or
    // one with a free sound while sounds are varied. A lane with only its pattern locked therefore
    // counts when varying is on and not when it is off.
    bool can = pattern.lanes.empty();
    for (const auto& lane : pattern.lanes)
        can = can || (! lane.locked && ! lane.lockPattern) || (dusker.getVarySounds() && ! lane.locked && ! lane.lockSound);
    if (! can)
    {
        shell.showCaption ("EVERY LANE IS LOCKED / UNLOCK A LANE TO ROLL IT");
        return false;
    }
    diagnostics::ActivityScope scope ("rolling");
    roller.generateLoop();
    // What the roll made, not what it started from.
    diagnostics::DiagnosticsLog::instance().write ("roll (" + juce::String (pattern.bars) + (pattern.bars == 1 ? " bar, " : " bars, ")
                                                   + juce::String ((int) pattern.lanes.size()) + " lanes)");
    shell.settings().tourCheer();
    return true;
}

void PatternSection::rollLane (int index)
{
    const auto& pattern = dusker.getPattern();
    if (index < 0 || index >= (int) pattern.lanes.size())
        return;
    // Taken as a string of its own before the roll, as the captions below still need it after the
    // pattern has changed.
    const auto title = laneNameWithNumber (pattern.lanes[(size_t) index]);
    {
        // The reference is confined to this block so that it cannot be used after the roll, which
        // may alter the lanes. A locked sound does not matter here, as only the pattern lock is
        // tested.
        const auto& lane = pattern.lanes[(size_t) index];
        if (lane.locked || lane.lockPattern)
        {
            shell.showCaption ("UNLOCK " + title + " TO ROLL IT");
            return;
        }
    }
    const auto seed = freshSeed();
    const auto& settings = dusker.getRollRecipe();
    // Style and hits come from one fresh seed, but the style pick mixes in a constant so that the
    // two do not start from the same number.
    auto key = pickStyleKey (settings.family, settings.variant, seed ^ 0x57a1e5e1ec7ull);
    // A negative variant leaves the style open. If the loop was rolled in the same base family,
    // the lane then keeps the loop's style: a loop of family 2 with family 0 set stays at family
    // 2, since both reduce to 0. The variant is capped at the last style the family has.
    if (settings.variant < 0 && pattern.rollOn && baseFamily (pattern.rollFamily) == baseFamily (settings.family))
        key = { pattern.rollFamily,
                (std::uint8_t) juce::jmin ((int) pattern.rollVariant, styleCount (pattern.rollFamily) - 1) };

    RollRequest request;
    fillRollRequest (request, key);
    // A lane rolled alone follows the mode of the loop around it, not a mode chosen since. When
    // the two modes agree, the request keeps the percussion style it was filled with.
    if (pattern.rollOn && pattern.rollMode != settings.generationMode)
    {
        request.mode = pattern.rollMode;
        request.percussionStyle = pattern.rollPercussion;
    }
    // Needs the tempo that fillRollRequest has just set, so it cannot move above that call.
    request.laneTraits = dusker.laneTraits (request.tempo);
    // When the roll is refused nothing further happens: no refresh, no stored take, no caption and
    // no start of playback.
    if (! dusker.rollLaneAlone (index, request, seed, "ROLL " + title))
        return;

    shell.notices().refreshAfterCommit (true);
    sequencerPanel.flashLanes ({ index });
    dusker.storeCurrentTake();
    const juce::String style = request.isPercussion() ? percussionStyleName (request.percussionStyle)
                                                      : juce::String (styleName (key));
    shell.showCaption (title + " ROLLED" + fonts::captionSeparator() + style + fonts::longSeparator() + "CLICK THE DIE TO ROLL IT AGAIN");
    shell.chrome().ensurePlaying();
}

RollRequest& PatternSection::fillRollRequest (RollRequest& out, StyleKey key)
{
    // Replaces the whole request, so anything set on it beforehand is lost; callers add their own
    // values afterwards.
    out = dusker::fillRollRequest (dusker, key);
    return out;
}

RollRequest& PatternSection::patternRollRequest (RollRequest& out)
{
    const auto& pattern = dusker.getPattern();
    const auto& settings = dusker.getRollRecipe();
    StyleKey key;
    if (pattern.rollOn)
    {
        // Stored numbers are capped before use, the family at 7 and the variant at the last style
        // of that family, so a pattern with larger values still gets a valid key.
        const int family = juce::jmin ((int) pattern.rollFamily, 7);
        key = { (std::uint8_t) family, (std::uint8_t) juce::jmin ((int) pattern.rollVariant, styleCount (family) - 1) };
    }
    else
    {
        // An open variant of -1 becomes 0 instead of a random pick, so the repeated reshapes of
        // one knob turn keep to the same style.
        key = { (std::uint8_t) settings.family, (std::uint8_t) juce::jmax (0, settings.variant) };
    }
    fillRollRequest (out, key);
    // Has to follow fillRollRequest, which would overwrite these. A reshape then works with what
    // the loop was rolled with, not with the recipe as it is set now.
    if (pattern.rollOn)
    {
        out.fills = pattern.rollFills;
        out.hit = pattern.rollHit;
        out.mode = pattern.rollMode;
        out.percussionStyle = pattern.rollPercussion;
    }
    return out;
}

void PatternSection::rememberRollKnobs()
{
    // Makes the present values the baseline. Without this after a session change,
    // reshapeOnKnobChange would take the new session's knob values for a turn of the knobs and
    // reshape its loop.
    knobs.density = parameter (dusker, paramid::density);
    knobs.ghosts = parameter (dusker, paramid::ghosts);
    knobs.weird = parameter (dusker, paramid::weird);
}

void PatternSection::reshapeOnKnobChange()
{
    const float d = shell.heldParameters().density.value();
    const float g = shell.heldParameters().ghosts.value();
    const float w = shell.heldParameters().weird.value();
    if (juce::approximatelyEqual (d, knobs.density) && juce::approximatelyEqual (g, knobs.ghosts)
        && juce::approximatelyEqual (w, knobs.weird))
    {
        if (knobs.active)
        {
            // A fixed amount a tick: the gesture ends after 420 ms worth of quiet frames.
            knobs.quietMs += 16;
            // With 16 added on each tick, 26 quiet ticks give 416 and the 27th gives 432, which
            // ends the gesture.
            if (knobs.quietMs >= 420)
                endKnobGesture();
        }
        return;
    }
    // Compared before the new values are stored below, since afterwards no knob would seem to have
    // moved.
    const bool densityMoved = ! juce::approximatelyEqual (d, knobs.density);
    const bool ghostsMoved = ! juce::approximatelyEqual (g, knobs.ghosts);
    knobs.density = d;
    knobs.ghosts = g;
    knobs.weird = w;
    knobs.quietMs = 0;
    if (! knobs.active)
    {
        knobs.active = true;
        knobs.reshapes = 0;
        // The knob that starts the gesture names it, density before ghosts before weird if several
        // moved in the same tick. The label then stays, even when another knob joins in.
        knobs.label = densityMoved ? "DENSITY" : (ghostsMoved ? "GHOSTS" : "WEIRD");
        dusker.setEditGesture (true);
    }
    RollRequest request;
    patternRollRequest (request);
    const auto& pattern = dusker.getPattern();
    // The traits are worked out only when at least one lane has a genSeed of 0, which spares the
    // other reshapes that work on every tick of a turn.
    if (std::any_of (pattern.lanes.begin(), pattern.lanes.end(), [] (const Lane& l) { return l.genSeed == 0; }))
        request.laneTraits = dusker.laneTraits (request.tempo);
    // Every reshape of the gesture stays one undo step under the gesture's label.
    dusker.reshapeLoop (request, freshSeed(), *knobs.label);
    shell.notices().refreshAfterCommit (false);
    ++knobs.reshapes;
    shell.window().repaint (shell.layoutRegions().machineBand);
}

void PatternSection::setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind)
{
    const bool unknown = kind == SoundKind::unknown;
    const auto name = soundKindName ((int) kind);
    const bool ok = dusker.nameSoundKind (packId, sampleId, kind, unknown ? juce::String ("TOLVA DECIDES") : "IT'S A " + name);
    // On failure only the caption changes; the views are refreshed after a successful save alone.
    if (! ok)
    {
        shell.showCaption ("COULD NOT SAVE WHAT THE SOUND IS");
        return;
    }
    shell.notices().patternChanged();
    shell.showCaption (unknown ? juce::String ("TOLVA DECIDES WHAT IT IS AGAIN") : "IT'S A " + name);
}

void PatternSection::endKnobGesture()
{
    // The active flag and the label go together: the next movement sets both again before the
    // label is read. Besides the quiet timer, the roller ends a gesture here through its
    // clearEditedMark hook.
    knobs.active = false;
    knobs.quietMs = 0;
    dusker.setEditGesture (false);
    knobs.label.reset();
}
} // namespace dusker::editor
