// Building, tearing down and whole-editor refresh of the window.
#include "ui/editor/DuskerEditor.h"
#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "diagnostics/DiagnosticsLog.h"
#include "ui/editor/MidiLinkMenu.h"

namespace dusker
{
DuskerEditor::DuskerEditor (DuskerProcessor& p)
    : juce::AudioProcessorEditor (p), dusker (p), uiScale (p.uiScale),
      roller (p, dataRoot().getChildFile ("Recent rolls.json")), topBar (p), transportBar (p, p.isStandalone())
{
    setWantsKeyboardFocus (true);
    // It fills its whole area first: the window's own ground is never painted under it.
    setOpaque (true);
    diagnostics::DiagnosticsLog::instance().write (
        juce::String ("editor opened (") + juce::AudioProcessor::getWrapperTypeDescription (p.wrapperType) + ")");

    addAndMakeVisible (sequencerPanel);
    wireMixer();
    wireSoundRack();
    wireLaneEditor();
    wireFxPanel();
    wirePullEditor();
    addAndMakeVisible (band);
    addAndMakeVisible (topBar);
    addAndMakeVisible (transportBar);
    addAndMakeVisible (clearButton);
    addChildComponent (pageTransition);
    addChildComponent (scrim);
    scrim.onClick = [this] { setPanel (0); };
    addAndMakeVisible (halftone);
    halftone.setInterceptsMouseClicks (false, false);
    addChildComponent (captionChip);
    captionChip.hoverHelpEnabled = AppSettings::load().hoverHelp;
    addChildComponent (learnStatus);
    addChildComponent (clearMenu);
    addChildComponent (noteEditor);
    addChildComponent (library.collectionOffer());
    addChildComponent (soundBrowser.page());
    topBar.callbacks.onKitChooser = [this] { setPanel (4); };
    soundBrowser.page().onHoverHelp = [this] (const juce::String& text) { showHoverHelp (text); };
    wireSoundBrowserDrags();
    wireInternalDrags();
    wireSoundBrowserKeys();
    wireSoundBrowserRollWith();
    wireKitPage();
    addChildComponent (menu);
    wireChrome();
    wireBand();
    wireTakes();
    wireDrops();
    wirePads();
    wireSoundBand();
    sequencerPage.setNoteEditor (&noteEditor);
    sequencerPage.onCaption = [this] (const juce::String& text) { showCaption (text); };
    sequencerPage.onHover = [this] (const juce::String& text) { showHoverHelp (text); };
    sequencerPage.onShowMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> area, juce::Colour)
    { menu.showAt (std::move (items), area.getBottomLeft().translated (0, 6), 176); };
    sequencerPage.onShowMenuBelow = [this] (std::vector<InkMenu::Item> items, std::vector<InkMenu::Chip> chips,
                                            juce::Rectangle<int> area, int width, const juce::String& title, juce::Colour accent)
    { menu.showBelow (std::move (items), getLocalArea (&sequencerPanel, area), width, std::move (chips), title, accent); };
    sequencerPage.onRollLane = [this] (int lane) { rollLane (lane); };
    sequencerPage.onRename = [this] (juce::Rectangle<int> area, const juce::String& text, std::function<void (juce::String)> done)
    { nameInline (getLocalArea (&sequencerPanel, area), text, std::move (done)); };
    sequencerPanel.onSnapMenu = [this] (juce::Rectangle<int>) { showSnapMenu(); };
    wireMenus();
    wireSettings();
    wireTour();
    wireOverlays();
    wireExport();
    wireExportHandles();
    wireTakePacks();
    wirePackView();
    wireKitCard();
    wireCardKit();
    wireSavedTakes();
    wireGrooveBrowser();
    wireDrawerLayers();
    wireNewTake();
    wireClearKey();
    breaks.attach();
    wireSourceMenus();
    wireChopPanelRequests();
    sequencerPage.connect();

    grip.getScale = [this] { return uiScale; };
    grip.onScale = [this] (float s) { scaleFromGrip (s); };
    grip.onScaleEnd = [this] { applyUiScale (uiScale, true); };
    addAndMakeVisible (grip);
    grip.setAlwaysOnTop (true);
    undoGestureBridge.processor = &dusker;
    undoGestureBridge.editor = this;
    addMouseListener (&undoGestureBridge, true);

    // Hosts and window managers may size the window; it keeps the interface's shape and the
    // size becomes a scale (resized). The grip is the editor's own.
    setConstrainer (&shape);
    setResizable (true, false);
    // The stored scale, stepped down when the screen has no room for it, without storing it again.
    fitOnScreen();

    takeTitle = dusker.takeName;
    patternChanged();
    rememberRollKnobs();
    if (takeTitle.isEmpty() || takeTitle == "FRESH ROLL")
    {
        takeTitle = "TAKE " + juce::String (juce::jmax (0, dusker.activeTakeIndex) + 1);
        dusker.setTakeName (takeTitle);
    }

    dusker.onSessionReplaced = [this]
    {
        resetRecordingState();
        sessionChanged();
    };
    tick.lastTickMs = hiResMs();
    pacer.start();
    dusker.setEditorTakesControllers (true);
}

DuskerEditor::~DuskerEditor()
{
    pacer.stop();
    dusker.setEditorTakesControllers (false);
    dusker.onSessionReplaced = nullptr;
    diagnostics::DiagnosticsLog::instance().write ("editor closing");
    if (auto* host = keyGuardHost.getComponent())
        host->removeKeyListener (&hostKeyGuard);
    removeMouseListener (&undoGestureBridge);
    removeMouseListener (&panelDismisser);

    // Nothing of the processor may call into a closed editor, and nothing it left running for
    // the window may go on without it.
    dusker.takePackBuilder.onChange = nullptr;
    dusker.takePackBuilder.cancel();
    dusker.stopPackPreview();
    closeWorkbench();
    stopMidiLearn();
    dusker.editorFade = false;
    dusker.outputSilent = false;
    if (dusker.autoMixRunning())
        dusker.cancelAutoMix();

    auto word = dusker.meterFocusWord.load();
    while ((word & 0xffffffffu) != 0)
    {
        const auto cleared = ((word >> 32) + 1) << 32;
        if (dusker.meterFocusWord.compare_exchange_weak (word, cleared))
            break;
    }
    if (knobs.active || tick.wheelGesture)
        dusker.setEditGesture (false);
    // A recording armed for this window would wait for a hit no one hears any more.
    if (auto* builder = dusker.kitBuilder.get())
    {
        if (builder->getRecorder().state() == kit::Recorder::armed)
            builder->stopRecording();
        builder->cancelCapture (1);
    }
}

void DuskerEditor::sessionChanged()
{
    stopMidiLearn();
    // An open feel panel takes its lane in the new loop; any other menu closes.
    if (feelShowing())
        keepFeelTarget();
    else
        menu.dismiss();
    repaint();
    if (panelMode != 3 && panelMode != 4 && panelMode != 5)
        setPanel (0);
    takeTitle = dusker.takeName;
    loadedTakeFile.clear();
    mixRun.end();
    sequencerPage.sessionChanged();
    refreshBand();
    resized();
    rememberRollKnobs();
    syncSoundBrowser();
    repaint();
}

void DuskerEditor::stopMidiLearn()
{
    midilearn::stopMidiLearn (dusker, learnStatus);
}

juce::String DuskerEditor::shownKitName() const
{
    // The kit's entry in the library's list, else the processor's own kit name.
    const int index = dusker.library.indexOfKit (dusker.kitPackId, dusker.kitId);
    const auto& kits = dusker.library.getKits();
    if (index >= 0 && index < (int) kits.size())
        return kits[(size_t) index].kitName;
    return dusker.soundBank.getKitName();
}
} // namespace dusker
