// The generator band on the pattern page: its roll and settings callbacks tied to the roller
// and the settings operations, the genre picker and roll-with shelf it opens, the live vinyl
// at its right end, and the animations the tick drives.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/BandLink.h"
#include "core/GrooveStyle.h"
#include "ui/toolkit/RendererTarget.h"
#include <cmath>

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
    rollSettings.hooks.refreshSequencer = [this] { shell.notices().patternChanged(); };
    rollSettings.rememberRollKnobs = [this] { rememberRollKnobs(); };
    roller.editor.restartVinyl = [this] { vinyl.setPattern (dusker.getPattern()); };

    linkMachineBand (band, dusker, roller, rollSettings, [this] { rollAll(); });
    linkRollChoosers (band, picker, shelf, dusker, rollSettings);
    // The tour cheers a genre picked on its genre step.
    picker.onPick = [this, pick = picker.onPick] (int family, int variant)
    {
        if (pick)
            pick (family, variant);
        shell.settings().tourGenrePicked (grooveStyleGenreLabel (family), false);
    };
    picker.onPercussion = [this, pick = picker.onPercussion] (std::uint8_t style)
    {
        if (pick)
            pick (style);
        shell.settings().tourGenrePicked ("Percussion", true);
    };
    rollSettings.hooks.refreshMixerDeck = [this] { shell.mixer().refreshMixerDeck(); };
    band.onSendTakes = [this] (juce::Rectangle<int> anchor) { shell.takes().sendRowAsPack (anchor + band.getPosition()); };
    band.onShowTakes = [this] { shell.library().toggleSavedTakes(); };
    band.onBrowseGrooves = [this] { shell.pages().setPanel (Panel::grooves); };
    band.hiddenArea = [this] { return shell.window().areaIn (band, shell.library().grooveHiddenArea()); };

    const auto hover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    band.onHover = hover;
    band.onKnobLinkMenu = [this] (int knob, juce::Rectangle<int> anchor)
    {
        if (const char* id = RollSettingsOps::knobParameter (knob))
            shell.chrome().showMidiLinkMenu (midiLearnSlotOf (id), anchor);
    };
    picker.onHover = hover;
    // Every kit of the library to roll with: the shelf gives way to the sound browser.
    shelf.onAllKits = [this]
    {
        shelf.dismiss();
        shell.library().pickRollKitsInBrowser();
    };
    shelf.onHover = hover;

    shell.window().addChildComponent (picker);
    shell.window().addChildComponent (shelf);
    shell.overlayChain().add ({ [this] { return picker.isVisible() && picker.openToggle.target; }, [this] { picker.dismiss(); } });
    shell.overlayChain().add ({ [this] { return shelf.isVisible(); }, [this] { shelf.dismiss(); } });

    band.addAndMakeVisible (vinyl);
    vinyl.onLabelClick = [this] { shell.chrome().togglePlay(); };
    vinyl.setPattern (dusker.getPattern());
}

void PatternSection::showTakesSending (bool sending)
{
    band.setSending (sending);
}

juce::Rectangle<int> PatternSection::genreChipArea()
{
    return shell.window().getLocalArea (&band, band.genreChipBounds());
}

void PatternSection::openGenrePicker()
{
    if (band.onGenreChip)
        band.onGenreChip (genreChipArea());
}

juce::Rectangle<int> PatternSection::genrePickerPanel (int extraWidth, int height) const
{
    const auto corner = picker.panelCorner();
    return { corner.x, corner.y, GenrePicker::columnWidth() + extraWidth, height };
}

juce::Image PatternSection::bandPicture()
{
    // The picture is the band itself, the part the panel hides included.
    const juce::ScopedValueSetter<std::function<juce::Rectangle<int>()>> whole (band.hiddenArea, nullptr);
    return band.getWidth() > 0 ? band.createComponentSnapshot (band.getLocalBounds(), true, shell.window().pixelScale()) : juce::Image();
}

juce::Image PatternSection::bandBackdrop()
{
    return band.createComponentSnapshot (band.getLocalBounds(), false);
}

juce::Rectangle<int> PatternSection::takeDiscArea (int take)
{
    const auto disc = band.takeDiscBounds (take);
    return disc.isEmpty() ? disc : shell.window().getLocalArea (&band, disc);
}

// Exactly what the band's disc shows: its lit hits, its turn, its label.
void PatternSection::paintVinylInto (juce::Graphics& g, juce::Rectangle<float> square)
{
    if (vinyl.getWidth() <= 0)
        return;
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::scale (square.getWidth() / (float) vinyl.getWidth()).translated (square.getPosition()));
    // On whole device pixels the record turns through its own copy rather than JUCE's
    // resampler, which costs the head several times more each frame; the shift is under a pixel.
    if (const auto t = deviceTransform (g); t.has_value() && t->mat00 > 0.0f && t->mat11 > 0.0f)
        g.addTransform (juce::AffineTransform::translation ((std::round (t->mat02) - t->mat02) / t->mat00,
                                                            (std::round (t->mat12) - t->mat12) / t->mat11));
    vinyl.paintRecord (g);
}

void PatternSection::setRollColour (bool on)
{
    rollSettings.setRollColour (on);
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
    vinyl.setPattern (dusker.getPattern());
    shell.mixer().refreshMixerDeck();
}

void PatternSection::tickBand (int dt)
{
    if (band.isVisible() && ! band.getBounds().isEmpty())
        band.tick (dt);
    // The pages commit through the processor without telling the window: every new undo step
    // hands the disc the loop again, and it redraws what changed.
    if (shell.tickState().vinylEdits != dusker.getEditCount())
    {
        shell.tickState().vinylEdits = dusker.getEditCount();
        vinyl.setPattern (dusker.getPattern());
    }
    // Under the groove browser's panel (whose head disc draws it) or the open chop strip the
    // record turns unseen: it asks for no repaint there.
    const auto record = shell.window().getLocalArea (&vinyl, vinyl.getLocalBounds());
    const bool underGrooves = shell.library().grooveBrowserHides (record);
    vinyl.setCovered (underGrooves || shell.sound().chopStripCovers (record), underGrooves);
    vinyl.setPlaying (dusker.getClock().displayPlaying.load());
    // Whether the record is in view is asked only when it turns.
    const auto position = (float) dusker.getClock().displayPosition.load();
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
    return shell.pages().panelModeNow() == Panel::soundBrowser && vinyl.getParentComponent() != nullptr
           && shell.library().soundBrowserCovers (shell.window().getLocalArea (&vinyl, vinyl.getLocalBounds()));
}
} // namespace dusker::editor
