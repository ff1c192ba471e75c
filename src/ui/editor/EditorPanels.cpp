// The side panel's mode, the two pages and their slide, and the interface scale.
#include "ui/editor/DuskerEditor.h"
#include "diagnostics/DiagnosticsLog.h"
#include "ui/editor/shell/EditorScale.h"

namespace dusker
{
void DuskerEditor::setPanel (editor::Panel mode)
{
    if (mode == editor::Panel::reselectLane)
    {
        // Not a mode of its own: back to no panel, the current lane selected again.
        if (panelMode != editor::Panel::none)
            setPanel (editor::Panel::none);
        patternPart.selectLane (patternPart.selectedLaneNow());
        return;
    }
    const auto next = mode == panelMode ? editor::Panel::none : mode;
    const auto was = panelMode;
    if (panelMode == editor::Panel::savedTakes && next != editor::Panel::savedTakes)
    {
        dusker.stopPackPreview();
        // A saved take's menu, or its name being typed, would stay behind over the closing panel.
        menu.dismiss();
        chromePart.inlineRename().cancel();
    }
    if (next == editor::Panel::settings && pageTransition.isRunning())
        pageTransition.finish();
    const bool leavesSettings = panelMode == editor::Panel::settings && next != editor::Panel::settings;
    if (next >= editor::Panel::grooves && soundPart.breakFlow().isChopStripOpen())
        soundPart.breakFlow().setChopStripOpen (false); // a browser takes the place the strip opens over
    if (panelMode == editor::Panel::soundBrowser && next != editor::Panel::soundBrowser)
        workbenchPart.leaveWorkbench (true); // the closing browser keeps the workbench's picture until it is shut
    panelMode = next;
    libraryPart.soundBrowserShare().show (next == editor::Panel::soundBrowser);
    if (next != editor::Panel::soundBrowser)
    {
        library.endLayerPick(); // a sound picked later no longer fills the layer asked for
        // A drag's targets end with the panel, and the library sound it held goes with its browser.
        internalDrag.sound = -1;
        internalDrag.library = false;
        internalDrag.held.reset();
        drops.dismiss();
        library.collectionOffer().dismiss();
    }
    if (next != editor::Panel::none)
    {
        // A panel covers the lanes and the band these float over.
        patternPart.sequencerPanelComponent().laneDeck().closeLanePicker();
        patternPart.noteEditorPopover().dismiss();
        patternPart.rollWithShelf().dismiss();
    }
    libraryPart.showGrooveBrowser (next);
    libraryPart.orderDrawerLayers();
    if (next >= editor::Panel::grooves)
        raiseFloatingLayers();
    libraryPart.updateDrawerMetrics();

    // Only a panel that exists gets a scrim: the dimming alone would look like a broken panel.
    scrim.dense = false;
    scrim.setVisible (next == editor::Panel::settings);
    settingsPart.settingsOverlay().setVisible (next == editor::Panel::settings);
    if (next == editor::Panel::settings)
    {
        panelFade.value = 0.0f;
        panelFade.target = 1.0f;
        scrim.setAlpha (0.0f);
        settingsPart.settingsOverlay().setAlpha (0.0f);
        settingsPart.refreshSettings();
        layoutOverlays();
        scrim.toFront (false);
        settingsPart.settingsOverlay().toFront (false);
        halftone.toFront (false);
        grip.toFront (false);
        if (settingsPart.settingsOverlay().isShowing())
            settingsPart.settingsOverlay().grabKeyboardFocus();
    }
    else if ((leavesSettings || (was == editor::Panel::savedTakes && next != editor::Panel::savedTakes)) && isShowing())
        grabKeyboardFocus();
    libraryPart.syncSoundBrowser();
    repaint();
}

// A browser brought to the front must not cover what floats over the pages.
void DuskerEditor::raiseFloatingLayers()
{
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &patternPart.noteEditorPopover(), &halftone, &chromePart.captionChipComponent(), &chromePart.learnStatusComponent(), &menu, &patternPart.feelPopover(), &mixerPart.pullEditorView(), &soundPart.breakFlow().kitNamer(),
             &takesPart.kitCardComponent(), &takesPart.coverWheelComponent(), &patternPart.newTakeOptions(), &mixerPart.fxPanelView(), &grip, &settingsPart.welcomeTour(), &settingsPart.feedbackNotice() })
        if (c->getParentComponent() == this)
            c->toFront (false);
}

void DuskerEditor::raiseOverWorkbench()
{
    for (juce::Component* above : { (juce::Component*) &mixerPart.fxPanelView(), (juce::Component*) &patternPart.noteEditorPopover(), (juce::Component*) &halftone,
                                    (juce::Component*) &chromePart.captionChipComponent(), (juce::Component*) &chromePart.learnStatusComponent(), (juce::Component*) &menu,
                                    (juce::Component*) &soundPart.breakFlow().kitNamer(), (juce::Component*) &takesPart.kitCardComponent(), (juce::Component*) &grip })
        above->toFront (false);
}

void DuskerEditor::hideScrim()
{
    scrim.setVisible (false);
    scrim.repaint();
}

void DuskerEditor::finishPageTransition()
{
    if (pageTransition.isRunning())
        pageTransition.finish();
}

juce::Component* DuskerEditor::panelComponent() noexcept
{
    return panelMode == editor::Panel::settings ? &settingsPart.settingsOverlay() : nullptr;
}

void DuskerEditor::stepPanelFade()
{
    if (! panelFade.step())
        return;
    const float v = 1.0f - juce::jlimit (0.0f, 1.0f, panelFade.value);
    const float alpha = 1.0f - v * v * v;
    scrim.setAlpha (alpha);
    if (auto* panel = panelComponent())
        panel->setAlpha (alpha);
}

juce::Image DuskerEditor::snapshotPages()
{
    const bool was = std::exchange (snapshotInProgress, true);
    const juce::Rectangle<int> area { 0, 44, editorlayout::width, 564 };
    auto picture = createComponentSnapshot (area.getIntersection (getLocalBounds()), true, editor::pixelScaleOf (*this));
    snapshotInProgress = was;
    return picture;
}

void DuskerEditor::setPage (editor::Page p)
{
    if (p == page)
        return;
    diagnostics::DiagnosticsLog::instance().write (juce::String ("page: ") + (p == editor::Page::mixer ? "mixer" : "pattern"));
    patternPart.settlePadsFade();
    auto before = snapshotPages();
    if (pageTransition.isRunning())
        pageTransition.finish();
    const auto old = page;
    if (old == editor::Page::mixer)
        mixerPart.leaveMixerPage();
    else
        patternPart.sequencerPageOps().pageLeft();
    page = p;
    if (page == editor::Page::mixer)
        mixerPart.enterMixerPage();
    mixerPart.mixerPanel().clearHint();

    if (page != editor::Page::pattern && (panelMode == editor::Panel::grooves || panelMode == editor::Panel::soundBrowser || panelMode == editor::Panel::savedTakes))
        setPanel (editor::Panel::none);
    if (libraryPart.grooveBrowser().isVisible())
        libraryPart.grooveBrowser().finishAnimations();
    chromePart.captionChipComponent().showingHoverHelp = false;
    chromePart.captionChipComponent().setText ({});
    heldPadKeys = 0;
    dusker.getPadInput().releaseAllPads();
    if (page == editor::Page::mixer)
    {
        dusker.setRecording (false);
        patternPart.dropMidiOutMode();
    }

    resized();
    if (isShowing())
        grabKeyboardFocus();
    pageTransition.setBounds (0, 44, editorlayout::width, 564);
    auto after = snapshotPages();
    pageTransition.start (std::move (before), std::move (after), old == editor::Page::pattern && page != editor::Page::pattern ? 1.0f : -1.0f);
    repaint();
}

void DuskerEditor::applyUiScale (float scale, bool remember)
{
    scales.ui = editorscale::clampScale (scale);
    const float effective = scales.ui * scales.host;
    shape.limitToScales (editorlayout::width, editorlayout::height, editorscale::minScale, editorscale::maxScale, scales.ui);
    // The editor's own size first: the window around it follows each step, and an outside size
    // at the new scale would ask it for a size many times the screen's.
    setSize (editorlayout::width, editorlayout::height);
    juce::AudioProcessorEditor::setScaleFactor (effective);
    if (! juce::approximatelyEqual (effective, scales.lastEffective))
    {
        scales.lastEffective = effective;
        halftone.setScale (effective);
        halftone.repaint();
    }
    if (remember)
        dusker.setUiScale (scales.ui);
    repaint();
}

void DuskerEditor::stepUiScale (bool smaller)
{
    applyUiScale (editorscale::nextStep (scales.ui, smaller), true);
}

void DuskerEditor::layoutOverlays()
{
    const auto all = getLocalBounds();
    scrim.setBounds (all);
    settingsPart.settingsOverlay().setTopLeftPosition ((all.getWidth() - settingsPart.settingsOverlay().getWidth()) / 2, (all.getHeight() - settingsPart.settingsOverlay().getHeight()) / 2);
    if (settingsPart.welcomeTour().isVisible())
        settingsPart.welcomeTour().setBounds (all);
    if (settingsPart.feedbackNotice().isVisible())
        settingsPart.feedbackNotice().setBounds (all);
    if (settingsPart.isAccountShowing())
        settingsPart.accountPanelNow()->setBounds (all);
    grip.showLabel = false;
    const int w = juce::jmin (18, all.getWidth()), h = juce::jmin (18, all.getHeight());
    grip.setBounds (all.getWidth() - w - 4, all.getHeight() - h - 2, w, h);
    grip.repaint();
}

} // namespace dusker
