// The generator band on the pattern page: its roll and settings callbacks tied to the roller
// and the settings operations, the genre picker and roll-with shelf it opens, the live vinyl
// at its right end, and the animations the tick drives.
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/BandLink.h"

namespace dusker
{
namespace
{
// The vinyl's place in the editor's space; the band is its parent.
const juce::Rectangle<int> vinylArea { 944, 50, 128, 128 };
} // namespace

void DuskerEditor::wireBand()
{
    rollSettings.hooks.caption = [this] (const juce::String& text) { showCaption (text); };
    rollSettings.hooks.refreshPanels = [this] { repaint (regions.content); };
    rollSettings.hooks.clearEditedMark = [this] { endKnobGesture(); };
    rollSettings.hooks.refreshSequencer = [this] { patternChanged(); };
    rollSettings.rememberRollKnobs = [this] { rememberRollKnobs(); };
    roller.editor.restartVinyl = [this] { vinyl.setPattern (dusker.pattern); };

    linkMachineBand (band, dusker, roller, rollSettings, [this] { rollAll(); });
    linkRollChoosers (band, picker, shelf, dusker, rollSettings);

    const auto hover = [this] (const juce::String& text) { showHoverHelp (text); };
    band.onHover = hover;
    band.onKnobLinkMenu = [this] (int knob, juce::Rectangle<int> anchor)
    {
        if (const char* id = RollSettingsOps::knobParameter (knob))
            showMidiLinkMenu (learnSlotOf (id), anchor);
    };
    picker.onHover = hover;
    // Every kit of the library to roll with: the shelf gives way to the sound browser.
    shelf.onAllKits = [this]
    {
        shelf.dismiss();
        openRollWithPick();
    };
    shelf.onHover = hover;

    addChildComponent (picker);
    addChildComponent (shelf);
    overlays.add ({ [this] { return picker.isVisible() && picker.openToggle.target; }, [this] { picker.dismiss(); } });
    overlays.add ({ [this] { return shelf.isVisible(); }, [this] { shelf.dismiss(); } });

    band.addAndMakeVisible (vinyl);
    vinyl.onLabelClick = [this] { togglePlay(); };
    vinyl.setPattern (dusker.pattern);
}

void DuskerEditor::layoutBand()
{
    // Empty bounds off the pattern page; the vinyl keeps its place inside the band.
    band.setBounds (regions.machineBand);
    if (! regions.machineBand.isEmpty())
        vinyl.setBounds (vinylArea - regions.machineBand.getPosition());
}

void DuskerEditor::refreshBand()
{
    refreshMachineBand (band, dusker);
    vinyl.setPattern (dusker.pattern);
    refreshMixerDeck();
}

void DuskerEditor::tickBand (int dt)
{
    if (band.isVisible() && ! band.getBounds().isEmpty())
        band.tick (dt);
    // The pages commit through the processor without telling the window: every new undo step
    // hands the disc the loop again, and it redraws what changed.
    if (tick.vinylEdits != dusker.editCount)
    {
        tick.vinylEdits = dusker.editCount;
        vinyl.setPattern (dusker.pattern);
    }
    // Under the groove browser's panel (whose head disc draws it) or the open chop strip the
    // record turns unseen: it asks for no repaint there.
    const auto record = getLocalArea (&vinyl, vinyl.getLocalBounds());
    const auto& chops = breaks.strip();
    const bool underGrooves = grooveView.isVisible() && getLocalArea (&grooveView, grooveView.hiddenArea()).contains (record);
    vinyl.setCovered (underGrooves
                          || (breaks.isChopStripOpen() && chops.isVisible() && chops.openness() >= 1.0f
                              && chops.getBounds().contains (record)),
                      underGrooves);
    vinyl.setPlaying (dusker.clock.displayPlaying.load());
    // Whether the record is in view is asked only when it turns.
    const auto position = (float) dusker.clock.displayPosition.load();
    if (vinyl.movesTo (position))
    {
        ++tick.vinylViewChecks;
        vinyl.setPlayPosition (position, editor::isVisibleInWindow (vinyl) && ! vinylCovered());
    }
    vinyl.setSelectedRing (sequencerPanel.getCurrentLane());
    vinyl.tick ((float) dt);
}

bool DuskerEditor::vinylCovered() noexcept
{
    auto& browser = soundBrowser.page();
    return panelMode == 4 && browser.isVisible() && vinyl.getParentComponent() != nullptr
           && getLocalArea (&browser, browser.getLocalBounds()).contains (getLocalArea (&vinyl, vinyl.getLocalBounds()));
}
} // namespace dusker
