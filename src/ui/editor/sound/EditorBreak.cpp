// The editor's break flow: the chop key, the strip's callbacks, reading a break on the loop
// import worker and showing what came of it, the tempo menu and the chops dragged out.
#include "ui/editor/sound/EditorBreak.h"

#include "core/DataFolders.h"
#include "diagnostics/DiagnosticsLog.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/sequencer/SoundDropTargets.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Pickers.h"

namespace dusker
{
namespace
{
void logBreak (const juce::String& text)
{
    diagnostics::DiagnosticsLog::instance().write ("A BREAK: " + text);
}
} // namespace

// isLit is asked at each paint and the key keeps no copy of the answer, so whoever changes it must
// repaint the key, as setChopStripOpen does. Lit outranks hover.
void ChopKey::paint (juce::Graphics& g)
{
    const bool lit = isLit && isLit();
    g.setColour (lit ? palette::ink : palette::ink.withAlpha (hover ? 0.10f : 0.055f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (lit ? juce::Colour (0xffece1c6) : palette::ink.withAlpha (0.75f));
    g.setFont (fonts::untracked (15.0f, 700));
    g.drawText ("Chop a break", getLocalBounds().reduced (12, 0), juce::Justification::centred, false);
}

void ChopKey::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void ChopKey::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
    if (onHover)
        onHover ("RECORD OR DROP A BREAK AND CUT IT INTO SOUNDS");
}

void ChopKey::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
    if (onHover)
        onHover ({});
}

// Without a data root this returns an empty File rather than a "Breaks" folder under nowhere.
juce::File breaksFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Breaks");
}

// Fills the first gap in the numbering: with Break 01 and Break 02 present it returns "Break 03",
// without the extension. Past 999 it falls back to the time of day.
juce::String newBreakName (const juce::File& folder)
{
    for (int i = 1; i <= 999; ++i)
    {
        const auto name = "Break " + juce::String (i).paddedLeft ('0', 2);
        if (! folder.getChildFile (name + ".wav").exists())
            return name;
    }
    return "Break " + juce::Time::getCurrentTime().formatted ("%H.%M.%S");
}

// Turns a reading into what the strip shows. The first matching test wins, so their order is part
// of the result. Several tests look for words in the analysis message, so rewording a message
// there can change the headline here. A source other than 0 is a recording, which gets its own
// hint when too short.
BreakOutcome breakOutcome (const analysis::LoopImport::Reading& reading, bool hasAudio, int source)
{
    const auto& a = reading.analysis;
    const auto& m = a.message;
    // A file refused for its length is read no further, so it has no audio: its length is the reason.
    if (a.status == analysis::unusable)
    {
        const bool tooShort = m.contains ("short");
        return { false, tooShort ? "TOO SHORT TO CUT UP" : "TOO LONG TO CUT UP",
                 tooShort && source != 0 ? "RECORD A BAR OR MORE" : "A BREAK OF A BAR TO A FEW BARS WORKS BEST" };
    }
    if (a.status == analysis::unread || ! hasAudio)
        return { false, "CAN'T READ THIS FILE", "TRY A WAV, AIFF, FLAC OR MP3" };
    // Comes before the test for empty grooves, which would otherwise blame missing hits for a
    // reading that found no grid.
    if (a.status == analysis::failed && m.contains ("grid"))
        return { false, "NO STEADY BEAT IN IT", "TRY A BREAK THAT PLAYS IN TIME" };
    if (a.grooves.empty() || m.contains ("silence") || m.contains ("hits"))
        return { false, "NO DRUM HITS IN IT", "TRY A BREAK WITH CLEAR KICKS AND SNARES" };
    // One group with a single chop is enough to show the chops; the headline and hint then stay
    // empty.
    if (reading.chops != nullptr)
        for (const auto& g : reading.chops->groups)
            if (! g.chops.empty())
                return { true, {}, {} };
    const auto caption = reading.chops != nullptr && reading.chops->caption.isNotEmpty() ? reading.chops->caption
                                                                                        : juce::String ("NOTHING CLEAN ENOUGH IN IT");
    return { false, caption, "TRY A BREAK WITH MORE ROOM AROUND ITS HITS" };
}

// At 90 BPM this gives 45, 90 and 180, with half and double readable. At 160 the double is 320,
// past the limit of 300, so only the half is. "AS HEARD" is never readable, because the break has
// already been read that way. A tempo of zero or less gives no choices, and so no menu.
std::vector<TempoChoice> tempoChoices (double bpm)
{
    std::vector<TempoChoice> out;
    if (bpm <= 0.0)
        return out;
    for (const auto& [label, factor] : { std::pair<const char*, double> { "HALF-TIME", 0.5 }, { "AS HEARD", 1.0 }, { "DOUBLE-TIME", 2.0 } })
    {
        const double t = factor * bpm;
        out.push_back ({ label, factor, t, factor != 1.0 && t >= 30.0 && t <= 300.0 });
    }
    return out;
}

EditorBreak::EditorBreak (EditorShell& e, DuskerProcessor& p) : editor (e), dusker (p), instance (newDragInstance())
{
}

EditorBreak::~EditorBreak()
{
    // The worker finishes a reading in flight on its own; its owner waits a bounded time and
    // then parks it, so closing the window never hangs on a long reading.
    loops.onReading = nullptr;
    // Both callbacks hold this object, so they are dropped before the cancel and nothing can call
    // back into it while it is being destroyed.
    loops.onAudio = nullptr;
    loops.cancel();
    // The chop voices are the processor's and are reached by reference, so the bank has to be
    // withdrawn from them explicitly.
    dusker.getChopVoices().publishBank (nullptr);
}

// The key shows at once, while the strip and the namer are added hidden. No reading or audio
// reaches this object before the two loops callbacks are set here.
void EditorBreak::attach()
{
    editor.window().addAndMakeVisible (chopKey);
    editor.window().addChildComponent (chopStrip);
    editor.window().addChildComponent (namer);
    chopKey.onClick = [this] { pressChopKey(); };
    chopKey.isLit = [this] { return open; };
    chopKey.onHover = [this] (const juce::String& text) { editor.showHoverHelp (text); };
    namer.onSave = [this] (const juce::String& name) { saveChopsAsKit (name); };
    loops.onReading = [this] (const analysis::LoopImport::Reading& r) { takeReading (r); };
    loops.onAudio = [this] (std::shared_ptr<const analysis::LoopImport::Clip> clip) { takeAudio (std::move (clip)); };
    wireStrip();
}

// The strip reports rectangles and points in its own coordinates; the window, its menus and drop
// targets use the window's. Each handler that passes one on must therefore add the strip's
// position, here or in the method it calls.
void EditorBreak::wireStrip()
{
    auto& s = chopStrip;
    // Closing keeps the break and its reading for the next opening; onClear below forgets them.
    s.onClose = [this] { setChopStripOpen (false); };
    s.onClear = [this] { clearBreak(); };
    s.onRecord = [this] { openBreakRecorder (false); };
    // The workbench answers the strip's recording sources: its input menu and the phone.
    s.onChooseInput = [this] (juce::Rectangle<int> key) { editor.workbench().showBreakMicMenu (key + chopStrip.getPosition()); };
    s.onWaitForPhone = [this] { editor.workbench().recordBreakOnPhone(); };
    s.onStartRecording = [this] { recordBreak(); };
    s.onStopRecording = [this] { stopBreakRecording(); };
    s.onBack = [this]
    {
        cancelBreakRecording();
        chopStrip.clear();
        breakSource = 0;
    };
    s.onBrowse = [this] { browseForRecord(); };
    s.onBreakFileDropped = [this] (const juce::File& f) { importBreakFile (f, {}, 0, true); };
    s.onUseAsKit = [this] (juce::Rectangle<int> key) { nameBreakKit (key); };
    s.onTempoMenu = [this] (juce::Rectangle<int> key) { showBreakTempoMenu (key); };
    s.onFileDragHover = [this] (const juce::StringArray& files, bool over)
    {
        if (! over)
            editor.drops().externalFileDrag (files);
    };
    s.onFileDragMove = [this] (const juce::StringArray& files, juce::Point<int> at)
    { editor.drops().probeDroppedFiles (files, at + stripOrigin()); };
    // The editor takes a drop only where a drop target lies under it; elsewhere it is a break.
    s.onFilesDropped = [this] (const juce::StringArray& files, juce::Point<int> at)
    {
        // Returning false leaves the files to the strip, to be taken as a break; otherwise the
        // answer is that of the drop on the target.
        const auto point = at + stripOrigin();
        if (editor.drops().dropTargets().targetAt (point) == nullptr)
        {
            openedByDrag = false; // the strip takes the file as a break and stays open
            editor.drops().endExternalDrag();
            return false;
        }
        return editor.drops().dropSoundFiles (files, point);
    };
    s.onAudition = [this] (int slot, float gain) { dusker.getChopVoices().push (slot, gain); };
    s.onPlayBreak = [this] (double from) { playBreak (from); };
    s.onPauseBreak = [this] { dusker.getAuditionPlayer().stop(); };
    s.isBreakPlayingQuery = [this] { return dusker.getAuditionPlayer().isPlaying(); };
    s.breakPosition = [this] { return dusker.getAuditionPlayer().position(); };
    s.onAddAsNewLanes = [this] { addChopPicksAsLanes (false); };
    s.onUseInExistingLanes = [this] { addChopPicksAsLanes (true); };
    s.onBank = [this] (ChopStrip::BankPtr bank) { editor.sound().adoptChopBank (std::move (bank)); };
    s.onHoverText = [this] (const juce::String& text) { editor.showHoverHelp (text); };
    s.onDragChop = [this] (int row) { dragChop (row); };
    s.onChopMenu = [this] (int row, juce::Rectangle<int> chip) { showColumnMenu (row, chip); };
    s.backdropSource = [this] { return editor.pattern().bandBackdrop(); };
}

// The menu's callbacks keep the row number and not the pointer r, since the chops may be replaced
// while the menu is open.
void EditorBreak::showColumnMenu (int row, juce::Rectangle<int> chip)
{
    const auto* r = chopStrip.chop (row);
    if (r == nullptr)
        return;
    auto items = partItems ((Role) r->kind, [this, row] (Role part) { chopStrip.setChopKind (row, (int) part); });
    InkMenu::Item rename ("Rename sound", [this, row, chip] { renameColumn (row, chip); });
    rename.separatorBefore = true;
    items.push_back (std::move (rename));
    editor.overlays().inkMenu().showBelow (std::move (items), chip + stripOrigin(), 190, {}, "SOUND CATEGORY");
}

// The row is checked on opening and again when the name comes back, because a new reading may have
// removed it meanwhile. The name is trimmed, and a blank one changes nothing.
void EditorBreak::renameColumn (int row, juce::Rectangle<int> chip)
{
    if (chopStrip.chop (row) == nullptr)
        return;
    editor.nameInline (chip + stripOrigin(), chopStrip.chopLabel (row),
                       [this, row] (juce::String name)
                       {
                           if (chopStrip.chop (row) != nullptr && name.trim().isNotEmpty())
                               chopStrip.renameChop (row, name.trim());
                       });
}

// Opens the strip while files are dragged over the top of the window and closes it when they
// leave. With the sequencer's top at 300, y = 299 opens it and y = 300 closes it. The 44 keeps a
// zone to aim at even if the sequencer sits higher. An open panel switches all of this off.
void EditorBreak::followFileDrag (juce::Point<int> position)
{
    if (editor.pages().panelModeNow() != editor::Panel::none)
        return;
    const bool overTop = position.y < std::max (44, editor.pattern().sequencerTop());
    if (overTop && ! open)
    {
        // The flag is set only when the drag itself did the opening, so a strip the user had open
        // stays open when the drag moves away.
        setChopStripOpen (true);
        openedByDrag = true;
    }
    else if (! overTop)
        endFileDrag();
}

// Reads and clears the flag in one step, so a second call does nothing.
void EditorBreak::endFileDrag()
{
    if (std::exchange (openedByDrag, false))
        setChopStripOpen (false);
}

void EditorBreak::layout (juce::Rectangle<int> chopKeyBounds, juce::Rectangle<int> machineBand)
{
    chopKey.setBounds (chopKeyBounds);
    chopStrip.setBounds (machineBand.getX(), 44, machineBand.getWidth(), 140);
}

// The strip is a child of the window, so its position is the offset between the two: with the
// strip at (20, 44), its point (10, 6) is (30, 50) in the window.
juce::Point<int> EditorBreak::stripOrigin() const
{
    return chopStrip.getPosition();
}

void EditorBreak::tick (int dtMs)
{
    if (chopStrip.isVisible())
        chopStrip.advance (dtMs);
    // A closed strip stays visible until its openness has reached zero and its clock has stopped;
    // hiding it in setChopStripOpen would cut the closing movement short.
    if (! open && chopStrip.isVisible() && chopStrip.openness() <= 0.0f && ! chopStrip.clock().isRunning())
        chopStrip.setVisible (false);
    // A delayed scroll, counted down by the ticks: 200 ms at 16 ms a tick fires on the 13th. The
    // lane is checked against the pattern only then, as lanes may have gone during the wait, and
    // -1 makes it fire once.
    if (scrollLane >= 0 && (scrollInMs -= dtMs) <= 0)
    {
        if (scrollLane < (int) dusker.getPattern().lanes.size())
            editor.pattern().scrollToLane (scrollLane);
        scrollLane = -1;
    }
    pollBreakRecording();
}

// Each press undoes one layer, the trim first and then the strip. False tells the caller that the
// key was not used here.
bool EditorBreak::escape()
{
    if (! open)
        return false;
    if (chopStrip.isTrimOpen())
    {
        chopStrip.closeTrim();
        return true;
    }
    setChopStripOpen (false);
    return true;
}

void EditorBreak::pressChopKey()
{
    // From here on the strip counts as opened by hand, so the end of a file drag no longer closes
    // it.
    openedByDrag = false;
    if (editor.pages().pageNow() == editor::Page::mixer)
        editor.pages().setPage (editor::Page::pattern);
    // Under an open panel the press does not close the strip: the call below puts the panel away
    // and so brings the strip back into view.
    if (open && editor.pages().panelModeNow() == editor::Panel::none)
    {
        setChopStripOpen (false);
        return;
    }
    setChopStripOpen (true);
    const auto mode = chopStrip.currentMode();
    // A reading that came while the strip was in another mode was only held, and is shown now. The
    // comparison relies on the order of ChopStrip's modes: those from chopped to readyToRecord are
    // left as they are, so take care where a new one is inserted.
    if (readingHeld && (mode < ChopStrip::chopped || mode > ChopStrip::readyToRecord))
        reportBreakProblem();
}

void EditorBreak::setChopStripOpen (bool wanted)
{
    if (! wanted)
        openedByDrag = false;
    else if (editor.pages().pageNow() == editor::Page::mixer)
        editor.pages().setPage (editor::Page::pattern);
    // With the strip already as wanted, the one thing left to do is to put away a panel that
    // covers it.
    if (wanted == open)
    {
        if (wanted && editor.pages().panelModeNow() != editor::Panel::none)
            editor.pages().setPanel (editor::Panel::none);
        return;
    }
    open = wanted;
    chopStrip.setOpen (wanted);
    chopStrip.toFront (false);
    if (wanted)
    {
        if (editor.pages().panelModeNow() != editor::Panel::none)
            editor.pages().setPanel (editor::Panel::none);
    }
    else
    {
        // What belongs to the open strip ends with it: the drag, the name field, the playback and
        // the recording. The break itself is kept.
        editor.drops().endExternalDrag();
        namer.dismiss();
        dusker.getAuditionPlayer().stop();
        stopBreakRecording();
    }
    chopKey.repaint();
}

// Clears the held reading but does not touch the worker, so clearBreak cancels that first; a late
// reading would otherwise fill heldReading again.
void EditorBreak::forgetBreak (int source, const juce::String& name)
{
    breakFile = juce::File();
    givenBreakName = name;
    breakSource = source;
    heldReading = {};
    readingHeld = false;
}

// A given name wins; otherwise "funk.take.wav" gives "funk.take", as only the last extension is
// cut.
juce::String EditorBreak::breakName() const
{
    return givenBreakName.isNotEmpty() ? givenBreakName : breakFile.getFileNameWithoutExtension();
}

// The way in for each break: source is 0 for a file, 1 for the mic and 2 for the phone. With
// openStrip false the strip stays as it is, and the reading waits to be shown.
void EditorBreak::importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip)
{
    logBreak ("reading a record (" + file.getFileName() + ", " + juce::String (file.getSize() / 1024) + " KB, "
              + (source == 1 ? "the mic" : source == 2 ? "the phone" : "a file") + ")");
    // Choosing a file gives up a recording under way. A break from the mic or the phone is itself
    // the result of a recording, so nothing is cancelled for it.
    if (source == 0)
        cancelBreakRecording();
    openedByDrag = false;
    breakFile = file;
    givenBreakName = name;
    breakSource = source;
    if (openStrip)
        setChopStripOpen (true);
    startBreakAnalysis ({}, false);
}

// The previous reading is dropped before the new request, so it can't be shown under the new
// break's name. chooseTempo passes keepWave because it reads the same file again, whose wave is
// still right.
void EditorBreak::startBreakAnalysis (const analysis::AnalyzeOptions& options, bool keepWave)
{
    heldReading = {};
    readingHeld = false;
    dusker.getAuditionPlayer().stop();
    chopStrip.showRecorded (breakName(), keepWave);
    chop::Options chopping;
    chopping.maxPerKind = 4;
    loops.request (breakFile, options, chopping);
}

void EditorBreak::takeReading (const analysis::LoopImport::Reading& r)
{
    const auto& a = r.analysis;
    if (a.status == analysis::unread)
        logBreak ("could not read it");
    else if (a.status == analysis::unusable || a.status == analysis::failed)
        logBreak ("read, no break in it (" + a.message + ")");
    else
        logBreak ("read (" + juce::String (a.bpm, 1) + " BPM)");
    // Held whatever the strip is doing, but shown only if it still waits for a reading. Otherwise
    // pressChopKey can show it later.
    heldReading = r;
    readingHeld = true;
    if (chopStrip.currentMode() == ChopStrip::reading)
        reportBreakProblem();
}

void EditorBreak::takeAudio (std::shared_ptr<const analysis::LoopImport::Clip> clip)
{
    if (clip == nullptr)
        return;
    if (chopStrip.currentMode() == ChopStrip::reading)
    {
        chopStrip.setResult (clip);
        chopStrip.repaint();
    }
}

// Shows good readings as well as problems; breakOutcome decides which. Calling it without a held
// reading would judge an empty one, so both callers make sure there is one.
void EditorBreak::reportBreakProblem()
{
    const auto clip = loops.shownAudio();
    const bool hasAudio = clip != nullptr && clip->audio.getNumSamples() > 0;
    const auto outcome = breakOutcome (heldReading, hasAudio, breakSource);
    const auto& a = heldReading.analysis;
    // heldReading.chops can be dereferenced because showChops is true only when breakOutcome found
    // a chop in it.
    if (outcome.showChops)
        chopStrip.showChops (*heldReading.chops, clip, breakName(), a.bpm, { a.secondsPerStep, a.gridOffset, a.leadInSeconds });
    else
        chopStrip.showProblem (breakName(), outcome.headline, outcome.hint, breakSource);
}

void EditorBreak::clearBreak()
{
    loops.cancel();
    dusker.getAuditionPlayer().stop();
    namer.dismiss();
    editor.overlays().inkMenu().dismiss();
    editor.drops().endExternalDrag();
    cancelBreakRecording();
    forgetBreak (0, {});
    chopStrip.clear();
    editor.showCaption ("BREAK CLEARED");
}

void EditorBreak::browseForRecord()
{
    auto take = [this] (juce::File file)
    {
        // A cancelled dialog gives an empty File, which does not exist, so the current break
        // stays.
        if (file.existsAsFile())
            importBreakFile (file, {}, 0, true);
    };
    // When chooseFile is set it stands in for the dialog and gets the same callback.
    if (chooseFile)
    {
        chooseFile (take);
        return;
    }
    // Kept as a member because launchAsync returns at once, and the chooser has to live until its
    // callback has run.
    chooser = std::make_unique<juce::FileChooser> ("A RECORD TO TAKE FROM", juce::File(), "*.wav;*.aif;*.aiff;*.flac;*.mp3;*.m4a");
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [take] (const juce::FileChooser& fc) { take (fc.getResult()); });
}

// True means the drop was used as a break. It counts when it lands above the sequencer or on the
// open strip, which may reach lower.
bool EditorBreak::takeWindowDrop (const juce::StringArray& files, juce::Point<int> position)
{
    const bool overTop = position.y < editor.pattern().sequencerTop()
                      || (open && chopStrip.getBounds().contains (position));
    if (! overTop || ! containsAudioFile (files))
        return false;
    // Takes the first audio file and ignores the rest: of notes.txt, a.wav and b.wav, a.wav is
    // read.
    for (const auto& f : files)
        if (containsAudioFile (juce::StringArray (f)))
        {
            openedByDrag = false;
            editor.drops().endExternalDrag();
            importBreakFile (juce::File (f), {}, 0, true);
            return true;
        }
    return false;
}

void EditorBreak::showBreakTempoMenu (juce::Rectangle<int> key)
{
    const auto choices = tempoChoices (chopStrip.tempo());
    if (choices.empty())
        return;
    std::vector<InkMenu::Item> items;
    for (const auto& c : choices)
    {
        InkMenu::Item item (c.label, [this, factor = c.factor] { chooseTempo (factor); }, true, c.factor == 1.0);
        item.detail = juce::String (juce::roundToInt (c.bpm)) + " BPM";
        items.push_back (std::move (item));
    }
    editor.overlays().inkMenu().showBelow (std::move (items), key + stripOrigin(), 190, {}, "READS THE BREAK AGAIN");
}

// Works the choices out again from the strip's tempo and acts only on a readable one. At 174 BPM
// half-time reads the break again at 87, while double-time, at 348, does nothing, and neither does
// "AS HEARD".
void EditorBreak::chooseTempo (double factor)
{
    for (const auto& c : tempoChoices (chopStrip.tempo()))
        if (juce::approximatelyEqual (c.factor, factor) && c.readable)
        {
            analysis::AnalyzeOptions options;
            options.bpm = c.bpm;
            startBreakAnalysis (options, true);
            return;
        }
}

void EditorBreak::playBreak (double fromSeconds)
{
    // Before any audio has been read there is no clip, and the play key does nothing.
    if (const auto clip = loops.shownAudio(); clip != nullptr)
        dusker.getAuditionPlayer().playOnce (clip->audio, clip->sampleRate, fromSeconds);
}

void EditorBreak::dragChop (int row)
{
    if (chopStrip.chop (row) == nullptr)
        return;
    const auto image = chopStrip.chopDragImage (row, 1.0f);
    // The pattern is told of the drag's instance and row count before the drag starts, and the
    // description carries the same instance, so the two can be matched.
    editor.pattern().setCardDrops (instance, 0, (int) chopStrip.chopRows().size());
    editor.dragContainer().startDragging (chopDragDescription (row, instance), &chopStrip, juce::ScaledImage (image), true);
}
} // namespace dusker
