// The window's answers to its sections: each forwards to the section or the shell's own part
// that holds what is asked.
#include "ui/editor/ShellLinks.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/chrome/MidiLinkMenu.h"

namespace dusker
{
ShellLinks::ShellLinks (DuskerEditor& editor) : ed (editor) {}

juce::Component& ShellLinks::window() noexcept
{
    return ed;
}

juce::DragAndDropContainer& ShellLinks::dragContainer() noexcept
{
    return ed;
}

const editorlayout::Regions& ShellLinks::layoutRegions() const noexcept
{
    return ed.layoutRegions();
}

const editor::TickState& ShellLinks::tickState() const noexcept
{
    return ed.tickState();
}

editor::TickState& ShellLinks::tickState() noexcept
{
    return ed.tick;
}

const editor::TickParameters& ShellLinks::heldParameters() const noexcept
{
    return ed.held;
}

double ShellLinks::nowMs()
{
    return ed.hiResMs();
}

bool ShellLinks::isWindowOnScreen()
{
    return ed.isOnScreen();
}

void ShellLinks::applyUiScale (float scale, bool remember)
{
    ed.applyUiScale (scale, remember);
}

float ShellLinks::interfaceScale() const noexcept
{
    return ed.interfaceScale();
}

void ShellLinks::layoutOverlays()
{
    ed.layoutOverlays();
}

void ShellLinks::hideScrim()
{
    ed.scrim.setVisible (false);
    ed.scrim.repaint();
}

void ShellLinks::raiseOverWorkbench()
{
    for (juce::Component* above : { (juce::Component*) &ed.mixerPart.fxPanelView(), (juce::Component*) &ed.patternPart.noteEditorPopover(), (juce::Component*) &ed.halftone,
                                    (juce::Component*) &ed.chromePart.captionChipComponent(), (juce::Component*) &ed.chromePart.learnStatusComponent(), (juce::Component*) &ed.menu,
                                    (juce::Component*) &ed.soundPart.breakFlow().kitNamer(), (juce::Component*) &ed.takesPart.kitCardComponent(), (juce::Component*) &ed.grip })
        above->toFront (false);
}

const juce::String& ShellLinks::takeTitle() const noexcept
{
    return ed.takeTitle();
}

juce::String& ShellLinks::loadedTakeFile() noexcept
{
    return ed.openTake.file;
}

void ShellLinks::releaseHeldPadKeys() noexcept
{
    ed.heldPadKeys = 0;
}

juce::String ShellLinks::noteName (unsigned note) const
{
    return midiNoteText (note);
}

void ShellLinks::externalFileDrag (const juce::StringArray& files)
{
    ed.externalFileDrag (files);
}

void ShellLinks::probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position)
{
    ed.probeDroppedFiles (files, position);
}

bool ShellLinks::dropSoundFiles (const juce::StringArray& files, juce::Point<int> position)
{
    return ed.dropSoundFiles (files, position);
}

const SoundDropTargets& ShellLinks::dropTargets() const noexcept
{
    return ed.dropTargets();
}

void ShellLinks::endExternalDrag()
{
    ed.endExternalDrag();
}

bool ShellLinks::placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement)
{
    return ed.placeSound (ref, role, name, placement);
}

void ShellLinks::showAddLaneMenu (juce::Rectangle<int> anchor)
{
    ed.showAddLaneMenu (anchor);
}

void ShellLinks::showCaption (const juce::String& text)
{
    ed.chromePart.showCaption (text);
}

void ShellLinks::showHoverHelp (const juce::String& text)
{
    ed.chromePart.showHoverHelp (text);
}

CaptionChip& ShellLinks::caption() noexcept
{
    return ed.chromePart.captionChipComponent();
}

void ShellLinks::clearCaption()
{
    ed.chromePart.captionChipComponent().showingHoverHelp = false;
    ed.chromePart.captionChipComponent().setText ({});
}

InkMenu& ShellLinks::inkMenu() noexcept
{
    return ed.inkMenu();
}

OverlayChain& ShellLinks::overlayChain() noexcept
{
    return ed.overlays;
}

void ShellLinks::dismissOverlays (const juce::Component* except)
{
    ed.dismissOverlays (except);
}

bool ShellLinks::closeTopOverlay()
{
    return ed.closeTopOverlay();
}

void ShellLinks::raiseFloatingLayers()
{
    ed.raiseFloatingLayers();
}

void ShellLinks::nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName, juce::Rectangle<int> within)
{
    ed.chromePart.nameInline (anchor, text, std::move (onName), within);
}

void ShellLinks::showMidiLinkMenu (int slot, juce::Rectangle<int> anchor)
{
    ed.chromePart.showMidiLinkMenu (slot, anchor);
}

void ShellLinks::setPage (int page)
{
    ed.setPage (page);
}

int ShellLinks::pageNow() const noexcept
{
    return ed.pageNow();
}

void ShellLinks::setPanel (int mode)
{
    ed.setPanel (mode);
}

int ShellLinks::panelModeNow() const noexcept
{
    return ed.panelModeNow();
}

void ShellLinks::finishPageTransition()
{
    if (ed.pageTransition.isRunning())
        ed.pageTransition.finish();
}

void ShellLinks::patternChanged()
{
    ed.patternChanged();
}

void ShellLinks::refreshAfterEdit (bool rebuildDisc)
{
    ed.refreshAfterEdit (rebuildDisc);
}

void ShellLinks::sessionChanged()
{
    ed.sessionChanged();
}

bool ShellLinks::undo()
{
    return ed.undo();
}

bool ShellLinks::redo()
{
    return ed.redo();
}

void ShellLinks::reportExportWritten (const juce::File& file)
{
    ed.reportExportWritten (file);
}

void ShellLinks::refreshSoundBand()
{
    ed.patternPart.refreshSoundBand();
}

void ShellLinks::refreshBand()
{
    ed.patternPart.refreshBand();
}

void ShellLinks::refreshMixer()
{
    ed.mixerPart.refreshMixer();
}

void ShellLinks::refreshMixerDeck()
{
    ed.mixerPart.refreshMixerDeck();
}

void ShellLinks::refreshSavedTakes (bool revealNew)
{
    ed.libraryPart.refreshSavedTakes (revealNew);
}

void ShellLinks::refreshTakePacks (bool force)
{
    ed.takesPart.refreshTakePacks (force);
}

void ShellLinks::syncSoundBrowser()
{
    ed.libraryPart.syncSoundBrowser();
}

void ShellLinks::publishMeterFocus()
{
    ed.patternPart.publishMeterFocus();
}

void ShellLinks::feedSoundBand()
{
    ed.soundPart.feedSoundBand();
}

void ShellLinks::feedSoundStatus (int lanesSelected)
{
    ed.soundPart.feedSoundStatus (lanesSelected);
}

int ShellLinks::selectedLaneNow() const noexcept
{
    return ed.patternPart.selectedLaneNow();
}

void ShellLinks::selectLane (int lane)
{
    ed.patternPart.selectLane (lane);
}

void ShellLinks::showFocusInPanels (int lane)
{
    auto& dusker = ed.dusker;
    auto& mixerPart = ed.mixerPart;
    if (mixerPart.laneEditorPanel().shownLaneIndex() != lane)
        mixerPart.refreshLaneEditor();
    if (mixerPart.soundRackPanel().shownLaneIndex() != lane)
    {
        mixerPart.soundRackPanel().setLane (lane >= 0 ? &dusker.pattern : nullptr, lane, lane >= 0 ? dusker.pattern.lanes[(size_t) lane].name : juce::String());
        mixerPart.soundRackPanel().setReverbSettings (dusker.padReverb);
    }
    mixerPart.channelStripComponent().setChannel (&dusker.pattern, lane);
    if (lane >= 0 && ! mixerPart.isMasterSelected() && mixerPart.mixerPanel().selected() != lane)
        mixerPart.mixerPanel().setSelectedChannel (lane);
}

void ShellLinks::togglePlay()
{
    ed.chromePart.togglePlay();
}

void ShellLinks::ensurePlaying()
{
    ed.chromePart.ensurePlaying();
}

bool ShellLinks::useLibraryKit (int index)
{
    return ed.chromePart.useLibraryKit (index);
}

juce::String ShellLinks::shownKitName() const
{
    return ed.shownKitName();
}

void ShellLinks::stopMidiLearn()
{
    ed.chromePart.stopMidiLearn();
}

void ShellLinks::listenForPadNote (int lane)
{
    midilearn::listenForNote (ed.dusker, lane);
    midilearn::refreshLearnStatus (ed.dusker, ed.chromePart.learnStatusComponent(), &ed.chromePart.captionChipComponent());
}

EditorLibrary& ShellLinks::libraryDesk() noexcept
{
    return ed.libraryDesk();
}

MachineBand& ShellLinks::machineBand() noexcept
{
    return ed.patternPart.machineBand();
}

SequencerPanel& ShellLinks::sequencerPanelComponent() noexcept
{
    return ed.patternPart.sequencerPanelComponent();
}

SequencerPage& ShellLinks::sequencerPageOps() noexcept
{
    return ed.patternPart.sequencerPageOps();
}

TakeRowOps& ShellLinks::takeRowOps() noexcept
{
    return ed.patternPart.takeRowOps();
}

RollSettingsOps& ShellLinks::rollSettingsOps() noexcept
{
    return ed.patternPart.rollSettingsOps();
}

VinylDisc& ShellLinks::vinylDisc() noexcept
{
    return ed.patternPart.vinylDisc();
}

PadView& ShellLinks::padViewComponent() noexcept
{
    return ed.patternPart.padViewComponent();
}

editor::FaceSwitch& ShellLinks::faceSwitchComponent() noexcept
{
    return ed.patternPart.faceSwitchComponent();
}

GenrePicker& ShellLinks::genrePicker() noexcept
{
    return ed.patternPart.genrePicker();
}

void ShellLinks::showTakeMenu (int take, juce::Rectangle<int> anchor)
{
    ed.patternPart.showTakeMenu (take, anchor);
}

void ShellLinks::saveTake (int take, juce::Rectangle<int> anchor, const juce::String& crate)
{
    ed.patternPart.saveTake (take, anchor, crate);
}

void ShellLinks::loadSavedTake (const juce::String& path)
{
    ed.patternPart.loadSavedTake (path);
}

void ShellLinks::setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind)
{
    ed.patternPart.setLaneKind (packId, sampleId, kind);
}

void ShellLinks::rememberRollKnobs()
{
    ed.patternPart.rememberRollKnobs();
}

const editor::KnobGesture& ShellLinks::knobGesture() const noexcept
{
    return ed.patternPart.knobGesture();
}

void ShellLinks::endKnobGesture()
{
    ed.patternPart.endKnobGesture();
}

bool ShellLinks::followFeelDials()
{
    return ed.patternPart.followFeelDials();
}

void ShellLinks::clearSequencer()
{
    auto& page = ed.patternPart.sequencerPageOps();
    auto out = page.edits().clearSequencer();
    if (! out.committed)
        return;
    // The window refreshes as after a new session; the caption comes last so nothing clears it.
    const auto caption = out.caption;
    out.caption.clear();
    page.apply (out);
    ed.sessionChanged();
    showCaption (caption);
}

void ShellLinks::clearOtherTakes()
{
    auto& page = ed.patternPart.sequencerPageOps();
    page.apply (page.edits().clearOtherTakes());
}

bool ShellLinks::isPadsView() const noexcept
{
    return ed.patternPart.isPadsView();
}

bool ShellLinks::isMidiOutMode() const noexcept
{
    return ed.patternPart.isMidiOutMode();
}

juce::Rectangle<int> ShellLinks::midiOutKeyArea() const noexcept
{
    return ed.patternPart.stepsStripRects().midiOutKey;
}

void ShellLinks::choosePadMap (int map)
{
    ed.patternPart.choosePadMap (map);
}

TopBar& ShellLinks::topBarComponent() noexcept
{
    return ed.chromePart.topBarComponent();
}

TransportBar& ShellLinks::transportBarComponent() noexcept
{
    return ed.chromePart.transportBarComponent();
}

void ShellLinks::setWheelGesture()
{
    ed.chromePart.setWheelGesture();
}

FxPanel& ShellLinks::fxPanelView() noexcept
{
    return ed.mixerPart.fxPanelView();
}

std::map<juce::String, float> ShellLinks::masterEffectValues() const
{
    return ed.mixerPart.masterEffectValues();
}

void ShellLinks::followMasterEffects()
{
    // A controller (or the host) moves the master's effect mixes: an open master panel follows.
    auto& fxPanel = ed.mixerPart.fxPanelView();
    if (fxPanel.isShown() && fxPanel.channelShown() < 0)
        if (auto values = masterEffectValues(); values != fxPanel.effectEdits()->masterValues)
        {
            fxPanel.setMasterValues (values);
            fxPanel.repaint();
        }
}

SoundBand& ShellLinks::soundBandView() noexcept
{
    return ed.soundPart.soundBandView();
}

ChopStrip& ShellLinks::breakStrip() noexcept
{
    return ed.soundPart.breakFlow().strip();
}

bool ShellLinks::isChopStripOpen() const noexcept
{
    return ed.soundPart.breakFlow().isChopStripOpen();
}

void ShellLinks::openBreakRecorder (bool phone)
{
    ed.soundPart.breakFlow().openBreakRecorder (phone);
}

void ShellLinks::importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip)
{
    ed.soundPart.breakFlow().importBreakFile (file, name, source, openStrip);
}

bool ShellLinks::isAmbianceArmed() const noexcept
{
    return ed.soundPart.ambianceArmed;
}

void ShellLinks::setAmbianceArmed (bool armed)
{
    ed.soundPart.ambianceArmed = armed;
}

int ShellLinks::armedAmbianceLaneNow() const noexcept
{
    return ed.soundPart.armedAmbianceLane;
}

bool ShellLinks::isAmbianceRecording() const noexcept
{
    return ed.soundPart.ambianceRecording;
}

void ShellLinks::armAmbiance (int lane)
{
    ed.soundPart.armAmbiance (lane);
}

void ShellLinks::refreshAmbianceRecording()
{
    ed.soundPart.refreshAmbianceRecording();
}

bool ShellLinks::isBlankAmbianceLane (int lane) const
{
    return ed.soundPart.isBlankAmbianceLane (lane);
}

void ShellLinks::adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank)
{
    ed.soundPart.adoptChopBank (std::move (bank));
}

int ShellLinks::focusedWorkbenchChop()
{
    return ed.soundPart.workbenchChopPanel().panel().focused();
}

void ShellLinks::hearWorkbenchChop (int chop)
{
    ed.soundPart.workbenchChopPanel().link().hear (chop);
}

void ShellLinks::followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench)
{
    ed.soundPart.followWorkbenchChops (band, soundId, inWorkbench);
}

SoundBrowserPage& ShellLinks::soundBrowserPage() noexcept
{
    return ed.libraryPart.soundBrowserPage();
}

void ShellLinks::setBrowserWorkbench (bool on)
{
    ed.libraryPart.soundBrowserShare().setWorkbench (on);
}

void ShellLinks::followBrowserLayout (std::function<void (bool moving)> follow)
{
    ed.libraryPart.soundBrowserShare().onLayout = std::move (follow);
}

GrooveBrowser& ShellLinks::grooveBrowser() noexcept
{
    return ed.libraryPart.grooveBrowser();
}

SavedTakesBrowser& ShellLinks::savedTakesBrowser() noexcept
{
    return ed.libraryPart.savedTakesBrowser();
}

juce::String ShellLinks::savedTakeName (const juce::File& file) const
{
    return ed.libraryPart.savedTakeName (file);
}

juce::Rectangle<int> ShellLinks::savedTakesArea()
{
    return ed.getLocalArea (&ed.libraryPart.grooveBrowser(), ed.libraryPart.savedTakesBrowser().getBounds());
}

void ShellLinks::pickRollKitsInBrowser()
{
    ed.libraryPart.pickRollKitsInBrowser();
}

juce::Rectangle<int> ShellLinks::newTakeAnchor() const noexcept
{
    return ed.libraryPart.newTakeAnchor();
}

bool ShellLinks::isInWorkbench() const noexcept
{
    return ed.workbenchPart.isInWorkbench();
}

void ShellLinks::commitKitEffect()
{
    ed.workbenchPart.commitKitEffect();
}

bool ShellLinks::micReady (std::function<void()> afterGrant)
{
    return ed.workbenchPart.micReady (std::move (afterGrant));
}

std::unique_ptr<kit::CaptureSource> ShellLinks::makeMicCapture()
{
    return ed.workbenchPart.makeMicCapture();
}

bool ShellLinks::phoneReady (bool captionWhenNot)
{
    return ed.workbenchPart.phoneReady (captionWhenNot);
}

bool ShellLinks::waitsForPhone()
{
    return ed.workbenchPart.waitsForPhone();
}

void ShellLinks::followPhoneWaits (bool landedChanged)
{
    ed.workbenchPart.followPhoneWaits (landedChanged);
}

void ShellLinks::recordAmbianceOnPhone()
{
    ed.workbenchPart.recordAmbianceOnPhone();
}

bool ShellLinks::ambianceOnPhone() const noexcept
{
    return ed.workbenchPart.phoneWaitDesk().ambianceOnPhone;
}

bool ShellLinks::endAmbianceOnPhone()
{
    return std::exchange (ed.workbenchPart.phoneWaitDesk().ambianceOnPhone, false);
}

void ShellLinks::showPhoneWell (SoundBand::WellState& state)
{
    ed.workbenchPart.showPhoneWell (state);
}

bool ShellLinks::layerRecordArmed() const noexcept
{
    return ed.workbenchPart.workbenchDesk().layerRecordArmed;
}

void ShellLinks::kitRecord (bool newSound)
{
    ed.workbenchPart.kitRecord (newSound);
}

void ShellLinks::showKitMicMenu (juce::Rectangle<int> anchor)
{
    ed.workbenchPart.showKitMicMenu (anchor);
}

void ShellLinks::revealKitSound (const juce::String& soundId)
{
    ed.workbenchPart.kitBuilderPage().revealSound (soundId);
}

void ShellLinks::deleteBuiltKit (const juce::String& kitId)
{
    ed.workbenchPart.deleteBuiltKit (kitId);
}

TakePacksView& ShellLinks::takePacksView() noexcept
{
    return ed.takesPart.takePacksView();
}

ExportSheet& ShellLinks::exportSheetComponent() noexcept
{
    return ed.takesPart.exportSheetComponent();
}

juce::String ShellLinks::takesPackTitle() const
{
    return ed.takesPart.takesPackTitle();
}

void ShellLinks::openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title, juce::Rectangle<int> anchor)
{
    ed.takesPart.openTakePackCard (std::move (takes), fromRow, title, anchor);
}

void ShellLinks::showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew)
{
    ed.takesPart.showBuiltKitCard (focusArtist, anchor, isNew);
}

void ShellLinks::exportBuiltKit (juce::Rectangle<int> anchor)
{
    ed.takesPart.exportBuiltKit (anchor);
}

juce::String ShellLinks::freeKitName (const juce::String& wanted, const juce::String& kitId) const
{
    return ed.takesPart.freeKitName (wanted, kitId);
}

void ShellLinks::setArtistName (const juce::String& name, bool announce)
{
    ed.takesPart.setArtistName (name, announce);
}

SettingsOverlay& ShellLinks::settingsOverlay() noexcept
{
    return ed.settingsPart.settingsOverlay();
}

WelcomeTour& ShellLinks::welcomeTour() noexcept
{
    return ed.settingsPart.welcomeTour();
}

void ShellLinks::tourCheer()
{
    ed.settingsPart.tourCheer();
}

void ShellLinks::openPhonePage()
{
    ed.settingsPart.openPhonePage();
}
} // namespace dusker
