// The workbench's own sound band: it always shows the sound selected on the workbench, and every
// shaping gesture on it becomes one undoable edit of that built sound, which the printer prints
// again. Also the sound's LOOK menu, recording into a layer, normalising, and hearing a sound or
// a layer.
#include "ui/editor/workbench/WorkbenchSection.h"
#include "core/LaneRack.h"
#include "mix/CharacterApply.h"
#include "online/PhoneInbox.h"
#include "processor/engine/HitSound.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/workbench/WorkbenchRecordView.h"

namespace dusker
{
namespace
{
// Connects the band to the selected built sound in both directions. Its hooks read the shown layer
// as they fire, -1 for the whole sound or 0 to 2 for one layer, and pass a change to kitEditSound,
// which applies it through the service and refreshes the view. refreshKitPage goes the other way,
// building a new band state from the service and the sound and handing it over in one piece.
// Auditions fetch a printed sound or a layer and end in playAudition, which remembers the sample
// so that the playhead can tell whether the shown one is playing.
juce::String layerLetter (int layer)
{
    // Layer 0 gives A and layer 2 gives C; callers keep to that range.
    return juce::String::charToString ((juce::juce_wchar) ('A' + layer));
}

// Opaque colours indexed by look number. The LOOK menu reads entries 0 to 8, so a look added there
// needs its colour here too.
const std::uint32_t lookSwatches[] = { 0xfff1ead9, 0xffe04a30, 0xffb39a6b, 0xffe3f1ea, 0xff2a1b3d,
                                       0xffd06f2e, 0xff5f6e3c, 0xff3f7383, 0xff1e140e };

// The sound modules a look switched on, off again.
void clearLookModules (kit::BuiltSound& s)
{
    // Bit m of lookSlots stands for module m: a value of 5 removes modules 0 and 2 and leaves the
    // others as they are.
    for (int m = 0; m < 14; ++m)
        if ((s.lookSlots >> m) & 1u)
            insertModule (s.lane, m, false);
    // Forgets the slots, so that a second clear can't switch off a module turned on since.
    s.lookSlots = 0;
}

// Measures layer A, not the printed sound, to give a look its starting tone. A missing or empty
// sample gets fixed measures, so a look can still be applied.
ToneMeasures toneOfLayerA (kit::KitBuilderService& service, const kit::BuiltSound& sound)
{
    if (const auto a = service.layerSample (sound, 0); a != nullptr && a->buffer.getNumSamples() > 0)
        return measureTone (a->buffer, a->sampleRate);
    return { -20.0f, -10.0f, 0.0f, 0.0f };
}
} // namespace

// Each hook captures this and finds the sound again when it fires, so the wiring stays valid as
// the selection changes. Layer numbers are copied into the edit, which then doesn't depend on the
// band's state.
void editor::WorkbenchSection::wireWorkbenchBand()
{
    auto& band = workbench.band;
    // Added hidden; placeWorkbenchHead shows it once the workbench is open.
    shell.window().addChildComponent (band);
    band.onSelectLayer = [this] (int layer) {
        workbench.band.selectLayer (layer);
        refreshKitPage();
    };
    band.parameterValue = [this] (int param) {
        const auto* sound = selectedBuiltSound();
        return sound != nullptr ? controlledParameter (sound->lane, workbench.band.shownLayer(), param) : 0.0f;
    };
    band.onParamChange = [this] (int param, float value) {
        const int layer = workbench.band.shownLayer();
        // The setter's own result is returned, so a value that changes nothing doesn't mark the
        // sound as edited.
        kitEditSound ("SHAPE", [=] (kit::BuiltSound& s) { return setControlledParameter (s.lane, layer, param, value); }, false);
    };
    band.onTrimChange = [this] (float start, float end) {
        const int layer = workbench.band.shownLayer();
        kitEditSound ("TRIM", [=] (kit::BuiltSound& s) {
            if (layer < 0)
            {
                s.lane.masterTrimStart = juce::jlimit (0.0f, 1.0f, start);
                // The end is clamped against the start just stored, so the window can't turn
                // inside out: 0.7 to 0.4 becomes 0.7 to 0.7.
                s.lane.masterTrimEnd = juce::jlimit (s.lane.masterTrimStart, 1.0f, end);
            }
            else
            {
                auto shape = s.lane.layerShape (layer);
                std::tie (shape.start, shape.end) = hitsound::clampTrimWindow (start, end, 0);
                s.lane.setLayerShape (layer, shape);
            }
            return true;
        }, false);
    };
    // The three weights belong to the sound as a whole, so the shown layer plays no part.
    band.onBlend = [this] (float a, float b, float c) {
        kitEditSound ("BLEND", [=] (kit::BuiltSound& s) {
            s.lane.layerMix = { a, b, c };
            return true;
        }, false);
    };
    band.onEqChange = [this] (const LaneEQ& eq) {
        const int layer = workbench.band.shownLayer();
        kitEditSound ("EQ", [=] (kit::BuiltSound& s) {
            (layer < 0 ? s.lane.eq : s.lane.layerEq[(size_t) layer]) = eq;
            return true;
        }, false);
    };
    band.onReverse = [this] {
        const auto* sound = selectedBuiltSound();
        if (sound == nullptr)
            return;
        const int layer = workbench.band.shownLayer();
        kitEditSound ("REVERSE " + sound->name.toUpperCase(), [=] (kit::BuiltSound& s) {
            if (layer < 0)
                s.lane.masterReverse = ! s.lane.masterReverse;
            else
            {
                auto shape = s.lane.layerShape (layer);
                shape.reverse = ! shape.reverse;
                s.lane.setLayerShape (layer, shape);
            }
            return true;
        }, false);
        // Plays the whole sound even when one layer was turned round, so the change is heard in
        // the mix.
        auditionBuiltSound (workbench.selectedSoundId, -1);
    };
    band.onRemoveLayer = [this] (int layer) { removeKitLayer (layer); };
    // The add row and an empty layer's corner arm that layer for the next take or dropped file.
    band.onChooseLayerSound = [this] (int slot) { armKitLayer (slot); };
    band.onNormalize = [this] {
        const auto* sound = selectedBuiltSound();
        if (sound == nullptr)
            return;
        const int layer = workbench.band.shownLayer();
        // A trial run on a copy of the lane gives the caption before any edit is made. An empty
        // caption means there is nothing to normalise, and no undo step is left behind.
        auto scratch = sound->lane;
        const auto caption = toggleNormalize (scratch, layer, sound->name);
        if (caption.isEmpty())
            return;
        // Normalising prints the sound again but leaves it as it came.
        kitEditSound (caption, [=] (kit::BuiltSound& s) {
            toggleNormalize (s.lane, layer, s.name);
            return false;
        }, false);
        // While chopping, the chop in focus is heard instead of the layer; with none in focus, a
        // negative number, the layer plays.
        const int chop = shell.sound().focusedWorkbenchChop();
        if (workbench.band.kitState().mode == KitBandState::chopping && chop >= 0)
            shell.sound().hearWorkbenchChop (chop);
        else
            auditionBuiltSound (workbench.selectedSoundId, layer);
    };
    band.onRecord = [this] { kitRecord (false); };
    band.onStopRecording = [this] {
        if (auto* service = dusker.kitBuilderIfMade())
            service->stopRecording();
        refreshKitPage();
    };
    band.onLookMenu = [this] (juce::Rectangle<int> anchor) { showKitLookMenu (anchor); };
    band.onMicMenu = [this] (juce::Rectangle<int> anchor) { showKitMicMenu (anchor); };
    band.onAudition = [this] {
        // Tab 0 is the one with the layers, so there the shown layer is heard; on the other tabs
        // the whole sound is.
        const int tab = workbench.band.shownSection();
        auditionBuiltSound (workbench.selectedSoundId, tab == 0 ? workbench.band.shownLayer() : -1);
    };
    band.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    wireWorkbenchEffects();
    // A drag is one undo step however many values it runs through.
    band.onGesture = [this] (bool on) {
        auto& service = dusker.getKitBuilder();
        // Begin and end must come in pairs, as the edits between them are gathered into one step.
        on ? service.beginGesture() : service.endGesture();
    };
}

// The one way the edits here reach the kit. The change returns true if it shaped the sound, which
// ends its as-is state; false keeps that state while the lane's new values still stand. Shaping
// passes publish as false, removing a layer passes true.
void editor::WorkbenchSection::kitEditSound (const juce::String& label, const std::function<bool (kit::BuiltSound&)>& change, bool publish)
{
    auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr || selectedBuiltSound() == nullptr)
        return;
    // Copied, because the edit finds the sound again by id in the project it is given and does
    // nothing if it isn't there.
    const auto id = workbench.selectedSoundId;
    service->edit (label, [&] (kit::KitProject& p) {
        if (auto* s = p.findSound (id); s != nullptr && change (*s))
            s->asIs = false;
    }, { id }, publish);
    refreshKitPage();
    kitPage.refresh (false);
}

// Safe to call after any change, as it works everything out anew. The mode is chosen in order:
// recording into this sound, then chopping, then nothing yet for a blank sound or an armed layer;
// otherwise the state keeps its default mode.
void editor::WorkbenchSection::refreshKitPage()
{
    auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr)
        return;
    auto& band = workbench.band;
    auto* sound = selectedBuiltSound();
    // Cleared first, so with no sound selected the playhead has nothing to match.
    workbench.shownSample = nullptr;
    KitBandState state;
    state.present = true;

    const bool running = service->isListening();
    state.micOn = running || service->micIsListening();
    // Three cases: listening shows the source's name, a microphone asked for but not yet running
    // shows NO MIC YET, and otherwise it is off.
    state.micLabel = running ? service->sourceLabel() : service->micIsListening() ? juce::String ("NO MIC YET") : juce::String ("MIC OFF");
    state.inputLevel = running ? service->getRecorder().level() : 0.0f;
    // The phone replaces the label and light only until input runs. There may be no inbox, which
    // counts as a closed phone.
    if (service->usesPhone() && ! running)
    {
        const auto* inbox = dusker.getPhoneInbox();
        state.phoneSource = true;
        state.phoneOpen = inbox != nullptr && inbox->phoneOpen();
        state.micLabel = "YOUR PHONE";
        state.micOn = state.phoneOpen;
    }

    if (sound == nullptr)
    {
        state.soundName = "NO SOUND";
        state.mode = KitBandState::nothingYet;
        state.noSound = true;
        band.setLane (nullptr, -1, {});
        band.setHasSound (false);
        band.setSample (nullptr);
        band.setKitState (std::move (state));
        return;
    }

    // Brings the gains up to date before the lane goes to the band, which would otherwise show old
    // ones.
    service->refreshNormGains (*sound);
    // A take aimed at another sound doesn't put this one into recording mode.
    const bool recordsHere = service->getRecorder().state() != kit::Recorder::idle && service->getRecordTarget() == sound->id;
    band.setLane (&sound->lane, 0, sound->name.toUpperCase());
    const int sel = band.shownLayer();
    std::shared_ptr<const SampleData> shown;
    for (int l = 0; l < 3; ++l)
    {
        const auto sample = service->layerSample (*sound, l);
        band.setLayerSample (l, sample);
        // An empty layer has no name, a labelled one shows its label, and one with a file but no
        // label shows its letter: B for layer 1.
        state.layerNames[l] = sound->raw[(size_t) l].isEmpty() ? juce::String()
                              : sound->label[(size_t) l].isNotEmpty() ? sound->label[(size_t) l]
                                                                      : layerLetter (l);
        if (l == sel)
            shown = sample;
    }
    // The whole-sound view has no sample of its own here, so it shows layer A's, with the master
    // trim below instead of the layer's.
    if (sel < 0)
        shown = service->layerSample (*sound, 0);
    workbench.shownSample = shown;
    band.setHasSound (! sound->isBlank());
    band.setSample (shown);
    if (sel < 0)
        band.setTrimRange (sound->lane.masterTrimStart, sound->lane.masterTrimEnd);
    else
        band.setTrimRange (sound->lane.layerShape (sel).start, sound->lane.layerShape (sel).end);

    band.setLook (sound->look, sound->lookAmount);
    state.soundName = sound->name;
    state.isTake = sound->category == kit::takesId;
    state.look = sound->look;
    state.lookAmount = sound->lookAmount;
    // A sound left as it came has no edited version to draw; any other shows its printed sample.
    state.editedAudio = sound->asIs ? nullptr : service->printedSample (sound->id);
    // The whole-sound view counts as layer A from here on, including for the chop test below.
    const int layer = juce::jmax (sel, 0);
    state.layerHasAudio = service->layerSample (*sound, layer) != nullptr;

    const auto& chops = service->getChopSession();
    if (recordsHere)
    {
        state.mode = KitBandState::recording;
        const double secs = service->getRecorder().seconds();
        // The recorder can be busy without recording yet. Levels and seconds then stay unset, and
        // the single zero level below keeps the list from being empty.
        if (service->getRecorder().state() == kit::Recorder::recording)
        {
            const double window = workbench::recordWindowSeconds (secs);
            state.recordLevels = service->getRecorder().levels (300, window);
            state.recordSeconds = secs;
            // The share of the current window that is filled: 3 seconds in a window of 4 gives
            // 0.75.
            state.recordProgress = (float) (secs / window);
        }
        if (state.recordLevels.empty())
            state.recordLevels.push_back (0.0f);
    }
    else if (! workbench.layerRecordArmed && chops.active && chops.soundId == sound->id && chops.layer == layer
             && chops.rawFile == sound->raw[(size_t) layer])
    {
        state.mode = KitBandState::chopping;
        state.chopAudio = chops.audio;
        state.chopSerial = chops.detectionId;
        const auto& project = service->getProject();
        // The lists run in parallel, one entry per chop in each. Only the peaks differ: they are
        // filled for a normalised layer and stay empty otherwise.
        for (int k = 0; k < chops.count(); ++k)
        {
            const auto& c = chops.chops[(size_t) k];
            state.chopStarts.push_back (c.startFraction);
            state.chopEnds.push_back (c.endFraction);
            state.chopIncluded.push_back (c.included);
            if (sound->lane.norm[(size_t) layer])
                state.chopPeaks.push_back (service->chopPeak (k));
            // A chop whose filed sound has since been deleted finds nothing here and shows as
            // unfiled, with the label and colour of its own category.
            const auto* filed = c.filedInto.isNotEmpty() ? project.findSound (c.filedInto) : nullptr;
            const auto* column = filed != nullptr ? project.findCategory (filed->category) : project.findCategory (c.category);
            state.chopLabels.push_back (filed != nullptr ? filed->name : column != nullptr ? column->one : juce::String());
            state.chopColours.push_back (column != nullptr ? column->colour : 0xffefe6cfu);
            state.chopFiled.push_back (filed != nullptr);
        }
        // The band draws the chop audio now, so the playhead must be compared with that instead of
        // the layer.
        workbench.shownSample = chops.audio;
    }
    else if (sound->isBlank() || workbench.layerRecordArmed)
        state.mode = KitBandState::nothingYet;
    band.setKitState (std::move (state));
}

// The aim holds until a take ends, a file is dropped on the sound or the workbench is left; each
// of these clears the flag. Until then the band shows the empty state, even over a layer with
// audio.
void editor::WorkbenchSection::armKitLayer (int layer)
{
    if (dusker.kitBuilderIfMade() == nullptr || selectedBuiltSound() == nullptr || layer < 0 || layer > 2)
        return;
    workbench.armedRecordLayer = layer;
    workbench.layerRecordArmed = true;
    workbench.band.selectTab (0);
    refreshKitPage();
    shell.showCaption ("RECORD LAYER " + layerLetter (layer) + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 OR DROP A FILE ON THE BAND")));
}

// Layers B and C can go at any time, but A only as the last file left, which empties the sound.
// With A and B filled, removing A does nothing until B has gone.
void editor::WorkbenchSection::removeKitLayer (int layer)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || layer < 0 || layer > 2)
        return;
    juce::String caption;
    if (layer == 0)
    {
        if (sound->rawCount() != 1)
            return;
        caption = "EMPTY " + sound->name.toUpperCase();
    }
    else
        caption = "REMOVE LAYER " + layerLetter (layer);
    // Stopped before the edit, so a layer being heard doesn't play on after its removal.
    dusker.getAuditionPlayer().stop();
    const auto folder = dusker.getKitBuilder().kitFolder();
    kitEditSound (caption, [=] (kit::BuiltSound& s) {
        s.raw[(size_t) layer] = {};
        s.label[(size_t) layer] = {};
        // Takes the removed layer out of the blend; A's weight is left alone.
        if (layer > 0)
            s.lane.layerMix[(size_t) layer] = 0.0f;
        // Comes after the fields are cleared, so the binding reflects the files that remain.
        kit::BuiltSound::bindRawFiles (s, folder);
        return true;
    }, true);
    // The edit refreshed the band while it still showed the removed layer, so the view falls back
    // to the whole sound and is refreshed again.
    if (workbench.band.shownLayer() == layer)
        workbench.band.selectLayer (-1);
    refreshKitPage();
    shell.showCaption (caption);
}

void editor::WorkbenchSection::dropFilesOnSound (const juce::StringArray& files)
{
    auto& service = dusker.getKitBuilder();
    if (const auto* sound = selectedBuiltSound())
    {
        // An armed layer comes first, then the shown one. In the whole-sound view the first free
        // layer is taken: with A filled and B empty, B. If all three are filled the file goes to
        // A.
        int layer = workbench.layerRecordArmed ? workbench.armedRecordLayer : workbench.band.shownLayer();
        if (layer < 0)
        {
            layer = 0;
            while (layer < 2 && sound->raw[(size_t) layer].isNotEmpty())
                ++layer;
            if (sound->raw[(size_t) layer].isNotEmpty())
                layer = 0;
        }
        service.dropFiles (files, sound->category, sound->id, layer);
        // Disarmed before the refresh, or the band would go on showing the empty state instead of
        // the dropped file.
        workbench.layerRecordArmed = false;
        kitPage.refresh (true);
        refreshKitPage();
        return;
    }
    // With no sound selected the files go to the first category, and the first sound they made is
    // selected. A kit without categories takes nothing.
    const auto& categories = service.getProject().categories;
    if (categories.empty())
        return;
    const auto ids = service.dropFiles (files, categories.front().id, {}, 0);
    kitPage.refresh (true);
    if (! ids.isEmpty())
        selectBuiltSound (ids[0], false);
}

// Each row carries its own look number, with -1 for none, and the current one is ticked. A blank
// sound gets no menu.
void editor::WorkbenchSection::showKitLookMenu (juce::Rectangle<int> anchor)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || sound->isBlank())
        return;
    std::vector<InkMenu::Item> rows;
    rows.emplace_back ("NO LOOK", [this] { kitApplyLook (-1); }, true, sound->look < 0);
    for (int look = 0; look < 9; ++look)
        rows.emplace_back (mixCharacterLabel ((MixCharacter) look), [this, look] { kitApplyLook (look); }, true, sound->look == look,
                           look == 0, juce::Colour (lookSwatches[look]));
    shell.overlays().inkMenu().showBelow (std::move (rows), anchor, 190, {}, "LOOK", juce::Colour (sound->lane.colour));
}

void editor::WorkbenchSection::kitApplyLook (int look)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || sound->isBlank())
        return;
    // Measured before the edit and copied into it, so the change itself needs no service call.
    const auto tone = toneOfLayerA (dusker.getKitBuilder(), *sound);
    const juce::String label = look < 0 ? juce::String ("NO LOOK") : "LOOK " + mixCharacterLabel ((MixCharacter) look);
    kitEditSound (label, [=] (kit::BuiltSound& s) {
        // The old look's modules go first. lookSlots is overwritten below, and after that nothing
        // would tell which modules the old look had added.
        clearLookModules (s);
        s.look = look;
        if (look >= 0)
            s.lookSlots = (std::uint32_t) applyMixCharacter (s.lane, (MixCharacter) look, s.lookAmount, tone);
        return true;
    }, false);
    auditionBuiltSound (workbench.selectedSoundId, -1);
}

// Applies the current look again from cleared modules, so moving the amount back and forth doesn't
// pile them up. Nothing is auditioned, and without a look there is nothing to scale.
void editor::WorkbenchSection::setKitLookAmount (float amount)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || sound->look < 0)
        return;
    const auto tone = toneOfLayerA (dusker.getKitBuilder(), *sound);
    kitEditSound ("AMOUNT", [=] (kit::BuiltSound& s) {
        clearLookModules (s);
        s.lookAmount = amount;
        s.lookSlots = (std::uint32_t) applyMixCharacter (s.lane, (MixCharacter) s.look, amount, tone);
        return true;
    }, false);
}

// A layer from 0 to 2 is played from its own sample with its trim, direction and gain; any other
// number plays the printed sound in full. Missing or empty audio plays nothing.
void editor::WorkbenchSection::auditionBuiltSound (const juce::String& soundId, int layer)
{
    auto& service = dusker.getKitBuilder();
    auto* sound = service.getProject().findSound (soundId);
    // The layer's gain is read from the lane further down, so it has to be current first.
    if (sound != nullptr)
        service.refreshNormGains (*sound);
    if (layer < 0 || layer > 2)
    {
        if (const auto audio = service.soundSample (soundId); audio != nullptr && audio->buffer.getNumSamples() > 0)
            playAudition (audio, 0.0, audio->buffer.getNumSamples() / juce::jmax (audio->sampleRate, 1.0), 1.0f);
        return;
    }
    if (sound == nullptr)
        return;
    const auto audio = service.layerSample (*sound, layer);
    if (audio == nullptr || audio->buffer.getNumSamples() == 0)
        return;
    const auto& lane = sound->lane;
    const float gain = lane.norm[(size_t) layer] ? lane.normGain[(size_t) layer] : 1.0f;
    const auto shape = lane.layerShape (layer);
    const int n = audio->buffer.getNumSamples();
    const double rate = juce::jmax (audio->sampleRate, 1.0);
    // Whole samples, at least two apart.
    int from = juce::jlimit (0, n, juce::roundToInt (shape.start * (float) n));
    int to = juce::jlimit (0, n, juce::roundToInt (shape.end * (float) n));
    // Widens forwards and, at the end of the sample, backwards: in 100 samples, 50 to 50 becomes
    // 50 to 52, and 100 to 100 becomes 98 to 100. An end before the start is handled the same way.
    if (to - from < 2)
    {
        to = juce::jmin (n, from + 2);
        from = juce::jmax (0, to - 2);
    }
    if (! shape.reverse)
    {
        playAudition (audio, from / rate, to / rate, gain);
        return;
    }
    // The sample is shared and read-only, so a copy is reversed. As a new object it gets a clip of
    // its own and doesn't match the shown sample, so no playhead runs for it.
    auto reversed = std::make_shared<SampleData> (*audio);
    for (int ch = 0; ch < reversed->buffer.getNumChannels(); ++ch)
        reversed->buffer.reverse (ch, 0, n);
    // The window is mirrored with the audio: of 100 samples, 20 to 50 becomes 50 to 80.
    playAudition (reversed, (n - to) / rate, (n - from) / rate, gain);
}

// Times are in seconds from the start of the sample; an empty or backwards range plays nothing.
void editor::WorkbenchSection::playAudition (std::shared_ptr<const SampleData> audio, double from, double to, float gain)
{
    if (audio == nullptr || audio->buffer.getNumSamples() == 0 || from >= to)
        return;
    // Replays the clip already queued if it holds this very sample. The player is shared, so its
    // last clip is checked too: after another one was queued, ours must be queued again.
    if (audio != workbench.auditionSample || workbench.auditionClip == nullptr
        || dusker.getAuditionPlayer().lastQueued() != workbench.auditionClip)
    {
        auto clip = std::make_shared<PreviewPlayer::Clip>();
        clip->audio = audio->buffer;
        clip->sampleRate = audio->sampleRate;
        dusker.getAuditionPlayer().queueClip (clip);
        workbench.auditionClip = clip;
        // Kept together with the clip, as the test above and the playhead both compare against
        // this sample.
        workbench.auditionSample = audio;
    }
    dusker.getAuditionPlayer().start (from, from, to, false, gain);
}

void editor::WorkbenchSection::tickWorkbenchPlayhead()
{
    auto& player = dusker.getAuditionPlayer();
    const auto& shown = workbench.shownSample;
    float fraction = -1.0f;
    // Compares the objects, not their contents: the playhead runs when the sample drawn is the
    // very one that was auditioned.
    if (shown != nullptr && shown == workbench.auditionSample && player.isPlaying() && shown->sampleRate > 0.0)
    {
        const double duration = shown->buffer.getNumSamples() / shown->sampleRate;
        // Measured over the full sample rather than the trimmed part, so it lines up with the
        // waveform: 0.5 s into 2 s gives 0.25. Without a match the fraction stays -1.
        fraction = duration > 0.0 ? (float) juce::jlimit (0.0, 1.0, player.position() / duration) : -1.0f;
    }
    workbench.band.setPlayhead (fraction);
}
} // namespace dusker
