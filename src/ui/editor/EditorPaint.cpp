// The editor's layout, its frame painting and the combination of the host's and the user's scale.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
// Stores the host's factor without applying it directly. applyUiScale multiplies it by the user's
// scale: a host factor of 2.0 and a user scale of 0.75 give 1.5.
void DuskerEditor::setScaleFactor (float newScale)
{
    scales.host = newScale;
    // The host's factor may leave the scale no room on the screen.
    fitOnScreen();
}

// Computes the regions first and then hands them to the parts, which read them from the shared
// member. setPage also calls this directly, because a page change moves everything without
// changing the size.
void DuskerEditor::resized()
{
    if (fitOutsideSize())
        return;
    editorlayout::Inputs in;
    in.page = page;
    in.mixerDrawerOpen = page == editor::Page::mixer && mixerPart.mixerDrawerWanted();
    in.padsView = page == editor::Page::pattern; // the record options strip, with the face switch
    in.top = layoutTopBar (chromePart.topBarComponent().state.kitName);
    in.clearText = editorlayout::clearTextWidth();
    in.chopText = editorlayout::chopTextWidth();
    regions = editorlayout::compute (in);

    patternPart.sequencerPanelComponent().setBounds (regions.content);
    patternPart.layoutPads();
    libraryPart.lowerLanes();
    takesPart.layoutExportHandles();
    patternPart.layoutBand();
    soundPart.layoutSoundBand();
    mixerPart.layoutMixer();
    mixerPart.layoutSoundRack();
    mixerPart.layoutLaneEditor();
    chromePart.topBarComponent().setBounds (regions.header);
    chromePart.transportBarComponent().setBounds (regions.footer);
    // The key's place is known in the transport bar's own coordinates, so the footer's origin is
    // added: a key at (20, 10) lands at (20, 618). compute has just replaced regions with an empty
    // mute, so this must follow it, and follow the bar's setBounds.
    regions.mute = chromePart.transportBarComponent().getLayout().muteKey.translated (regions.footer.getX(), regions.footer.getY());
    chromePart.clearButtonComponent().setBounds (regions.clearButton);
    soundPart.breakFlow().layout (regions.chopKey, regions.machineBand);
    // An open menu is placed again, since its button may have moved.
    if (chromePart.clearMenuComponent().isVisible())
        chromePart.clearMenuComponent().openBelow (regions.clearButton);
    chromePart.learnStatusComponent().setBounds (regions.learnStrip);

    chromePart.captionChipComponent().bottomInset = 66;
    chromePart.captionChipComponent().setAnchor (regions.captionAnchor, regions.captionCentreX);
    if (chromePart.captionChipComponent().getText().isNotEmpty())
        chromePart.captionChipComponent().place();

    halftone.setBounds (getLocalBounds());
    halftone.setVisible (true);
    layoutOverlays();
    libraryPart.updateDrawerMetrics();
}

void DuskerEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d0906));
    // With no content region the machine band is filled instead.
    const auto pageArea = regions.content.isEmpty() ? regions.machineBand : regions.content;
    g.setColour (juce::Colour (0xff15100a));
    g.fillRect (pageArea);
    if (page == editor::Page::pattern)
        patternPart.paintDragToDawSheet (g);
}

void DuskerEditor::paintOverChildren (juce::Graphics& g)
{
    // Snapshots are taken without the dimming, or it would be baked into the pictures that slide
    // between pages. An empty mute region means no layout has placed the key yet.
    if (pageTransition.isRunning() || snapshotInProgress || regions.mute.isEmpty())
        return;
    if (! dusker.masterSettings().masterMute)
        return;
    // Everything dims but MUTE itself, so the way back is obvious.
    juce::Path dim;
    dim.addRectangle (getLocalBounds().toFloat());
    const auto hole = regions.mute.toFloat();
    dim.addRoundedRectangle (hole, hole.getHeight() * 0.5f);
    // Even-odd filling leaves out what both shapes cover, which cuts the rounded hole around the
    // key.
    dim.setUsingNonZeroWinding (false);
    g.setColour (juce::Colours::black.withAlpha (0.52f));
    g.fillPath (dim);
}
} // namespace dusker
