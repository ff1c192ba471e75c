// The automatic mix in the window: the AUTO MIX key, the show's keys and the tick that moves
// the run, the bar's picture and the show.
#include "ui/editor/mixer/MixerSection.h"
#include "mix/MixCharacters.h"
#include "ui/mixer/LaneColours.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include "ui/mixer/MixWavePrediction.h"

namespace dusker::editor
{
// Routes the bar's and the show's callbacks to the run and the presets. Both the run and the
// presets report back through callbacks that redraw mixer, sound band and plate, so whichever
// changed the mix, the three stay in step.
void MixerSection::wireAutoMix()
{
    mixBar.onAutoMix = [this] { pressAutoMix(); };
    mixBar.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    mixShow.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    mixShow.onKeep = [this] { keepAutoMix(); };
    mixShow.onCancel = [this] { cancelAutoMixRun ({}); };
    mixShow.onSkip = [this] { mixRun.skip(); };
    mixShow.onStage = [this] (int stage) { mixRun.autoMixStage (stage); };
    mixShow.onCompare = [this] (bool after) { compareAutoMix (after); };
    mixShow.onVariant = [this] (bool other)
    {
        // A refused choice returns before the show is touched, so its marks still match what the
        // run holds.
        if (! mixRun.chooseVariant (other))
            return;
        mixShow.setShowingBefore (false);
        mixShow.setVariantChosen (other);
    };
    mixRun.onMixChanged = [this]
    {
        refreshMixer();
        shell.pattern().refreshSoundBand();
        refreshMixPlate();
    };
    mixBar.onAmount = [this] (float amount, bool final)
    {
        // The amount has no effect during a run; it goes to the presets only when none is in
        // progress.
        if (mixRun.running())
            return;
        if (presets.setPresetAmount (amount, final))
            refreshMixPlate();
    };
    presets.onApplied = [this] (const juce::String& caption)
    {
        refreshMixer();
        shell.pattern().refreshSoundBand();
        refreshMixPlate();
        shell.showCaption (caption);
    };
}

// Rebuilds the bar's plate from the choice stored in the pattern. It runs after edits, preset
// changes and steps of the run, so it derives each value afresh instead of adjusting the old one.
void MixerSection::refreshMixPlate()
{
    const auto& choice = dusker.getPattern().master.assist;
    mixBar.presetOn = choice.id.isNotEmpty();
    mixBar.userPreset = mixpreset::isUserId (choice.id);
    mixBar.presetName = {};
    if (mixBar.userPreset)
    {
        mixBar.presetName = choice.name.isNotEmpty() ? choice.name : juce::String ("MY PRESET");
        mixBar.colourIndex = choice.index;
        // The store's name and colour win over the pattern's copy. When the store has no such
        // preset, the copy set just above stays on the plate.
        if (const auto* p = presetStore.find (mixpreset::userIdPart (choice.id)))
        {
            mixBar.presetName = p->name;
            mixBar.colourIndex = p->colour;
        }
    }
    else if (mixBar.presetOn)
    {
        mixBar.character = juce::jlimit (0, 8, (int) mixCharacterFromId (choice.id));
        mixBar.presetName = mixCharacterLabel ((MixCharacter) mixBar.character);
    }
    const bool free = ! mixRun.running();
    mixBar.presetEdited = mixBar.presetOn && presets.presetEdited() && free;
    mixBar.canSave = presets.canSave() && free;
    // While the mouse is held on the bar its amount is left alone, so a refresh in mid-drag can't
    // pull it back. lookAmount follows the pattern regardless.
    if (! mixBar.isMouseButtonDown())
        mixBar.amount = dusker.getPattern().fxAmount;
    mixBar.lookAmount = dusker.getPattern().fxAmount;
    mixBar.busy = mixRun.running() && ! mixAway;
    mixBar.presetsOpen = presetCard.isVisible();
    mixBar.repaint();
    refreshMixerDeck();
    refreshPresetCard (false);
}

// One key, three outcomes: it starts a run when idle, keeps the result when the run is at stage 9
// and has one, and otherwise only says that it is working.
void MixerSection::pressAutoMix()
{
    if (! mixRun.running())
    {
        presetCard.dismiss();
        if (shell.pages().pageNow() != Page::mixer)
            shell.pages().setPage (Page::mixer);
        // The key asks for the whole of the character the run picks.
        const auto caption = mixRun.start (-1, 1.0f);
        // A caption from start means there is no run to show, so the show and the bar's working
        // state stay as they are.
        if (caption.isNotEmpty())
        {
            shell.showCaption (caption);
            return;
        }
        mixAway = false;
        mixShow.laneColours = laneColours (dusker.getPattern());
        mixShow.laneLabels.clear();
        mixShow.laneHasSound.clear();
        for (const auto& lane : dusker.getPattern().lanes)
        {
            // The label count serves as the lane index, so this must come before the label is
            // added: for the third lane it is 2.
            mixShow.laneHasSound.push_back (laneSoundsInLoop (mixTarget, mixShow.laneLabels.size()));
            mixShow.laneLabels.add (laneNameWithNumber (lane).toUpperCase());
        }
        mixShow.setVisible (shell.pages().pageNow() == Page::mixer);
        mixShow.open (true);
        mixShow.toFront (false);
        if (mixShow.isShowing())
            mixShow.grabKeyboardFocus();
        mixBar.working = true;
        mixBar.progress = 0.0f;
        mixBar.repaint();
        return;
    }
    if (mixRun.stage() == 9 && mixRun.hasResult())
        keepAutoMix();
    else
        shell.showCaption ("AUTO MIX IS WORKING");
}

void MixerSection::keepAutoMix()
{
    // The show closes only if keep has ended the run; otherwise pollAutoMix closes it when a later
    // tick does.
    mixRun.keep();
    if (! mixRun.running())
        finishAutoMixShow();
}

void MixerSection::compareAutoMix (bool after)
{
    if (after == ! mixShow.showingBefore())
        return;
    // compare is called in both directions. Going back to "after" updates the show even if compare
    // returns false, while "before" is marked only when it succeeds.
    if (mixRun.compare (after) || after)
        mixShow.setShowingBefore (! after);
}

void MixerSection::cancelAutoMixRun (const juce::String& message)
{
    const auto caption = mixRun.cancel (message);
    finishAutoMixShow();
    if (caption.isNotEmpty())
        shell.showCaption (caption);
}

// Shared end of a run, whether kept, cancelled or finished by its tick. Keyboard focus returns to
// the window, since pressAutoMix gave it to the show.
void MixerSection::finishAutoMixShow()
{
    mixShow.open (false);
    mixBar.working = false;
    mixBar.busy = false;
    mixBar.progress = 0.0f;
    mixBar.repaint();
    if (shell.window().isShowing())
        shell.window().grabKeyboardFocus();
}

// A run that has reached stage 9 is kept on leaving. An earlier one carries on with mixAway set,
// which clears the bar's busy state while pollAutoMix keeps ticking it.
void MixerSection::leaveMixerPage()
{
    if (! mixRun.running())
        return;
    // Keeping applies the run's mix whatever the compare plays now.
    if (mixRun.stage() == 9)
        keepAutoMix();
    else
        mixAway = true;
}

void MixerSection::pollAutoMix (int dt, double now)
{
    // The live picture of the loop, under the play position while it plays.
    auto& pattern = dusker.getPattern();
    // Capped at 12, the size of the level and pan arrays filled below.
    const int lanes = juce::jmin ((int) pattern.lanes.size(), 12);
    liveWaves.fit (lanes);
    liveWaves.picture.gainDb = dusker.masterSettings().masterGain;
    const bool playing = dusker.getClock().displayPlaying.load();
    const int steps = juce::jlimit (1, 4, (int) pattern.bars) * 16;
    // Wraps the play position into the loop as a fraction from 0 to below 1. With 2 bars there are
    // 32 steps, so position 40 wraps to 8 and gives 0.25.
    const double position = std::fmod (juce::jmax (0.0, (double) dusker.getClock().displayPosition.load()), (double) steps) / steps;
    MixWaveInputs inputs;
    inputs.pattern = &pattern;
    inputs.kit = dusker.getSoundBank().getCurrent();
    inputs.bpm = dusker.getParameterState().getRawParameterValue (paramid::bpm)->load();
    inputs.swing = dusker.getParameterState().getRawParameterValue (paramid::swing)->load();
    inputs.humanize = dusker.getParameterState().getRawParameterValue (paramid::humanize)->load();
    inputs.humanizeSeed = dusker.getHumanizeSeed().load();
    const auto waveHash = mixStateHash (inputs);
    if (playing && lanes > 0)
    {
        // Storing the hash while playing lets the first poll after a stop find it unchanged and
        // keep the drawn picture.
        liveWaves.stateHash = waveHash;
        std::array<float, 12> levels {}, pans {};
        for (int i = 0; i < lanes; ++i)
        {
            levels[(size_t) i] = dusker.getMeters().laneMeters[(size_t) i].load();
            pans[(size_t) i] = pattern.lanes[(size_t) i].pan;
        }
        liveWaves.write (position, levels.data(), pans.data(), lanes);
    }
    else
    {
        // Stopped: the picture last drawn while playing stays until something that shapes it changes.
        liveWaves.stopped();
        if (waveHash != liveWaves.stateHash && lanes > 0)
            predictMixWaves (liveWaves.picture, inputs, liveWaves.envelopes);
        liveWaves.stateHash = waveHash;
    }

    auto colours = laneColours (dusker.getPattern());
    // Compared before the bar's fields are updated below; the other way round, a change of colours
    // or play state would never show.
    if (playing != mixBar.playing || mixBar.laneColours != colours)
        mixBar.repaint (22, 10, 304, 62);
    else if (playing)
        mixBar.showLive (liveWaves.picture, (float) position);
    // The plate's artwork turns with the loop.
    if (playing && mixBar.presetOn)
        mixBar.repaint (349, 17, 48, 48);
    mixBar.picture = liveWaves.picture;
    mixBar.laneColours = std::move (colours);
    mixBar.playhead = (float) position;
    mixBar.playing = playing;

    if (! mixRun.running())
    {
        if (mixRun.fading())
            mixRun.completeFade (now);
        // The plate follows any edit or undo, and another preset choice.
        const auto hash = dusker.getEditCount() * 1000003u + (std::uint64_t) dusker.getUndoHistory().undoCount();
        // Edit count and undo depth are folded into one number, so a change in either normally
        // refreshes the presets and the plate. The preset id is compared separately.
        if (hash != presetEditHash || dusker.getPattern().master.assist.id != presetChoiceId)
        {
            presetEditHash = hash;
            presetChoiceId = dusker.getPattern().master.assist.id;
            presets.refreshPresetState();
            refreshMixPlate();
        }
        return;
    }
    // The tick can end the run itself, so running is asked again before anything is passed to the
    // show.
    const auto caption = mixRun.tick (dt, now);
    if (! mixRun.running())
    {
        finishAutoMixShow();
        if (caption.isNotEmpty())
            shell.showCaption (caption);
        return;
    }
    mixShow.livePicture = liveWaves.picture;
    mixShow.sweep = (float) position;
    mixShow.setResult (mixRun.runResult());
    mixShow.show (mixRun.line(), mixRun.hasResult(), playing);
    const bool working = mixRun.barWorking();
    const float progress = mixRun.barProgress();
    // Progress repaints the bar only in steps of at least 0.002. busy should be the opposite of
    // mixAway, so finding them equal means the bar is out of date.
    if (working != mixBar.working || std::abs (progress - mixBar.progress) >= 0.002f || mixBar.busy == mixAway)
    {
        mixBar.working = working;
        mixBar.progress = progress;
        mixBar.busy = ! mixAway;
        mixBar.repaint();
    }
}
} // namespace dusker
