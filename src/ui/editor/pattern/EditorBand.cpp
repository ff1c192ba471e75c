// The generator band on the pattern page: its roll and settings callbacks tied to the roller
// and the settings operations, the genre picker and roll-with shelf it opens, the live vinyl
// at its right end, and the animations the tick drives.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/SoundBrowserPage.h"
#include "ui/sound/ChopStrip.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/BandLink.h"

namespace dusker::editor
{
namespace
{
// The vinyl's place in the editor's space; the band is its parent.
const juce::Rectangle<int> vinylArea { 944, 50, 128, 128 };
} // namespace

void PatternSection::wireBand()
{
    rollSettings.hooks.caption = [this] (const juce::String& text) { shell.showCaption (text); };
    rollSettings.hooks.refreshPanels = [this] { shell.window().repaint (shell.layoutRegions().content); };
    rollSettings.hooks.clearEditedMark = [this] { endKnobGesture(); };
    rollSettings.hooks.refreshSequencer = [this] { shell.patternChanged(); };
    rollSettings.rememberRollKnobs = [this] { rememberRollKnobs(); };
    roller.editor.restartVinyl = [this] { vinyl.setPattern (dusker.pattern); };

    linkMachineBand (band, dusker, roller, rollSettings, [this] { rollAll(); });
    linkRollChoosers (band, picker, shelf, dusker, rollSettings);

    const auto hover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    band.onHover = hover;
    band.onKnobLinkMenu = [this] (int knob, juce::Rectangle<int> anchor)
    {
        if (const char* id = RollSettingsOps::knobParameter (knob))
            shell.showMidiLinkMenu (midiLearnSlotOf (id), anchor);
    };
    picker.onHover = hover;
    // Every kit of the library to roll with: the shelf gives way to the sound browser.
    shelf.onAllKits = [this]
    {
        shelf.dismiss();
        shell.pickRollKitsInBrowser();
    };
    shelf.onHover = hover;

    shell.window().addChildComponent (picker);
    shell.window().addChildComponent (shelf);
    shell.overlayChain().add ({ [this] { return picker.isVisible() && picker.openToggle.target; }, [this] { picker.dismiss(); } });
    shell.overlayChain().add ({ [this] { return shelf.isVisible(); }, [this] { shelf.dismiss(); } });

    band.addAndMakeVisible (vinyl);
    vinyl.onLabelClick = [this] { shell.togglePlay(); };
    vinyl.setPattern (dusker.pattern);
}

void PatternSection::layoutBand()
{
    // Empty bounds off the pattern page; the vinyl keeps its place inside the band.
    band.setBounds (shell.layoutRegions().machineBand);
    if (! shell.layoutRegions().machineBand.isEmpty())
        vinyl.setBounds (vinylArea - shell.layoutRegions().machineBand.getPosition());
}

void PatternSection::refreshBand()
{
    refreshMachineBand (band, dusker);
    vinyl.setPattern (dusker.pattern);
    shell.refreshMixerDeck();
}

void PatternSection::tickBand (int dt)
{
    if (band.isVisible() && ! band.getBounds().isEmpty())
        band.tick (dt);
    // The pages commit through the processor without telling the window: every new undo step
    // hands the disc the loop again, and it redraws what changed.
    if (shell.tickState().vinylEdits != dusker.editCount)
    {
        shell.tickState().vinylEdits = dusker.editCount;
        vinyl.setPattern (dusker.pattern);
    }
    // Under the groove browser's panel (whose head disc draws it) or the open chop strip the
    // record turns unseen: it asks for no repaint there.
    const auto record = shell.window().getLocalArea (&vinyl, vinyl.getLocalBounds());
    const auto& chops = shell.breakStrip();
    auto& grooveView = shell.grooveBrowser();
    const bool underGrooves = grooveView.isVisible() && shell.window().getLocalArea (&grooveView, grooveView.hiddenArea()).contains (record);
    vinyl.setCovered (underGrooves
                          || (shell.isChopStripOpen() && chops.isVisible() && chops.openness() >= 1.0f
                              && chops.getBounds().contains (record)),
                      underGrooves);
    vinyl.setPlaying (dusker.clock.displayPlaying.load());
    // Whether the record is in view is asked only when it turns.
    const auto position = (float) dusker.clock.displayPosition.load();
    if (vinyl.movesTo (position))
    {
        ++shell.tickState().vinylViewChecks;
        vinyl.setPlayPosition (position, editor::isVisibleInWindow (vinyl) && ! vinylCovered());
    }
    vinyl.setSelectedRing (sequencerPanel.getCurrentLane());
    vinyl.tick ((float) dt);
}

bool PatternSection::vinylCovered() noexcept
{
    auto& browser = shell.soundBrowserPage();
    return shell.panelModeNow() == Panel::soundBrowser && browser.isVisible() && vinyl.getParentComponent() != nullptr
           && shell.window().getLocalArea (&browser, browser.getLocalBounds()).contains (shell.window().getLocalArea (&vinyl, vinyl.getLocalBounds()));
}
} // namespace dusker::editor
