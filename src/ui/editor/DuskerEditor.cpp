// Building, tearing down and whole-editor refresh of the window.
#include "ui/editor/DuskerEditor.h"
#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker
{
// The sections already exist when this body runs, so it adds their components and connects their
// callbacks. The order of the add calls is also the stacking order, later ones on top. The
// processor's replacement call and the tick come last, when everything they reach is wired.
DuskerEditor::DuskerEditor (DuskerProcessor& p)
    : juce::AudioProcessorEditor (p), dusker (p), scales { p.getUiScale() }
{
    setWantsKeyboardFocus (true);
    // It fills its whole area first: the window's own ground is never painted under it.
    setOpaque (true);
    diagnostics::DiagnosticsLog::instance().write (
        juce::String ("editor opened (") + juce::AudioProcessor::getWrapperTypeDescription (p.wrapperType) + ")");

    addAndMakeVisible (patternPart.sequencerPanelComponent());
    mixerPart.wireMixer();
    mixerPart.wireSoundRack();
    mixerPart.wireLaneEditor();
    mixerPart.wireFxPanel();
    mixerPart.wirePullEditor();
    addAndMakeVisible (patternPart.machineBand());
    addAndMakeVisible (chromePart.topBarComponent());
    addAndMakeVisible (chromePart.transportBarComponent());
    addAndMakeVisible (chromePart.clearButtonComponent());
    addChildComponent (pageTransition);
    addChildComponent (scrim);
    scrim.onClick = [this] { setPanel (editor::Panel::none); };
    addAndMakeVisible (halftone);
    // It lies over the components added before it, so presses must pass through to them; the
    // second false covers its children too.
    halftone.setInterceptsMouseClicks (false, false);
    addChildComponent (chromePart.captionChipComponent());
    chromePart.captionChipComponent().hoverHelpEnabled = AppSettings::load().hoverHelp;
    addChildComponent (chromePart.learnStatusComponent());
    addChildComponent (chromePart.clearMenuComponent());
    addChildComponent (patternPart.noteEditorPopover());
    addChildComponent (library.collectionOffer());
    addChildComponent (libraryPart.soundBrowserPage());
    chromePart.topBarComponent().callbacks.onKitChooser = [this] { setPanel (editor::Panel::soundBrowser); };
    libraryPart.soundBrowserPage().onHoverHelp = [this] (const juce::String& text) { chromePart.showHoverHelp (text); };
    libraryPart.wireSoundBrowserDrags();
    wireInternalDrags();
    libraryPart.wireSoundBrowserKeys();
    libraryPart.wireSoundBrowserRollWith();
    workbenchPart.wireKitPage();
    addChildComponent (menu);
    patternPart.wireFeelDials();
    chromePart.wireChrome();
    patternPart.wireRollHooks();
    patternPart.wireBand();
    patternPart.wireTakes();
    wireDrops();
    patternPart.wirePads();
    soundPart.wireSoundBand();
    patternPart.wireSequencerPage();
    patternPart.wireMenus();
    settingsPart.wireSettings();
    settingsPart.wireTour();
    wireOverlays();
    addChildComponent (takesPart.exportSheetComponent());
    takesPart.wireExport();
    addChildComponent (takesPart.exportHandlesComponent());
    takesPart.wireExportHandles();
    addChildComponent (takesPart.takePackCard());
    takesPart.wireTakePacks();
    addChildComponent (takesPart.takePacksView());
    takesPart.wirePackView();
    addChildComponent (takesPart.kitCardComponent());
    addChildComponent (takesPart.coverWheelComponent());
    addChildComponent (takesPart.kitExportCardComponent());
    takesPart.wireKitCard();
    takesPart.wireCardKit();
    libraryPart.wireSavedTakes();
    libraryPart.wireGrooveBrowser();
    libraryPart.wireDrawerLayers();
    patternPart.wireNewTake();
    chromePart.wireClearKey();
    panelDismisser.onMouseDown = [this] (const juce::MouseEvent& e) { pressedSomewhere (e); };
    addMouseListener (&panelDismisser, true);
    soundPart.breakFlow().attach();
    soundPart.wireChopPanelRequests();
    patternPart.sequencerPageOps().connect();

    grip.getScale = [this] { return scales.ui; };
    grip.onScale = [this] (float s) { scaleFromGrip (s); };
    grip.onScaleEnd = [this] { applyUiScale (scales.ui, true); };
    addAndMakeVisible (grip);
    // Keeps the grip above siblings that are brought to the front later, as the channel strip is
    // when it is laid out.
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

    openTake.title = dusker.getTakeName();
    patternChanged();
    patternPart.rememberRollKnobs();
    if (openTake.title.isEmpty() || openTake.title == "FRESH ROLL")
    {
        // A negative active index is raised to 0 and gives "TAKE 1"; index 2 gives "TAKE 3". The
        // name also goes to the processor, so both hold the same title.
        openTake.title = "TAKE " + juce::String (juce::jmax (0, dusker.getActiveTakeIndex()) + 1);
        dusker.setTakeName (openTake.title);
    }

    // The lambda holds this, so the destructor must clear it. Sections hear two notices for a
    // replacement: sessionReplaced here, then session from sessionChanged.
    dusker.setSessionReplacedCall ([this]
    {
        announce (editor::What::sessionReplaced);
        sessionChanged();
    });
    // Set before the pacer starts, so the first tick finds a current time.
    tick.lastTickMs = hiResMs();
    pacer.start();
    dusker.setEditorTakesControllers (true);
}

// The sections and other members are still alive while this body runs, so it can use them. The
// tick stops first, then the processor's replacement call is cut, and gestures and captures left
// half done are ended last.
DuskerEditor::~DuskerEditor()
{
    pacer.stop();
    dusker.setEditorTakesControllers (false);
    dusker.setSessionReplacedCall (nullptr);
    diagnostics::DiagnosticsLog::instance().write ("editor closing");
    if (auto* host = keyGuards.hostOn.getComponent())
        host->removeKeyListener (&keyGuards.host);
    // Both listeners are members, destroyed before the Component base that lists them, so they are
    // taken off here.
    removeMouseListener (&undoGestureBridge);
    removeMouseListener (&panelDismisser);

    // Nothing of the processor may call into a closed editor, and nothing it left running for
    // the window may go on without it.
    dusker.setTakePackBuilderCall (nullptr);
    dusker.getTakePackBuilder().cancel();
    dusker.stopPackPreview();
    workbenchPart.closeWorkbench();
    chromePart.stopMidiLearn();
    dusker.setEditorFade (false);
    if (dusker.autoMixRunning())
        dusker.cancelAutoMix();

    auto word = dusker.getMeterFocusWord().load();
    // The low 32 bits hold the focus, the high 32 a count. A failed exchange reloads word, so the
    // loop retries with the newer value, or ends without writing if the low half has become zero.
    while ((word & 0xffffffffu) != 0)
    {
        // The count goes up and the focus goes to zero in one step: 0x0000000300000005 becomes
        // 0x0000000400000000.
        const auto cleared = ((word >> 32) + 1) << 32;
        if (dusker.getMeterFocusWord().compare_exchange_weak (word, cleared))
            break;
    }
    // A window closed in the middle of a knob or wheel gesture would otherwise leave the
    // processor's edit gesture switched on.
    if (patternPart.knobGesture().active || tick.wheelGesture)
        dusker.setEditGesture (false);
    // A recording armed for this window would wait for a hit no one hears any more.
    if (auto* builder = dusker.kitBuilderIfMade())
    {
        if (builder->getRecorder().state() == kit::Recorder::armed)
            builder->stopRecording();
        builder->cancelCapture (1);
    }
}

// Calls the sections one after another in the array's order, pattern first and chrome last, and
// returns once each has handled the change.
void DuskerEditor::announce (editor::What what)
{
    for (auto* section : sections)
        section->changed (what);
}

void DuskerEditor::sessionChanged()
{
    repaint();
    if (panelMode != editor::Panel::grooves && panelMode != editor::Panel::soundBrowser && panelMode != editor::Panel::savedTakes)
        setPanel (editor::Panel::none);
    openTake.title = dusker.getTakeName();
    openTake.file.clear();
    // Title and file are updated before this, so a section that reads them while handling the
    // notice gets the new take's.
    announce (editor::What::session);
    resized();
    repaint();
}

juce::String DuskerEditor::shownKitName() const
{
    // The kit's entry in the library's list, else the processor's own kit name.
    const int index = dusker.getLibrary().indexOfKit (dusker.getKitPackId(), dusker.getKitId());
    const auto& kits = dusker.getLibrary().getKits();
    // A negative index, or one past the end of the list, falls through to the sound bank's name.
    if (index >= 0 && index < (int) kits.size())
        return kits[(size_t) index].kitName;
    return dusker.getSoundBank().getKitName();
}
} // namespace dusker
