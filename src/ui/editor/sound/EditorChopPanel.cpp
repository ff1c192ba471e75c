// The chop panel's requests applied to the kit builder's chop session, and the panel's state
// read back from it.
#include "ui/editor/sound/EditorChopPanel.h"
#include "ui/workbench/ChopCaptions.h"
#include "ui/workbench/WorkbenchRecordView.h"
#include <cmath>

namespace dusker
{
namespace
{
// The input as the ready and recording stages show it.
void describeInput (kit::KitBuilderService& service, ChopPanel::State& s)
{
    const bool running = service.isListening();
    s.listening = running;
    // Three cases: a running input shows its own label, a service that is listening without one
    // shows "NO MIC YET", and otherwise the mic is off.
    s.micLabel = running ? service.sourceLabel() : service.micIsListening() ? juce::String ("NO MIC YET") : juce::String ("MIC OFF");
    s.inputLevel = running ? service.getRecorder().level() : 0.0f;
    if (service.usesPhone() && ! running)
    {
        s.phoneSource = true;
        s.micLabel = "YOUR PHONE";
        s.listening = false;
    }
}
} // namespace

// The first match decides the stage: a capture aimed at this sound gives 2, an armed or blank
// sound gives 1, and an active session with audio for this sound gives 3. If none fits, the stage
// keeps its default and only canFindChops is worked out. An unknown sound id returns the default
// state.
ChopPanel::State chopPanelState (kit::KitBuilderService& service, const juce::String& soundId, bool armed)
{
    ChopPanel::State s;
    const auto& project = service.getProject();
    const auto* sound = project.findSound (soundId);
    if (sound == nullptr)
        return s;
    s.shown = true;
    s.caption = sound->name.toUpperCase();
    s.afterSound = service.processedSound (soundId);
    const auto* column = project.findCategory (sound->category);
    s.recordAnything = column != nullptr && column->takes;
    const auto& recorder = service.getRecorder();
    if (recorder.state() != kit::Recorder::idle && service.getRecordTarget() == soundId)
    {
        describeInput (service, s);
        s.stage = 2;
        // Time counts only in the recording state; a recorder that is busy in another state shows
        // 0 and gets no level history.
        const double seconds = recorder.state() == kit::Recorder::recording ? recorder.seconds() : 0.0;
        const double window = workbench::recordWindowSeconds (seconds);
        s.recordedSeconds = seconds;
        // Progress and level history share one window, so they line up. With 3 s recorded in a 12
        // s window, progress is 0.25.
        s.progress = (float) (seconds / window);
        if (seconds > 0.0)
            s.levelHistory = recorder.levels (300, window);
        return s;
    }
    const auto& session = service.getChopSession();
    // Arming wins even over an open session. A blank sound asks for a recording unless the active
    // session is its own, in which case its chops are shown.
    if (armed || (sound->isBlank() && ! (session.active && session.soundId == soundId)))
    {
        describeInput (service, s);
        s.stage = 1;
        return s;
    }
    if (! session.active || session.soundId != soundId || session.audio == nullptr)
    {
        s.canFindChops = sound->raw[0].isNotEmpty();
        return s;
    }
    s.stage = 3;
    s.take = session.audio;
    s.takeId = session.detectionId;
    s.sorting = s.recordAnything;
    for (int i = 0; i < session.count(); ++i)
    {
        // The chop lists are parallel, so every pass adds one entry to each. A chop without a
        // column adds an empty name and the fallback colour instead of being skipped, which would
        // shift the later entries.
        const auto& chop = session.chops[(size_t) i];
        s.chopStarts.push_back (chop.startFraction);
        s.chopEnds.push_back (chop.endFraction);
        s.chopKept.push_back (chop.included);
        s.chopGains.push_back (service.chopPeak (i));
        const auto* column = project.findCategory (chop.category);
        s.chopColumns.add (column != nullptr ? column->name.toUpperCase() : juce::String());
        s.chopColumnColours.push_back (column != nullptr && column->colour != 0 ? column->colour : 0xffefe6cfu);
        s.chopFiled.push_back (chop.filedInto.isNotEmpty());
    }
    return s;
}

ChopPanelLink::ChopPanelLink (ChopPanel& p, PreviewPlayer& player) : panel (p), preview (player)
{
    wire();
}

void ChopPanelLink::refresh()
{
    auto* s = service ? service() : nullptr;
    const auto id = s != nullptr && soundId ? soundId() : juce::String();
    auto next = id.isNotEmpty() ? chopPanelState (*s, id, armed && armed()) : ChopPanel::State {};
    // While the sound prints again the well keeps showing its last after sound.
    if (next.afterSound == nullptr && id == afterOf && s->isPrinting())
        next.afterSound = panel.state().afterSound;
    // Remembered so that the next refresh carries an after sound over only for the same sound, not
    // from the one shown before.
    afterOf = id;
    panel.setState (std::move (next));
}

// The panel is refreshed before onKitChanged runs, so a listener finds it already showing the new
// state.
void ChopPanelLink::apply (bool changedKit)
{
    refresh();
    if (changedKit && onKitChanged)
        onKitChanged();
}

void ChopPanelLink::tell (const juce::String& caption, const juce::StringArray& ids)
{
    // With several ids only the last is revealed: for three filed sounds that is ids[2].
    if (! ids.isEmpty() && onReveal)
        onReveal (ids[ids.size() - 1]);
    if (caption.isNotEmpty() && onCaption)
        onCaption (caption);
}

void ChopPanelLink::hear (int chop)
{
    auto* s = service ? service() : nullptr;
    if (s == nullptr || chop < 0 || chop >= s->getChopSession().count())
        return;
    if (const auto& piece = s->getChopSession().chops[(size_t) chop].piece; piece != nullptr)
        preview.playOnce (piece->buffer, piece->sampleRate);
}

void ChopPanelLink::wire()
{
    // Runs the change on the service when there is one, then shows the session as it is now.
    const auto with = [this] (bool changesKit, auto&& change)
    {
        // The returned handler looks the service up at each call, and without one the request is
        // dropped. The refresh follows even when the change returns early. changesKit is true for
        // the split, use and sort requests, which also report a changed kit.
        return [this, changesKit, change] (auto... args)
        {
            if (auto* s = service ? service() : nullptr)
            {
                change (*s, args...);
                apply (changesKit);
            }
        };
    };
    // A fraction of the session's take in whole samples.
    const auto samples = [] (const kit::KitBuilderService& s, float fraction)
    {
        const auto& audio = s.getChopSession().audio;
        // Rounded to the nearest sample: 0.25 of a 44100-sample take is 11025. The fraction isn't
        // clamped here, and a session without audio gives 0.
        return audio != nullptr ? (int) std::lround (fraction * audio->buffer.getNumSamples()) : 0;
    };

    // Chops are found on the layer shown; the whole sound's are layer A's.
    panel.onFindChops = with (false, [this] (kit::KitBuilderService& s)
    {
        // A missing layer callback counts as -1, and anything below 0 becomes layer 0.
        const int shown = juce::jmax (layer ? layer() : -1, 0);
        const int found = s.detectChops (soundId ? soundId() : juce::String(), shown);
        if (onShowLayer)
            onShowLayer (shown);
        tell (workbench::findCaption (found), {});
    });
    panel.onClearChops = with (false, [] (kit::KitBuilderService& s)
    {
        // Runs from the last chop to the first so that a removal can't shift an index still to
        // come: three chops go as 2, 1, 0.
        for (int i = s.getChopSession().count(); --i >= 0;)
            s.removeChop (i);
    });
    panel.onSplitChops = with (true, [this] (kit::KitBuilderService& s)
    {
        // Collected before the chops are applied, so the caption goes by the selection as it was
        // at the press.
        std::vector<int> included;
        for (int i = 0; i < s.getChopSession().count(); ++i)
            if (s.getChopSession().chops[(size_t) i].included)
                included.push_back (i);
        tell (workbench::splitCaption (s.applyIncludedChops(), included), {});
    });
    panel.onUseChop = with (true, [this] (kit::KitBuilderService& s, int chop)
    {
        tell (workbench::splitCaption (s.applyChops ({ chop }), { chop }), {});
    });
    panel.onSortChops = with (true, [this] (kit::KitBuilderService& s)
    {
        std::vector<int> sortable;
        for (int i = 0; i < s.getChopSession().count(); ++i)
        {
            const auto& c = s.getChopSession().chops[(size_t) i];
            // Only chops that are kept, have a column and aren't filed yet are sorted, so one with
            // filedInto set isn't filed a second time.
            if (c.included && c.category.isNotEmpty() && c.filedInto.isEmpty())
                sortable.push_back (i);
        }
        const auto ids = s.fileChops (sortable, {}, 0, {});
        tell (workbench::fileCaption (s, sortable, ids, true), ids);
    });
    panel.onToggleChop = with (false, [this] (kit::KitBuilderService& s, int chop)
    {
        if (chop < 0 || chop >= s.getChopSession().count())
            return;
        const bool included = ! s.getChopSession().chops[(size_t) chop].included;
        s.setChopIncluded (chop, included);
        tell (workbench::includeCaption (chop, included), {});
    });
    panel.onRemoveChop = with (false, [this] (kit::KitBuilderService& s, int chop)
    {
        if (! s.removeChop (chop))
            return;
        // What was auditioning may be the chop that is gone.
        preview.stop();
        tell (workbench::removeCaption (chop), {});
    });
    panel.onChopEdgeChange = with (false, [samples] (kit::KitBuilderService& s, int chop, bool isEnd, float at)
    {
        if (chop < 0 || chop >= s.getChopSession().count())
            return;
        const auto& c = s.getChopSession().chops[(size_t) chop];
        // Only the dragged edge moves; the other keeps its sample position. For a chop at 1000 to
        // 5000 in an 8000-sample take, dragging the end to 0.5 calls moveChop with 1000 and 4000.
        s.moveChop (chop, isEnd ? c.start : samples (s, at), isEnd ? samples (s, at) : c.end);
    });
    // Written without the wrapper above because the panel needs the new chop's index back. It is
    // negative when there is no service, no audio or no room, and the panel is refreshed before
    // the index is returned.
    panel.onMakeChop = [this, samples] (float from, float to)
    {
        auto* s = service ? service() : nullptr;
        if (s == nullptr)
            return -1;
        if (s->getChopSession().audio == nullptr)
            return -1;
        const int made = s->addChop (samples (*s, from), samples (*s, to));
        apply (false);
        if (made < 0)
            tell ("NO ROOM FOR A CHOP THERE", {});
        return made;
    };
    panel.onHearChop = [this] (int chop) { hear (chop); };
    // Recording goes through the editor, which asks for the mic and picks the layer.
    const auto ask = [this] (std::function<void()> ChopPanelLink::*answer)
    {
        // Takes a pointer to the member, not its value: wire runs in the constructor, before
        // onRecord and onStop can be assigned from outside, so they are read at each press.
        return [this, answer]
        {
            if (this->*answer)
                (this->*answer)();
            refresh();
        };
    };
    panel.onRecordTake = ask (&ChopPanelLink::onRecord);
    panel.onStopTake = ask (&ChopPanelLink::onStop);
    panel.onMicMenu = [this] (juce::Rectangle<int> anchor)
    {
        if (onMicMenu)
            onMicMenu (anchor);
    };
    panel.onHoverText = [this] (const juce::String& text)
    {
        if (onHoverText)
            onHoverText (text);
    };
    panel.onDragChopOut = [this] (int chop)
    {
        if (onDragOut)
            onDragOut (chop);
    };
}

WorkbenchChops::WorkbenchChops (PreviewPlayer& preview) : chopLink (chops, preview)
{
    // These callbacks read the members at call time, so follow can switch service, sound or band
    // without wiring the link again.
    chopLink.service = [this] { return shownService; };
    chopLink.soundId = [this] { return shownSound; };
    chopLink.layer = [this] { return seat != nullptr ? seat->shownLayer() : -1; };
    chopLink.onShowLayer = [this] (int layer)
    {
        if (seat != nullptr)
            seat->selectLayer (layer);
    };
}

WorkbenchChops::~WorkbenchChops()
{
    // The band must not keep a pointer to a panel that is going away. The check leaves the seat
    // alone if another panel has taken it since.
    if (seat != nullptr && seat->chopSeat() == &chops)
        seat->setChopSeat (nullptr);
}

void WorkbenchChops::follow (SoundBand& band, kit::KitBuilderService* service, const juce::String& soundId, bool inWorkbench,
                             juce::DragAndDropContainer& drags)
{
    const bool shown = inWorkbench && service != nullptr && service->getProject().findSound (soundId) != nullptr;
    if (! shown)
    {
        if (seat != nullptr && seat->chopSeat() == &chops)
            seat->setChopSeat (nullptr);
        // Clearing these also makes the next shown call differ from what is remembered, so it
        // refreshes even if the same sound returns at the same revision.
        seat = nullptr;
        shownService = nullptr;
        shownSound = {};
        return;
    }
    if (seat != &band)
    {
        // The old band gives the panel up before the new one takes it, so two bands never hold it
        // at once.
        if (seat != nullptr && seat->chopSeat() == &chops)
            seat->setChopSeat (nullptr);
        seat = &band;
        band.setChopSeat (&chops);
    }
    // The EFFECTS tab shows the sound's look.
    if (const auto* sound = service->getProject().findSound (soundId))
        band.setLook (sound->look, sound->lookAmount);
    // The ready and recording stages follow the input's level and the take every tick.
    const bool live = chops.state().stage == 1 || chops.state().stage == 2
                      || (service->getRecorder().state() != kit::Recorder::idle && service->getRecordTarget() == soundId);
    // Outside the live stages the panel is rebuilt only when the service, the sound or the
    // revision has changed, which keeps idle ticks cheap.
    if (service == shownService && soundId == shownSound && service->getRevision() == seenRevision && ! live)
        return;
    shownService = service;
    shownSound = soundId;
    seenRevision = service->getRevision();
    chopLink.onDragOut = [this, &drags] (int chop)
    {
        if (shownService == nullptr)
            return;
        // Read when the drag starts, so the text names the detection the chop index belongs to:
        // chop 2 of detection 7 ends in ":7:2". The drag container is held by reference and must
        // still exist then.
        const auto serial = juce::String (shownService->getChopSession().detectionId);
        drags.startDragging ("tolva-kitchop:" + serial + ":" + juce::String (chop), &chops);
    };
    chopLink.refresh();
}
} // namespace dusker
