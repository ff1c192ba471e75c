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
    ed.hideScrim();
}

void ShellLinks::raiseOverWorkbench()
{
    ed.raiseOverWorkbench();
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

void ShellLinks::clearCaption()
{
    ed.chromePart.clearCaption();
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

void ShellLinks::setPage (editor::Page page)
{
    ed.setPage (page);
}

editor::Page ShellLinks::pageNow() const noexcept
{
    return ed.pageNow();
}

void ShellLinks::setPanel (editor::Panel mode)
{
    ed.setPanel (mode);
}

editor::Panel ShellLinks::panelModeNow() const noexcept
{
    return ed.panelModeNow();
}

void ShellLinks::finishPageTransition()
{
    ed.finishPageTransition();
}

void ShellLinks::patternChanged()
{
    ed.patternChanged();
}

void ShellLinks::patternChanged (const juce::String& label)
{
    ed.patternChanged (label);
}

void ShellLinks::refreshAfterEdit (const juce::String& label, bool rebuildDisc)
{
    ed.refreshAfterEdit (label, rebuildDisc);
}

void ShellLinks::refreshAfterCommit (bool rebuildDisc)
{
    ed.refreshAfterCommit (rebuildDisc);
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
    ed.mixerPart.showFocus (lane);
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
    ed.chromePart.listenForPadNote (lane);
}

EditorLibrary& ShellLinks::libraryDesk() noexcept
{
    return ed.libraryDesk();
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
    ed.patternPart.clearSequencer();
}

void ShellLinks::clearOtherTakes()
{
    ed.patternPart.clearOtherTakes();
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
    return ed.patternPart.midiOutKeyArea();
}

void ShellLinks::choosePadMap (int map)
{
    ed.patternPart.choosePadMap (map);
}

void ShellLinks::showTakesSending (bool sending)
{
    ed.patternPart.showTakesSending (sending);
}

juce::Rectangle<int> ShellLinks::genreChipArea()
{
    return ed.patternPart.genreChipArea();
}

void ShellLinks::openGenrePicker()
{
    ed.patternPart.openGenrePicker();
}

bool ShellLinks::isGenrePickerShown() const noexcept
{
    return ed.patternPart.isGenrePickerShown();
}

juce::Rectangle<int> ShellLinks::genrePickerPanel (int extraWidth, int height) const
{
    return ed.patternPart.genrePickerPanel (extraWidth, height);
}

void ShellLinks::dismissGenrePicker()
{
    ed.patternPart.dismissGenrePicker();
}

void ShellLinks::setRollColour (bool on)
{
    ed.patternPart.setRollColour (on);
}

juce::StringArray ShellLinks::chosenRollKeys() const
{
    return ed.patternPart.chosenRollKeys();
}

void ShellLinks::toggleRollWith (const juce::String& key)
{
    ed.patternPart.toggleRollWith (key);
}

void ShellLinks::toggleLaneSolo (int lane, bool exclusive)
{
    ed.patternPart.toggleLaneSolo (lane, exclusive);
}

void ShellLinks::toggleLaneMute (int lane)
{
    ed.patternPart.toggleLaneMute (lane);
}

void ShellLinks::beginFeelDrag (bool humanize)
{
    ed.patternPart.beginFeelDrag (humanize);
}

void ShellLinks::dragFeel (bool humanize, float dy, bool fine)
{
    ed.patternPart.dragFeel (humanize, dy, fine);
}

void ShellLinks::resetFeel (bool humanize)
{
    ed.patternPart.resetFeel (humanize);
}

bool ShellLinks::readFeelDials()
{
    return ed.patternPart.readFeelDials();
}

bool ShellLinks::keepPackTake (const juce::String& packId, int packTake, int slot)
{
    return ed.patternPart.keepPackTake (packId, packTake, slot);
}

Take ShellLinks::captureTake() const
{
    return ed.patternPart.captureTake();
}

bool ShellLinks::hasCurrentTake() const noexcept
{
    return ed.patternPart.hasCurrentTake();
}

void ShellLinks::selectTake (int index, bool storeFirst)
{
    ed.patternPart.selectTake (index, storeFirst);
}

void ShellLinks::loadTake (Take take, int index, const juce::String& caption, bool ownTempo)
{
    ed.patternPart.loadTake (std::move (take), index, caption, ownTempo);
}

int ShellLinks::putInRow (Take& take, int slot)
{
    return ed.patternPart.putInRow (take, slot);
}

void ShellLinks::requestNewTake()
{
    ed.patternPart.requestNewTake();
}

void ShellLinks::loadGroove (const GroovePreset& groove)
{
    ed.patternPart.loadGroove (groove);
}

void ShellLinks::loadGroovePreset (int index)
{
    ed.patternPart.loadGroovePreset (index);
}

int ShellLinks::lastGroovePreset() const
{
    return ed.patternPart.lastGroovePreset();
}

juce::String ShellLinks::loadedGrooveName()
{
    return ed.patternPart.loadedGrooveName();
}

void ShellLinks::lowerLanes (int push)
{
    ed.patternPart.lowerLanes (push);
}

void ShellLinks::putFaceSwitchBehind (juce::Component& layer)
{
    ed.patternPart.putFaceSwitchBehind (layer);
}

void ShellLinks::setBandOverlaid (bool overlaid)
{
    ed.patternPart.setBandOverlaid (overlaid);
}

juce::Image ShellLinks::bandPicture()
{
    return ed.patternPart.bandPicture();
}

juce::Image ShellLinks::bandBackdrop()
{
    return ed.patternPart.bandBackdrop();
}

juce::Rectangle<int> ShellLinks::takeDiscArea (int take)
{
    return ed.patternPart.takeDiscArea (take);
}

void ShellLinks::paintVinylInto (juce::Graphics& g, juce::Rectangle<float> square)
{
    ed.patternPart.paintVinylInto (g, square);
}

void ShellLinks::setVinylCovered (bool covered)
{
    ed.patternPart.setVinylCovered (covered);
}

bool ShellLinks::isVinylMoving() const
{
    return ed.patternPart.isVinylMoving();
}

unsigned ShellLinks::selectedLaneMask() const noexcept
{
    return ed.patternPart.selectedLaneMask();
}

void ShellLinks::flashLanes (const std::vector<int>& lanes)
{
    ed.patternPart.flashLanes (lanes);
}

void ShellLinks::flashPad (int lane, float velocity)
{
    ed.patternPart.flashPad (lane, velocity);
}

void ShellLinks::refreshLane (int lane)
{
    ed.patternPart.refreshLane (lane);
}

int ShellLinks::sequencerTop() const noexcept
{
    return ed.patternPart.sequencerTop();
}

int ShellLinks::sequencerPanelLayer()
{
    return ed.patternPart.sequencerPanelLayer();
}

void ShellLinks::scrollToLane (int lane)
{
    ed.patternPart.scrollToLane (lane);
}

void ShellLinks::setCardDrops (const juce::String& instance, int sounds, int chops)
{
    ed.patternPart.setCardDrops (instance, sounds, chops);
}

float ShellLinks::noteGrid() const noexcept
{
    return ed.patternPart.noteGrid();
}

void ShellLinks::rewindSequencerView() noexcept
{
    ed.patternPart.rewindSequencerView();
}

void ShellLinks::setWheelGesture()
{
    ed.chromePart.setWheelGesture();
}

bool ShellLinks::showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose)
{
    return ed.chromePart.showFeelDials (label, colour, swing, loose);
}

void ShellLinks::setUpdateOffered (bool offered)
{
    ed.chromePart.setUpdateOffered (offered);
}

void ShellLinks::setExportSheetShowing (bool showing)
{
    ed.chromePart.setExportSheetShowing (showing);
}

juce::Rectangle<int> ShellLinks::kitChooserArea() const noexcept
{
    return ed.chromePart.kitChooserArea();
}

juce::String ShellLinks::captionText() const
{
    return ed.chromePart.captionText();
}

bool ShellLinks::isHoverHelpOn() const noexcept
{
    return ed.chromePart.isHoverHelpOn();
}

void ShellLinks::setHoverHelpOn (bool on)
{
    ed.chromePart.setHoverHelpOn (on);
}

void ShellLinks::showCaptionFailure (const juce::String& text)
{
    ed.chromePart.showCaptionFailure (text);
}

void ShellLinks::raiseCaption()
{
    ed.chromePart.raiseCaption();
}

std::map<juce::String, float> ShellLinks::masterEffectValues() const
{
    return ed.mixerPart.masterEffectValues();
}

void ShellLinks::followMasterEffects()
{
    ed.mixerPart.followMasterEffects();
}

bool ShellLinks::isFxPanelShown() const
{
    return ed.mixerPart.isFxPanelShown();
}

void ShellLinks::dismissFxPanel()
{
    ed.mixerPart.dismissFxPanel();
}

void ShellLinks::openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor)
{
    ed.mixerPart.openFxPanelOn (std::move (findLane), module, accent, anchor);
}

bool ShellLinks::isChopStripOpen() const noexcept
{
    return ed.soundPart.isChopStripOpen();
}

void ShellLinks::openBreakRecorder (bool phone)
{
    ed.soundPart.openBreakRecorder (phone);
}

void ShellLinks::importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip)
{
    ed.soundPart.importBreakFile (file, name, source, openStrip);
}

bool ShellLinks::isAmbianceArmed() const noexcept
{
    return ed.soundPart.isAmbianceArmed();
}

void ShellLinks::setAmbianceArmed (bool armed)
{
    ed.soundPart.setAmbianceArmed (armed);
}

int ShellLinks::armedAmbianceLaneNow() const noexcept
{
    return ed.soundPart.armedAmbianceLaneNow();
}

bool ShellLinks::isAmbianceRecording() const noexcept
{
    return ed.soundPart.isAmbianceRecording();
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
    return ed.soundPart.focusedWorkbenchChop();
}

void ShellLinks::hearWorkbenchChop (int chop)
{
    ed.soundPart.hearWorkbenchChop (chop);
}

void ShellLinks::followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench)
{
    ed.soundPart.followWorkbenchChops (band, soundId, inWorkbench);
}

void ShellLinks::useChopOnLane (int chop, int lane)
{
    ed.soundPart.useChopOnLane (chop, lane);
}

int ShellLinks::soundBandSection() const noexcept
{
    return ed.soundPart.soundBandSection();
}

int ShellLinks::soundBandLane() const noexcept
{
    return ed.soundPart.soundBandLane();
}

int ShellLinks::soundBandLayer() const noexcept
{
    return ed.soundPart.soundBandLayer();
}

juce::Rectangle<int> ShellLinks::opaqueSoundBandAbove (const juce::Component& below) const
{
    return ed.soundPart.opaqueSoundBandAbove (below);
}

bool ShellLinks::isChopStripWaitingForPhone()
{
    return ed.soundPart.isChopStripWaitingForPhone();
}

bool ShellLinks::isChopStripReadyToRecord()
{
    return ed.soundPart.isChopStripReadyToRecord();
}

void ShellLinks::setChopStripPhoneOpen (bool open)
{
    ed.soundPart.setChopStripPhoneOpen (open);
}

void ShellLinks::clearChopStrip()
{
    ed.soundPart.clearChopStrip();
}

void ShellLinks::setChopStripInput (const ChopStripInput& input)
{
    ed.soundPart.setChopStripInput (input);
}

bool ShellLinks::breakHasChops()
{
    return ed.soundPart.breakHasChops();
}

bool ShellLinks::breakHasLoop()
{
    return ed.soundPart.breakHasLoop();
}

bool ShellLinks::chopStripCovers (juce::Rectangle<int> area)
{
    return ed.soundPart.chopStripCovers (area);
}

void ShellLinks::setBrowserWorkbench (bool on)
{
    ed.libraryPart.setBrowserWorkbench (on);
}

juce::String ShellLinks::savedTakeName (const juce::File& file) const
{
    return ed.libraryPart.savedTakeName (file);
}

juce::Rectangle<int> ShellLinks::savedTakesArea()
{
    return ed.libraryPart.savedTakesArea();
}

void ShellLinks::pickRollKitsInBrowser()
{
    ed.libraryPart.pickRollKitsInBrowser();
}

juce::Rectangle<int> ShellLinks::newTakeAnchor() const noexcept
{
    return ed.libraryPart.newTakeAnchor();
}

void ShellLinks::toggleSavedTakes()
{
    ed.libraryPart.toggleSavedTakes();
}

void ShellLinks::auditionGroove (const juce::String& id)
{
    ed.libraryPart.auditionGroove (id);
}

juce::Rectangle<int> ShellLinks::grooveHiddenArea()
{
    return ed.libraryPart.grooveHiddenArea();
}

juce::Rectangle<int> ShellLinks::browserHiddenArea()
{
    return ed.libraryPart.browserHiddenArea();
}

juce::Point<int> ShellLinks::soundBrowserOrigin()
{
    return ed.libraryPart.soundBrowserOrigin();
}

bool ShellLinks::isSoundBrowserShown()
{
    return ed.libraryPart.isSoundBrowserShown();
}

void ShellLinks::dealSoundBrowser()
{
    ed.libraryPart.dealSoundBrowser();
}

void ShellLinks::repaintSoundBrowser()
{
    ed.libraryPart.repaintSoundBrowser();
}

juce::Rectangle<int> ShellLinks::packsPageInWindow (juce::Rectangle<int> area)
{
    return ed.libraryPart.packsPageInWindow (area);
}

void ShellLinks::showPackCount (int packs, bool newPackWaiting)
{
    ed.libraryPart.showPackCount (packs, newPackWaiting);
}

void ShellLinks::revealSavedTake (const juce::File& file)
{
    ed.libraryPart.revealSavedTake (file);
}

bool ShellLinks::isSoundBrowserVisible()
{
    return ed.libraryPart.isSoundBrowserVisible();
}

bool ShellLinks::isSoundBrowserSettled()
{
    return ed.libraryPart.isSoundBrowserSettled();
}

bool ShellLinks::isBrowserLeavingWorkbench()
{
    return ed.libraryPart.isBrowserLeavingWorkbench();
}

void ShellLinks::setBrowserWorkbenchCover (const juce::Image& picture, bool show)
{
    ed.libraryPart.setBrowserWorkbenchCover (picture, show);
}

void ShellLinks::showBrowserWorkbenchCover (bool show)
{
    ed.libraryPart.showBrowserWorkbenchCover (show);
}

bool ShellLinks::holdsBrowserWorkbenchCover()
{
    return ed.libraryPart.holdsBrowserWorkbenchCover();
}

juce::Rectangle<int> ShellLinks::browserNameFieldArea()
{
    return ed.libraryPart.browserNameFieldArea();
}

bool ShellLinks::browserLeavesBandShowing()
{
    return ed.libraryPart.browserLeavesBandShowing();
}

bool ShellLinks::soundBrowserCovers (juce::Rectangle<int> area)
{
    return ed.libraryPart.soundBrowserCovers (area);
}

bool ShellLinks::grooveBrowserHides (juce::Rectangle<int> area)
{
    return ed.libraryPart.grooveBrowserHides (area);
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
    return ed.workbenchPart.ambianceOnPhone();
}

bool ShellLinks::endAmbianceOnPhone()
{
    return ed.workbenchPart.endAmbianceOnPhone();
}

void ShellLinks::showPhoneWell (SoundBand::WellState& state)
{
    ed.workbenchPart.showPhoneWell (state);
}

bool ShellLinks::layerRecordArmed() const noexcept
{
    return ed.workbenchPart.layerRecordArmed();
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
    ed.workbenchPart.revealKitSound (soundId);
}

void ShellLinks::deleteBuiltKit (const juce::String& kitId)
{
    ed.workbenchPart.deleteBuiltKit (kitId);
}

void ShellLinks::showBreakMicMenu (juce::Rectangle<int> anchor)
{
    ed.workbenchPart.showBreakMicMenu (anchor);
}

void ShellLinks::recordBreakOnPhone()
{
    ed.workbenchPart.recordBreakOnPhone();
}

void ShellLinks::showAmbianceMicMenu (juce::Rectangle<int> anchor)
{
    ed.workbenchPart.showAmbianceMicMenu (anchor);
}

void ShellLinks::startBuiltKit()
{
    ed.workbenchPart.startBuiltKit();
}

void ShellLinks::browserLayoutChanged (bool moving)
{
    ed.workbenchPart.browserLayoutChanged (moving);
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

void ShellLinks::sendRowAsPack (juce::Rectangle<int> anchor)
{
    ed.takesPart.sendRowAsPack (anchor);
}

void ShellLinks::showCardKit (const juce::String& key, juce::Rectangle<int> anchor)
{
    ed.takesPart.showCardKit (key, anchor);
}

void ShellLinks::toggleExportSheet (juce::Rectangle<int> segmentInWindow)
{
    ed.takesPart.toggleExportSheet (segmentInWindow);
}

bool ShellLinks::isExportSheetShown() const noexcept
{
    return ed.takesPart.isExportSheetShown();
}

void ShellLinks::updateExportPhoneFace()
{
    ed.takesPart.updateExportPhoneFace();
}

juce::Component& ShellLinks::takePacksPage() noexcept
{
    return ed.takesPart.takePacksPage();
}

void ShellLinks::tourCheer()
{
    ed.settingsPart.tourCheer();
}

void ShellLinks::openPhonePage()
{
    ed.settingsPart.openPhonePage();
}

void ShellLinks::tourGenrePicked (const juce::String& genre, bool percussion)
{
    ed.settingsPart.tourGenrePicked (genre, percussion);
}

void ShellLinks::tourKitPicked (const juce::String& kitName)
{
    ed.settingsPart.tourKitPicked (kitName);
}

bool ShellLinks::isTourOpen() const noexcept
{
    return ed.settingsPart.isOverlayBusy();
}

void ShellLinks::libraryFolderChanged()
{
    ed.settingsPart.libraryFolderChanged();
}

void ShellLinks::showPhoneKitSounds (const juce::String& phoneKitId)
{
    ed.settingsPart.showPhoneKitSounds (phoneKitId);
}

void ShellLinks::showArtistName (const juce::String& name)
{
    ed.settingsPart.showArtistName (name);
}
} // namespace dusker
