/*
 * Copies the processor's state into the generator band and wires the user's actions back the other
 * way. A control on the band calls a settings operation or the roller, and their hooks lead back
 * to refreshMachineBand, which reads the whole state again instead of patching single values.
 * linkRollChoosers replaces the refreshRollWith hook that linkMachineBand sets, so it has to run
 * second, or an open shelf stops following the choice. The lambdas hold references to the band,
 * processor, roller, operations, picker and shelf, which must outlive the callbacks.
 */
#include "ui/generator/BandLink.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleCatalogue.h"
#include "ui/generator/RollCaptions.h"
#include <cmath>

namespace dusker
{
namespace
{
// Mixes v into the running value h. The result depends on the order of the calls, so reordered
// lanes or hits are meant to give a different fingerprint.
std::uint64_t fold (std::uint64_t h, std::uint64_t v) noexcept
{
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

juce::String tempoRangeOf (const RollSettings& s)
{
    // A match lowers lo and raises hi, so hi still at 0 after the loops means that no style
    // matched and the text is VARY. Several matches merge into one span: 80 to 95 and 90 to 110
    // read as 80 to 110.
    double lo = 1e9, hi = 0.0;
    if (s.generationMode == rolllimit::percussionMode)
        for (int style = firstEnsembleStyle; style < firstEnsembleStyle + ensembleStyleCount; ++style)
        {
            if (s.percussionStyle != 0 && s.percussionStyle != style)
                continue;
            if (const auto* spec = percussionStyleSpec (style))
            {
                lo = std::min (lo, spec->tempoMin);
                hi = std::max (hi, spec->tempoMax);
            }
        }
    else
        for (const auto key : styleKeysFor (s.family))
        {
            // A negative variant keeps the family's whole pool. Otherwise both numbers must match,
            // since a variant number means nothing without its family.
            if (s.variant >= 0 && ! (key.family == s.family && key.variant == s.variant))
                continue;
            lo = std::min (lo, styleTempo (key).min);
            hi = std::max (hi, styleTempo (key).max);
        }
    if (hi <= 0.0)
        return "VARY";
    return juce::String (juce::roundToInt (lo)) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93"))
         + juce::String (juce::roundToInt (hi));
}
} // namespace

std::uint64_t takeFingerprint (const PatternModel& p)
{
    // Steps past the clamped length are not read, so hits lying beyond the loop's end leave the
    // value unchanged.
    const int bars = juce::jlimit (1, 4, (int) p.bars);
    std::uint64_t h = fold (0, (std::uint64_t) bars);
    h = fold (h, p.lanes.size());
    for (const auto& lane : p.lanes)
    {
        h = fold (h, (std::uint64_t) lane.role);
        h = fold (h, (std::uint64_t) lane.name.hashCode64());
        h = fold (h, (std::uint64_t) (lane.sample.packId + ":" + lane.sample.sampleId).hashCode64());
        for (int s = 0; s < bars * stepsPerBar; ++s)
            for (const auto& hit : lane.steps[(size_t) s])
            {
                // Empty steps add nothing, so the step number goes in with each hit to tell the
                // same hit on two steps apart. Times and levels are rounded to thousandths: 0.5001
                // and 0.5003 count as equal.
                h = fold (h, (std::uint64_t) s);
                h = fold (h, (std::uint64_t) std::llround (hit.t * 1000.0f));
                h = fold (h, (std::uint64_t) std::llround (hit.v * 1000.0f));
            }
    }
    return h;
}

int nextRollBars (const RollSettings& s, const PatternModel& loop)
{
    // A set length wins, capped at 4 bars; a value below 1 means the length follows the loop.
    if (s.bars >= 1)
        return std::min<int> (s.bars, 4);
    int bars = juce::jlimit (1, 4, (int) loop.bars);
    // Family 6 takes 4 bars, and the other families stretch a 1 bar loop to 2 and keep 2, 3 or 4.
    // Percussion and family 7 keep the loop's own length, so a 1 bar loop stays at 1.
    if (s.generationMode != rolllimit::percussionMode && s.family != 7)
        bars = s.family == 6 ? 4 : (bars <= 2 ? 2 : bars);
    return bars;
}

void refreshMachineBand (MachineBand& band, const DuskerProcessor& p)
{
    const auto& s = p.getRollRecipe();
    const bool emptyLoop = std::all_of (p.getPattern().lanes.begin(), p.getPattern().lanes.end(), [] (const Lane& lane) {
        return std::all_of (lane.steps.begin(), lane.steps.end(), [] (const StepHits& h) { return h.empty(); });
    });
    // Both conditions are needed: a loop without hits still counts as content when there are takes
    // to go back to. A pattern with no lanes counts as empty.
    band.setEmpty (p.getTakes().empty() && emptyLoop);
    band.setBars (nextRollBars (s, p.getPattern()));
    const auto value = [&p] (const char* id, float fallback) {
        const auto* v = p.getParameterState().getRawParameterValue (id);
        return v != nullptr ? v->load() : fallback;
    };
    band.setNoteAmounts (value ("density", 0.5f), value ("ghosts", 0.35f), s.fills, value ("weird", 0.0f));
    band.setFeelAmounts (s.leanSwing, s.leanTolva, s.leanLoose, s.hit);
    const auto title = rollSettingsCaption (s);
    band.setGenre (title.title, title.subtitle);
    band.setAccent (juce::Colour (rollAccentColour (s)));
    band.setNewSounds (p.getVarySounds());
    band.setTempoState (! s.tempoLock, p.getClock().followHost.load());
    band.setTempoTexts (juce::String (juce::roundToInt (p.currentBpm())), tempoRangeOf (s));
    std::vector<MachineBand::TakeDisc> discs;
    // Each disc gets its own copy of the take's pattern, so the band does not point into the
    // processor's take list, which may change after this call.
    for (const auto& take : p.getTakes())
        discs.push_back ({ take.displayName(), take.number, std::make_shared<PatternModel> (take.pattern),
                           takeFingerprint (take.pattern) });
    band.setTakes (std::move (discs), p.getActiveTakeIndex());
    band.setRemixPercent (p.getVaryPercent());
    band.setVersion ((int) p.getPattern().activeVariation);
    // The active index can lie outside the list, for instance when there are no takes, so it is
    // checked before use. The name then comes from the processor, and TAKE 1 stands in for an
    // empty one.
    const bool current = p.getActiveTakeIndex() >= 0 && p.getActiveTakeIndex() < (int) p.getTakes().size();
    const auto name = current ? p.getTakes()[(size_t) p.getActiveTakeIndex()].displayName() : p.getTakeName();
    band.setTakeName (name.isNotEmpty() ? name : juce::String ("TAKE 1"));
}

void linkMachineBand (MachineBand& band, DuskerProcessor& p, LoopRoller& roller, RollSettingsOps& ops,
                      std::function<void()> rollAll)
{
    const auto refresh = [&band, &p] { refreshMachineBand (band, p); };
    band.onRoll = [&roller, rollAll] {
        // The kit check comes first, so a roll does not start when ensureRollKit returns false.
        if (roller.ensureRollKit() && rollAll)
            rollAll();
    };
    band.onAmountChanged = [&ops] (int knob, float v) { ops.amountChanged (knob, v); };
    band.amountDefault = [&ops] (int knob) { return ops.amountDefault (knob); };
    band.onStepStyle = [&ops, &band, refresh] (int step) {
        ops.cyclePercussionStyle (step);
        band.setSettingsChanged (true);
        refresh();
    };
    // The band's own value is ignored: the operation flips the stored lock, and the band learns
    // the result at the next refresh.
    band.onTempoToggle = [&ops] (bool) { ops.toggleTempoLock(); };
    band.onBarsChanged = [&ops] (int bars) { ops.setRollBars (bars); };
    band.onNewSoundsChanged = [&ops] (bool on) { ops.setNewSounds (on); };

    ops.hooks.settingsChanged = [&band] { band.setSettingsChanged (true); };
    ops.hooks.refreshMachineBand = refresh;
    ops.hooks.tempoDisplayChanged = refresh;
    ops.hooks.refreshRollWith = [&band, &ops] { band.setRollWith (ops.rollWithEntries (ops.chosenRollKeys())); };

    band.onSurprise = [&roller, &ops, &p, rollAll] {
        // Leaving here keeps the settings as they were; otherwise the user would get a new style
        // without the roll that goes with it.
        if (! roller.ensureRollKit())
            return;
        auto& random = juce::Random::getSystemRandom();
        // The surprise stays within the present mode. nextInt excludes its bound, so the indices
        // run 0 to 12 and 0 to 4 and the tables must be at least that long; variant -1 leaves the
        // style within the genre open.
        if (p.getRollRecipe().generationMode == rolllimit::percussionMode)
            ops.setPercussionStyle (percussionCycle[random.nextInt (13)]);
        else
            ops.setGenre (genreCycle[random.nextInt (5)], -1);
        if (rollAll)
            rollAll();
        if (roller.editor.caption)
            roller.editor.caption ("SURPRISED YOU WITH " + roller.tempoCaption (true));
    };
    roller.editor.setKitWait = [&band] (int wait, float fraction, bool lands) { band.setKitWait (wait, fraction, lands); };
    roller.editor.rolled = [&band, refresh] {
        // nextInt (6) gives 0 to 5, so adding 1 makes a die face from 1 to 6. The number is for
        // show and does not affect the roll.
        band.rollDie (1 + juce::Random::getSystemRandom().nextInt (6));
        refresh();
    };
    // Fills the band once now, as the hooks run only after something changes.
    refresh();
}
void fillRollWithShelf (RollWithShelf& shelf, const DuskerProcessor& p, RollSettingsOps& ops)
{
    const auto chosen = ops.chosenRollKeys();
    shelf.setContent (ops.genreKitEntries (chosen), chosen, juce::Colour (rollAccentColour (p.getRollRecipe())),
                      rollWithCaption (p.getRollRecipe()), ops.collectionRollWithEntries());
}

void linkRollChoosers (MachineBand& band, GenrePicker& picker, RollWithShelf& shelf, DuskerProcessor& p,
                       RollSettingsOps& ops)
{
    // The hook is looked up at the time of the call, so it may be set or replaced after this
    // linking.
    const auto caption = [&ops] (const juce::String& text) {
        if (ops.hooks.caption)
            ops.hooks.caption (text);
    };
    const auto pickerFlags = [&picker, &p] {
        const auto& s = p.getRollRecipe();
        const bool percussion = s.generationMode == rolllimit::percussionMode;
        // Compares before writing so that the picker repaints only when one of the three flags
        // differs.
        if (picker.autoDucking != s.autoDucking || picker.percussionOn != percussion || picker.percussionStyle != s.percussionStyle)
        {
            picker.autoDucking = s.autoDucking;
            picker.percussionOn = percussion;
            picker.percussionStyle = s.percussionStyle;
            picker.repaint();
        }
    };
    band.onGenreChip = [&picker, &p, pickerFlags] (juce::Rectangle<int> anchor) {
        // The flags must arrive before showFor, which uses percussionOn and percussionStyle to
        // choose the column and the row it scrolls to.
        pickerFlags();
        picker.showFor (anchor, p.getRollRecipe().family, p.getRollRecipe().variant);
    };
    picker.onPick = [&ops, &p, caption] (int family, int variant) {
        // The setting is made first because the caption is built from the recipe it changes.
        ops.setGenre (family, variant);
        caption (nextRollLine (p.getRollRecipe()) + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 THE NEXT ROLL")));
    };
    picker.onAutoDucking = [&ops, pickerFlags] {
        ops.toggleAutoDucking();
        pickerFlags();
    };
    picker.onPercussion = [&ops, &p, caption] (std::uint8_t style) {
        ops.setPercussionStyle (style);
        caption (nextRollLine (p.getRollRecipe()) + " / NEXT GENERATE");
    };
    ops.hooks.pickerChanged = pickerFlags;

    band.onRollWithChip = [&shelf, &p, &ops] (juce::Rectangle<int> anchor) {
        fillRollWithShelf (shelf, p, ops);
        shelf.openBelow (anchor);
    };
    shelf.onToggle = [&ops] (const juce::String& key) { ops.toggleRollWith (key); };
    shelf.onAnyKit = [&ops] { ops.setRollWith ({}, "ROLL WITH ANY KIT"); };
    ops.hooks.refreshRollWith = [&band, &shelf, &p, &ops] {
        band.setRollWith (ops.rollWithEntries (ops.chosenRollKeys()));
        // A hidden shelf can be left alone, since the chip's callback fills it again before
        // opening it.
        if (shelf.isVisible())
            fillRollWithShelf (shelf, p, ops);
    };
    ops.hooks.refreshRollWith();
}
} // namespace dusker
