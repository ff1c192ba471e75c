// The editor's layout, its frame painting and the combination of the host's and the user's scale.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    // The host's factor may leave the scale no room on the screen.
    fitOnScreen();
}

void DuskerEditor::resized()
{
    if (fitOutsideSize())
        return;
    editorlayout::Inputs in;
    in.page = page;
    in.mixerDrawerOpen = page == 1 && (channelStripShown || mixerSound.requested);
    in.padsView = page == 0; // the record options strip, with the face switch
    in.top = layoutTopBar (topBar.state.kitName);
    in.clearText = editorlayout::clearTextWidth();
    in.chopText = editorlayout::chopTextWidth();
    regions = editorlayout::compute (in);

    sequencerPanel.setBounds (regions.content);
    layoutPads();
    lowerLanes();
    layoutExportHandles();
    layoutBand();
    layoutSoundBand();
    layoutMixer();
    layoutSoundRack();
    layoutLaneEditor();
    topBar.setBounds (regions.header);
    transportBar.setBounds (regions.footer);
    regions.mute = transportBar.getLayout().muteKey.translated (regions.footer.getX(), regions.footer.getY());
    clearButton.setBounds (regions.clearButton);
    breaks.layout (regions.chopKey, regions.machineBand);
    if (clearMenu.isVisible())
        clearMenu.openBelow (regions.clearButton);
    learnStatus.setBounds (regions.learnStrip);

    captionChip.bottomInset = 66;
    captionChip.setAnchor (regions.captionAnchor, regions.captionCentreX);
    if (captionChip.getText().isNotEmpty())
        captionChip.place();

    halftone.setBounds (getLocalBounds());
    halftone.setVisible (true);
    layoutOverlays();
    updateDrawerMetrics();
}

void DuskerEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d0906));
    const auto pageArea = regions.content.isEmpty() ? regions.machineBand : regions.content;
    g.setColour (juce::Colour (0xff15100a));
    g.fillRect (pageArea);
    if (page == 0)
        paintDragToDawSheet (g);
}

void DuskerEditor::paintOverChildren (juce::Graphics& g)
{
    if (pageTransition.isRunning() || snapshotInProgress || regions.mute.isEmpty())
        return;
    if (! dusker.masterSettings().masterMute)
        return;
    // Everything dims but MUTE itself, so the way back is obvious.
    juce::Path dim;
    dim.addRectangle (getLocalBounds().toFloat());
    const auto hole = regions.mute.toFloat();
    dim.addRoundedRectangle (hole, hole.getHeight() * 0.5f);
    dim.setUsingNonZeroWinding (false);
    g.setColour (juce::Colours::black.withAlpha (0.52f));
    g.fillPath (dim);
}
} // namespace dusker
