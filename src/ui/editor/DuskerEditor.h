#pragma once
// Tolva's one window: a fixed logical 1100 x 668 surface magnified by the host's scale and the
// user's interface scale. It reaches the processor only through its operations and polls
// everything the audio thread or a worker changes in its 60 Hz tick. The operations are grouped
// by job below; each group's bodies live in a file of its own.
#include "processor/DuskerProcessor.h"
#include "ui/editor/EditorDragState.h"
#include "ui/editor/EditorGuards.h"
#include "ui/editor/ShellLinks.h"
#include "ui/editor/shell/EditorScale.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "ui/editor/shell/TickPacer.h"
#include "ui/editor/shell/TextFieldRest.h"
#include "ui/editor/shell/ShapeConstrainer.h"
#include "ui/editor/shell/ShownWatch.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/editor/shell/OpenTake.h"
#include "ui/editor/chrome/ChromeSection.h"
#include "ui/editor/library/LibrarySection.h"
#include "ui/editor/mixer/MixerSection.h"
#include "ui/editor/pattern/PatternSection.h"
#include "ui/editor/settings/SettingsSection.h"
#include "ui/editor/shell/PagesAndPanels.h"
#include "ui/editor/sound/SoundSection.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/editor/workbench/WorkbenchSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Overlays.h"
#include <array>

namespace dusker
{
class DuskerEditor : public juce::AudioProcessorEditor,
                     public juce::DragAndDropContainer,
                     public juce::FileDragAndDropTarget,
                     public juce::Timer,
                     public editor::DropsRole,
                     public editor::PagesRole,
                     public editor::NoticesRole,
                     public editor::OverlaysRole
{
public:
    using OverlayScrim = editor::OverlayScrim;
    using ResizeGrip = editor::ResizeGrip;
    using HostKeyGuard = editor::HostKeyGuard;
    using FeelEscapeGuard = editor::FeelEscapeGuard;
    using UndoGestureBridge = editor::UndoGestureBridge;

    explicit DuskerEditor (DuskerProcessor&);
    ~DuskerEditor() override;

    DuskerProcessor& owner() noexcept { return dusker; }
    InkMenu& inkMenu() noexcept override { return menu; }
    EditorLibrary& libraryDesk() noexcept { return library; }

    // The sections, each over one area of the window (their members come last: made after
    // everything of the shell they reach, gone before it).
    editor::LibrarySection& librarySection() noexcept { return libraryPart; }
    editor::SettingsSection& settingsSection() noexcept { return settingsPart; }
    editor::WorkbenchSection& workbenchSection() noexcept { return workbenchPart; }
    editor::MixerSection& mixerSection() noexcept { return mixerPart; }
    editor::TakesSection& takesSection() noexcept { return takesPart; }
    editor::ChromeSection& chromeSection() noexcept { return chromePart; }
    editor::PatternSection& patternSection() noexcept { return patternPart; }
    editor::SoundSection& soundSection() noexcept { return soundPart; }

    // Layout and painting (EditorPaint.cpp).
    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void setScaleFactor (float newScale) override;
    const editorlayout::Regions& layoutRegions() const noexcept { return regions; }
    juce::String shownKitName() const;

    // Input (EditorInput.cpp).
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusLost (FocusChangeType) override;
    void parentHierarchyChanged() override;
    bool undo() override;
    bool redo() override;
    std::uint32_t heldPadKeyMask() const noexcept { return heldPadKeys; }
    static int padKeyIndex (const juce::KeyPress& key) noexcept;

    // The 60 Hz tick (EditorTick.cpp); public so tests can step it by hand.
    void timerCallback() override;
    const editor::TickState& tickState() const noexcept { return tick; }
    const editor::TickPacer& tickPacer() const noexcept { return pacer; }
    const editor::TextFieldRest& textFieldRest() const noexcept { return fieldRest; }
    // Tests replace the clocks to step the tick by hand.
    std::function<double()> hiResMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    // Whether the window is on screen, for what waits until the user can see it (the welcome
    // tour, the crash report offer, the beta notice); tests answer it themselves.
    std::function<bool()> isOnScreen = [this] { return shown.isShown(); };

    // Refresh after edits (EditorRefresh.cpp): an edit made here commits under its label, one
    // the processor committed asks only for the refresh that follows every commit.
    void refreshAfterEdit (const juce::String& label, bool rebuildDisc) override;
    void refreshAfterCommit (bool rebuildDisc) override;
    void patternChanged() override;
    void patternChanged (const juce::String& label) override;
    // Whole-editor refresh after the processor replaced the session or take (DuskerEditor.cpp).
    void sessionChanged() override;

    // Panel modes, pages and the interface scale (EditorPanels.cpp).
    void setPanel (editor::Panel mode) override;
    editor::Panel panelModeNow() const noexcept override { return panelMode; }
    // The open panel's own component, when it has one: the settings overlay for the settings.
    juce::Component* panelComponent() noexcept;
    // The tick fades the scrim and the panel's component in after the settings open.
    void stepPanelFade();
    void raiseFloatingLayers() override;
    // The floating layers brought back over the workbench's page and band; the scrim hidden; a
    // running page turn finished at once.
    void raiseOverWorkbench() override;
    void hideScrim() override;
    void finishPageTransition() override;
    void setPage (editor::Page page) override;
    editor::Page pageNow() const noexcept override { return page; }
    juce::Image snapshotPages();
    bool isSnapshotInProgress() const noexcept { return snapshotInProgress; }
    void applyUiScale (float scale, bool remember);
    void stepUiScale (bool smaller);
    float interfaceScale() const noexcept { return scales.ui; }
    float hostScaleFactor() const noexcept { return scales.host; }
    void layoutOverlays() override;
    const PageTransition& transition() const noexcept { return pageTransition; }
    const ResizeGrip& resizeGrip() const noexcept { return grip; }
    const OverlayScrim& overlayScrim() const noexcept { return scrim; }

    // Keeping the window on its screen (EditorWindowFit.cpp): the room its display's work area
    // leaves the editor, whole or from the window's top-left corner on (where the grip grows it).
    editorscale::Room screenRoom (bool fromWindowCorner) const;

    // Export reports (EditorExportReport.cpp); closing the overlays and Escape's order over
    // them (EditorEscape.cpp); presses outside open panels (EditorPresses.cpp).
    void reportExportWritten (const juce::File& file) override;
    void dismissOverlays (const juce::Component* except) override;
    bool closeTopOverlay() override;
    // Every press in the window comes here first (through a mouse listener on all children).
    void pressedSomewhere (const juce::MouseEvent& e);
    // The take's own name once it has one (a loaded take's), else the window's numbered title.
    const juce::String& takeTitle() const noexcept { return dusker.getTakeName().isNotEmpty() ? dusker.getTakeName() : openTake.title; }
    // Sounds and files dropped on the window (EditorDrops.cpp): while an audio file is dragged
    // the drop targets cover the page, the file is probed in the background, and a drop places
    // the sound where the target under the pointer says.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    // Follows a file held over the window at a point of the editor: probes it, shows the targets.
    void probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position) override;
    // The drag left the window (or the child that forwarded it).
    void externalFileDrag (const juce::StringArray& files) override;
    bool dropSoundFiles (const juce::StringArray& files, juce::Point<int> position) override;
    void updateDropTargets();
    // The lanes' part of the drop targets' scene, below a top band kept free of targets.
    SoundDropTargets::Scene laneDropScene (int topBand);
    // Places a drop once the probe has answered for its file (the tick calls it).
    void landDroppedSample();
    void endExternalDrag() override;
    // The live pattern as a session tree, to tell whether it changed since a drop.
    juce::ValueTree patternTree() const;
    bool placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement) override;
    // The add-lane menu beside an anchor of the editor (the pads' add pad opens it).
    void showAddLaneMenu (juce::Rectangle<int> anchor) override;
    const SoundDropTargets& dropTargets() const noexcept override { return drops; }
    ExternalAudioProbe& fileProbe() noexcept { return probe; }
    bool dropIsWaiting() const noexcept { return fileDrag.dropped; }
    // Drags inside the window (EditorDrags.cpp): the sound or chop a running drag holds, and
    // where library sounds, built sounds and pack takes land on the lanes.
    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&) override;
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&) override;
    const editor::InternalDrag& internalDragNow() const noexcept { return internalDrag; }
    // A sound of the library list (or the workbench's) onto a lane, or a new lane for -1.
    bool placeSoundChoice (int sound, int lane);
    // A dragged sound or chop dropped on a target of the drop layer: where the target says.
    bool placeSoundChoice (int sound, SoundPlacement placement);
    bool placeChop (int chop, SoundPlacement placement);
    // The drop layer laid out for the running internal drag, below its source; the tick lays
    // it out again while the source (the sound browser stepping aside) changes height.
    void layoutDragTargets();
    void followDragTargets();
    void startBuiltSoundDrag (const juce::String& soundId, const juce::Image& picture, juce::Point<int> offset);
    // The FIXED value is dragged up and down; the strip's keys light and explain themselves
    // under the pointer; the wheel steps the remix over its control (the pattern section's).
    void mouseDrag (const juce::MouseEvent& e) override { patternPart.mouseDrag (e); }
    void mouseUp (const juce::MouseEvent& e) override { patternPart.mouseUp (e); }
    void mouseMove (const juce::MouseEvent& e) override { patternPart.mouseMove (e); }
    void mouseExit (const juce::MouseEvent& e) override { patternPart.mouseExit (e); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    friend class ShellLinks;
    friend class editor::HostKeyGuard;
    friend class editor::FeelEscapeGuard;
    bool followsHost() const noexcept { return dusker.followsHostTempo(); }
    bool handleEditorKey (const juce::KeyPress& key);
    // The sections in the shell's order, at one point of the tick, one round of Escape or of the
    // keys (true once one took it), or told what changed.
    void tickSections (editor::TickPoint at, int dt, double now);
    using TickingSections = std::array<std::vector<editor::Section*>, editor::tickPointCount>;
    TickingSections sectionsByTickPoint() const;
    bool escapeSections (editor::EscapeRound round);
    bool keySections (const juce::KeyPress& key, editor::KeyRound round);
    void announce (editor::What what);
    void pressPadKey (int index, bool shift);
    void wireOverlays();
    void scaleFromGrip (float scale);
    bool fitOutsideSize();
    void fitOnScreen();
    void wireDrops();

    DuskerProcessor& dusker;
    editorlayout::Regions regions;

    // State of the jobs, each in its own record.
    editor::TickState tick;
    editor::TickParameters held { dusker.getParameterState() };
    // The tick rides the display refresh, and rests while stopped with nothing to repaint.
    editor::TickPacer pacer { *this, *this, [this] { timerCallback(); }, [this] { return dusker.getClock().displayPlaying.load(); } };
    editor::ShownWatch shown { *this }; // the tick's window-state answer, asked again only after a change
    editor::TextFieldRest fieldRest { *this }; // the text fields' timers rest while none has the focus
    editor::Page page = editor::Page::pattern;
    editor::Panel panelMode = editor::Panel::none;
    Glide panelFade { 0.0f, 0.0f, 0.2f }; // the settings' fade-in, from 0 towards its target 1
    editorscale::Scales scales;
    editor::ShapeConstrainer shape { (double) editorlayout::width / (double) editorlayout::height };
    bool snapshotInProgress = false;
    std::uint32_t heldPadKeys = 0;
    editor::OpenTake openTake;

    editor::KeyGuards keyGuards { *this }; // the Escape guard on the menu and its feel panel outlives both

    OverlayChain overlays; // what Escape closes, topmost first

    // Children, in z-order.
    PageTransition pageTransition;
    OverlayScrim scrim;
    HalftoneOverlay halftone;
    InkMenu menu;
    editor::PanelDismisser panelDismisser;
    ResizeGrip grip;
    UndoGestureBridge undoGestureBridge;

    editor::FileDrag fileDrag;
    editor::InternalDrag internalDrag;
    void wireInternalDrags();
    ExternalAudioProbe probe;
    SoundDropTargets drops;
    ShellLinks links { *this }; // the one way the sections and the library reach the window
    EditorLibrary library { links, dusker };

    // The sections.
    editor::LibrarySection libraryPart { links, dusker };
    editor::SettingsSection settingsPart { links, dusker };
    editor::WorkbenchSection workbenchPart { links, dusker };
    editor::MixerSection mixerPart { links, dusker };
    editor::TakesSection takesPart { links, dusker };
    editor::ChromeSection chromePart { links, dusker };
    editor::PatternSection patternPart { links, dusker };
    editor::SoundSection soundPart { links, dusker };
    // Every section, in the one order the shell calls them in.
    const std::array<editor::Section*, 8> sections { &patternPart, &libraryPart, &mixerPart, &takesPart,
                                                     &settingsPart, &soundPart, &workbenchPart, &chromePart };
    // At each point of the tick, the sections with a share there, in that order.
    const TickingSections ticking = sectionsByTickPoint();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuskerEditor)
};
} // namespace dusker