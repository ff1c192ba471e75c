// The EXPORT key's sheet: its files from the processor's exports, saving them where the user
// chooses, the phone row, and the captions of exports written from menus.
#include "core/FileReplace.h"
#include "core/WriteFailure.h"
#include "core/platform/DesktopLaunch.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/DiagnosticsLog.h"
#include "export/ExportNames.h"
#include "ui/chrome/TransportLayout.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/takes/SaveFolders.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
// Connects the export sheet and the export handles to the processor's exports and puts the results
// where the user chooses. Both hold callbacks, so a file is made when it is asked for, not when
// the wiring is done. saveLoopExport renders into a staging folder, asks for a destination and
// copies there once the answer arrives; the staging folder travels with the request and is deleted
// by whichever step ends the save. The menu's stem, per lane and multiple pass items ask for no
// destination: they write through the processor and reveal the result.
void TakesSection::wireExport()
{
    auto& s = exportSheet;
    // The sheet's flag is the opposite of the argument: dry on asks for a render without effects.
    // It is read at each call, so a later switch of the flag counts.
    s.audioFile = [this] { return dusker.renderTakeAudio (! exportSheet.dry); };
    s.midiFile = [this] { return dusker.exportPatternMidi(); };
    s.midiFileFor = [this] (bool perLane)
    { return dusker.writeMidiFile (perLane ? midiexport::trackPerLane : midiexport::singleTrack, 1); };
    s.stemFiles = [this] { return dusker.exportStems (! exportSheet.dry); };
    s.onSave = [this] (bool midi, bool withEffects, bool stems, bool perLane)
    { saveLoopExport (midi, withEffects, stems, perLane); };
    s.loopName = [this] { return shell.takeTitle(); };
    s.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    s.phoneFace = [this] { return shell.libraryDesk().phoneSendState(); };
    s.onSendToPhone = [this] { shell.libraryDesk().sendToPhone(); };
    // The mix goes out only as the bounce of the loop as it is now; while that is made the sheet
    // says so, and a bounce that failed gives its reason.
    s.isAudioReady = [this] { return dusker.matchesSavedState(); };
    // There may be no export service, in which case the sheet gets an empty reason.
    s.audioError = [this] { return dusker.getExportService() != nullptr ? dusker.getExportService()->message() : juce::String(); };
    s.onSetUpPhone = [this]
    {
        exportSheet.dismiss();
        shell.settings().openPhonePage();
    };
    // The counterpart of the true set in toggleExportSheet. Keeping it in the callback covers
    // every way of dismissing the sheet, Escape included.
    s.onDismiss = [this] { shell.chrome().setExportSheetShowing (false); };
    shell.overlayChain().add ({ [this] { return exportSheet.isVisible(); }, [this] { exportSheet.dismiss(); },
                                OverlayChain::exportSheetRank });
}

void TakesSection::toggleExportSheet (juce::Rectangle<int> segment)
{
    auto& s = exportSheet;
    // The same key opens and closes the sheet, so a press while it shows does nothing but dismiss
    // it.
    if (s.isVisible())
    {
        s.dismiss();
        return;
    }
    shell.overlays().dismissOverlays (nullptr);
    // One sheet object is used for every opening, so drag state and notes left from the last one
    // are cleared first.
    s.dragArmed = s.dragStarted = false;
    s.hoverPoint = {};
    s.errorNote.clear();
    s.infoNote.clear();
    s.cornerRadius = 12.0f;
    // The phone's face is copied in before preferredHeight is asked, so the sheet opens with the
    // current state; tickExport keeps both face and height up to date from then on.
    const auto face = s.currentPhoneFace();
    s.shownState = face.state;
    s.shownProgress = face.progress;
    s.shownMessage = face.message;
    s.open (exportSheetBounds (segment, s.preferredHeight()), Popover::arrowNone, 0);
    shell.chrome().setExportSheetShowing (true);
}

void TakesSection::tickExport()
{
    if (! exportSheet.isVisible())
        return;
    exportSheet.updatePhoneFace();
    exportSheet.fitHeight();
}

void TakesSection::saveLoopExport (bool midi, bool withEffects, bool stems, bool perLane)
{
    // Lasts until this method returns, so it spans the rendering but not a destination answer that
    // comes later.
    const diagnostics::ActivityScope activity ("exporting");
    juce::String line ("export to file: ");
    // MIDI is tested before stems, here and in the rendering below, so it wins if both flags are
    // set.
    line << (midi ? "MIDI" : stems ? "stems" : "mix");
    if (withEffects)
        line << ", with FX";
    if (perLane)
        line << ", per lane";
    diagnostics::DiagnosticsLog::instance().write (line);

    // The files are prepared for this save alone, in its own staging folder: saved or not, they go.
    const auto staging = makeSaveStaging();
    juce::Array<juce::File> files;
    // Without a staging folder nothing is rendered, and the empty list leads to the failure
    // message below.
    if (staging != juce::File())
    {
        // Confined to this block, so that exports asked for afterwards are not written into this
        // save's staging folder.
        const ExportsInto into (staging);
        if (midi)
            files.add (dusker.writeMidiFile (perLane ? midiexport::trackPerLane : midiexport::singleTrack, 1));
        else if (stems)
            files = dusker.exportStems (withEffects);
        else
            files.add (dusker.renderTakeAudio (withEffects));
    }
    // The list alone proves little: a MIDI or mix result is added even if its file was never
    // written, so the first file is checked on disk as well.
    if (files.isEmpty() || ! files.getFirst().existsAsFile())
    {
        staging.deleteRecursively();
        // A data root that is full or read-only says so; otherwise another try may do.
        const auto why = whyNotWritten (exportFolder());
        exportSheet.showResult (false, why.isEmpty() ? juce::String ("Could not prepare export. Please try again.")
                                                     : couldNotWriteTo (exportFolder()) + ".");
        return;
    }

    auto ask = exportsave::askFor (files, exportsave::proposedFolder (juce::File::userMusicDirectory));
    // Only a single file needs a proposed name; stems are saved into a chosen folder. A mix passes
    // the current tempo to the name, while MIDI passes 0.0.
    if (! ask.folder)
        ask.initial = ask.initial.getSiblingFile (
            exportsave::humanFileName (files.getFirst().getFileNameWithoutExtension(), midi ? 0.0 : dusker.currentBpm())
            + files.getFirst().getFileExtension());
    auto editor = shell.window().watch();
    chooseExportTarget (ask, [this, files, staging, ask, editor] (const juce::File& chosen)
    {
        // Its destructor removes the staging folder on every way out of this callback, a cancelled
        // choice included, so it has to be created before the first return.
        const struct Prepared
        {
            const juce::File& staging;
            ~Prepared() { staging.deleteRecursively(); }
        } prepared { staging };
        if (chosen == juce::File())
            return;
        const bool ok = exportsave::copyTo (files, chosen, ask.folder);
        if (ok)
            exportsave::rememberFolder (chosen, ask.folder);
        // The copy above goes ahead even if the window has closed meanwhile; only the message
        // needs the window.
        if (editor != nullptr)
        {
            // For stems the choice is itself the folder, for one file it is the parent. That
            // folder is the one asked why writing failed.
            const auto place = ask.folder ? chosen : chosen.getParentDirectory();
            exportSheet.showResult (ok, ok                                   ? juce::String ("Export saved")
                                        : whyNotWritten (place).isNotEmpty() ? couldNotWriteTo (place) + "."
                                                                             : juce::String ("Could not save export. Check the destination."));
        }
    });
}

// Reveals the first file only and counts them all: three stems with the verb "WROTE" give "WROTE 3
// FILES".
void TakesSection::showExportedFiles (const juce::Array<juce::File>& files, const juce::String& verb)
{
    if (files.isEmpty())
    {
        shell.showCaption ("NOTHING TO EXPORT");
        return;
    }
    platform::revealInFileManager (files.getFirst());
    shell.showCaption (verb + " " + juce::String (files.size()) + " FILES");
}
} // namespace dusker::editor

namespace dusker::editor
{
// The handles have no dry switch, so their audio and stems are rendered with effects.
void TakesSection::wireExportHandles()
{
    auto& h = exportHandles;
    h.midiFile = [this] { return dusker.exportPatternMidi(); };
    h.audioFile = [this] { return dusker.renderTakeAudio (true); };
    h.stemFiles = [this] { return dusker.exportStems (true); };
    h.isAudioReady = [this] { return dusker.matchesSavedState(); };
    h.onExportMenu = [this] (bool audio) { showExportMenu (audio); };
    h.onSaved = [this] (bool saved) { shell.showCaption (saved ? "EXPORT SAVED" : "COULD NOT SAVE EXPORT. CHECK THE DESTINATION."); };
    h.choose = [this] (const exportsave::Ask& ask, exportsave::Answer answer) { chooseExportTarget (ask, std::move (answer)); };
}

// The handles sit at the right end of the steps tool strip, past its MIDI OUT key; the pads
// face keeps the strip for its record options alone, and the MIDI OUT sheet covers them.
void TakesSection::layoutExportHandles()
{
    const auto strip = shell.layoutRegions().recordBar;
    const bool shown = shell.pages().pageNow() == Page::pattern && ! shell.pattern().isPadsView() && ! shell.pattern().isMidiOutMode() && ! strip.isEmpty();
    if (! shown)
    {
        exportHandles.setVisible (false);
        return;
    }
    const int right = strip.getRight() - 16;
    // At most 268 wide, and less when the MIDI OUT key is near. With the strip ending at 800,
    // right is 784: a key ending at 400 gives left 516 and width 268, one ending at 600 gives left
    // 616 and width 168.
    const int left = juce::jmax (shell.pattern().midiOutKeyArea().getRight() + 16, right - 268);
    exportHandles.setBounds (left, strip.getY() + 3, juce::jmax (0, right - left), strip.getHeight() - 6);
    // Once the key leaves no room the width is clamped to 0 and the handles are hidden.
    exportHandles.setVisible (exportHandles.getWidth() > 0);
}

void TakesSection::showExportMenu (bool audio)
{
    std::vector<InkMenu::Item> items;
    if (audio)
    {
        items.emplace_back ("Save audio...", [this] { exportHandles.exportToFile (2); });
        // Copied into both submenu items, because they run after this method has returned.
        auto stems = [this] (bool withFx) { showExportedFiles (dusker.exportStems (withFx), "WROTE"); };
        items.push_back (InkMenu::Item::submenu ("Stems", { InkMenu::Item ("With effects...", [stems] { stems (true); }),
                                                            InkMenu::Item ("Without effects...", [stems] { stems (false); }) },
                                                 true));
    }
    else
    {
        items.emplace_back ("Save MIDI...", [this] { exportHandles.exportToFile (1); });
        items.emplace_back ("One track per lane", [this]
        {
            const auto file = dusker.writeMidiFile (midiexport::trackPerLane, 1);
            if (! file.existsAsFile())
                return;
            platform::revealInFileManager (file);
            shell.showCaption ("WROTE " + file.getFileName().toUpperCase());
        }, true, false, true);
        // A single pass is what "Save MIDI..." already covers, so the item appears from two up.
        // The count is captured, which keeps label, file and caption in agreement even if the
        // pattern changes while the menu is open.
        const int passes = exportPassCount (dusker.getPattern(), 8);
        if (passes > 1)
            items.emplace_back ("Export " + juce::String (passes) + " passes...", [this, passes]
            {
                const auto file = dusker.writeMidiFile (midiexport::singleTrack, passes);
                if (! file.existsAsFile())
                    return;
                platform::revealInFileManager (file);
                shell.showCaption ("WROTE " + juce::String (passes) + " PASSES");
            });
    }
    shell.overlays().inkMenu().showAt (std::move (items), exportHandles.getPosition(), 176);
}
} // namespace dusker::editor
