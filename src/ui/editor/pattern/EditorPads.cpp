// Live pads in the window: pad hits handed to the audio thread without a lock, the steps and
// pads faces with their cross-fade, the focused lane and the meter focus word.
#include "processor/PadMap.h"
#include "ui/editor/pattern/PatternSection.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sound/SoundBand.h"
#include <cmath>

namespace dusker::editor
{
namespace
{
constexpr int masterFocus = 25;

int laneCount (const DuskerProcessor& p) noexcept
{
    return (int) p.getPattern().lanes.size();
}

// Sets the focus code of the word, raising its change counter; nothing when it already holds it.
void storeFocus (std::atomic<std::uint64_t>& word, std::uint32_t code)
{
    auto now = word.load();
    while ((std::uint32_t) (now & 0xffffffffu) != code)
    {
        // The low 32 bits carry the focus code and the high 32 bits the change counter. A word
        // with counter 3 and code 2, given code 5, becomes counter 4 with code 5 in a single
        // store, so a reader sees both change together.
        const auto next = (((now >> 32) + 1) << 32) | code;
        // A failed exchange reloads the word into now, so the next turn counts up from the fresh
        // value, or ends if another writer has already stored the same code.
        if (word.compare_exchange_weak (now, next))
            return;
    }
}
} // namespace

void PatternSection::wirePads()
{
    // Both lie with the page, under the band, the menus and the overlays.
    shell.window().addChildComponent (padView, shell.window().getIndexOfChildComponent (&sequencerPanel) + 1);
    // The index is looked up after padView has been added, so the switch lands directly above it.
    // Swapping these two calls would find no padView and put the switch at the very back.
    shell.window().addAndMakeVisible (faceSwitch, shell.window().getIndexOfChildComponent (&padView) + 1);
    // The view gets the address of the lane list, not a copy, so the list must stay at that
    // address for as long as the view reads it.
    padView.lanes = &dusker.getPattern().lanes;
    // A double-click on a card's body opens the lane's feel panel.
    sequencerPanel.onLaneFeel = [this] (int lane) { showLaneFeel (lane); };
    // The note is worked out from the current pattern and pad map at each call, which is why
    // choosePadMap needs only a repaint to show new notes.
    padView.noteOf = [this] (int lane) { return (int) laneMidiNote (dusker.getPattern(), dusker.getPadMap(), lane); };
    padView.onPadDown = [this] (int lane, float velocity)
    {
        if (shell.window().isShowing())
            shell.window().grabKeyboardFocus();
        selectLane (lane);
        sequencerPanel.scrollToLane (lane);
        hitPad (lane, velocity);
    };
    padView.onPadUp = [this] (int lane)
    {
        // The test is against the pad count, not the lane count, so a held pad is still released
        // when its lane was removed in the meantime.
        if (lane >= 0 && lane < PadView::padCount)
            dusker.getPadInput().setPadHeld (lane, false);
    };
    // An add pad offers every kind of lane beside it.
    padView.onAddLane = [this] (juce::Rectangle<int> bounds) { shell.drops().showAddLaneMenu (shell.window().getLocalArea (&padView, bounds)); };
    padView.onLaneMenu = [this] (int lane, juce::Rectangle<int> bounds)
    {
        // The panel's own menu handler is reused. It gets the rectangle in the panel's
        // coordinates, so the bounds are converted from the pad view first.
        if (sequencerPanel.onLaneMenu)
            sequencerPanel.onLaneMenu (lane, sequencerPanel.getLocalArea (&padView, bounds));
    };
    padView.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };

    faceSwitch.isPadsFace = [this] { return padsView; };
    faceSwitch.onFaceChange = [this] (bool pads) { setPadsView (pads); };
    faceSwitch.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };

    sequencerPanel.onLaneClicked = [this] (int lane) { selectLane (lane); };
    sequencerPage.onSelectLane = [this] (int lane) { selectLane (lane); };
    sequencerPage.onLoopReplaced = [this] { shell.notices().patternChanged(); };
    sequencerPage.onLaneSoundStepped = [this] (int)
    {
        shell.libraryDesk().refreshLibrary();
        shell.pattern().refreshSoundBand();
    };
}

void PatternSection::layoutPads()
{
    padView.setBounds (shell.pages().pageNow() == Page::pattern ? shell.layoutRegions().content : juce::Rectangle<int>());
    const auto strip = shell.layoutRegions().recordBar;
    const int w = padstrip::faceSwitchLabelWidth (false) + 2 + padstrip::faceSwitchLabelWidth (true);
    faceSwitch.setBounds (strip.isEmpty() ? juce::Rectangle<int>() : juce::Rectangle<int> (strip.getX() + 24, strip.getY(), w, 24));
    faceSwitch.setVisible (! strip.isEmpty());
    layoutRecordBar (strip);
    layoutStepsStrip();
    // During the cross-fade both faces have to stay visible, so a layout pass decides visibility
    // only once the fade has settled.
    if (padsFadeSettled)
    {
        // Away from the pattern page the panel counts as visible whichever face is chosen, while
        // the pad view needs both that page and the pads face.
        sequencerPanel.setVisible (shell.pages().pageNow() != Page::pattern || ! padsView);
        padView.setVisible (shell.pages().pageNow() == Page::pattern && padsView);
    }
}

void PatternSection::hitPad (int lane, float velocity) noexcept
{
    // NaN or an infinite velocity becomes a full hit of 1.0; finite values pass through unchanged,
    // even outside 0 to 1.
    dusker.hitPad (lane, std::isfinite (velocity) ? velocity : 1.0f);
}

void PatternSection::setPadsView (bool on)
{
    if (padsView == on)
        return;
    padsView = on;
    if (shell.pages().pageNow() == Page::mixer)
    {
        // Coming from the mixer page there is no face on screen to fade from, so value and target
        // jump together and the fade counts as settled before the layout and the page change.
        padsFade.value = padsFade.target = on ? 1.0f : 0.0f;
        padsFadeSettled = true;
        shell.releaseHeldPadKeys();
        shell.window().resized();
        shell.pages().setPage (Page::pattern);
        return;
    }
    // Cleared before the layout below, so that layoutPads does not hide the face that is fading
    // out.
    padsFadeSettled = false;
    shell.releaseHeldPadKeys();
    shell.overlayChain().closeAll();
    shell.clearCaption();
    if (on)
    {
        stepsStrip.midiOut = false;
        sequencerPanel.setPadsFace (false);
    }
    // Only the target moves here; tickPads brings the value after it, so a switch in mid-fade
    // carries on from the current value.
    padsFade.target = on ? 1.0f : 0.0f;
    shell.window().resized();
    sequencerPanel.setVisible (true);
    padView.setVisible (true);
    applyPadsFade();
    refreshSoundBand();
    if (shell.window().isShowing())
        shell.window().grabKeyboardFocus();
    shell.window().repaint();
}

void PatternSection::applyPadsFade()
{
    auto& f = padsFade;
    // An exponential approach never quite arrives, so the last 0.005 is closed by hand; the
    // settling test below relies on it.
    if (! juce::approximatelyEqual (f.value, f.target) && std::abs (f.value - f.target) < 0.005f)
        f.value = f.target;
    float p = juce::jlimit (0.0f, 1.0f, f.value);
    if (! padsView)
        p = 1.0f - p;
    // The old face fades out over the first half and the new one in over the second. Going to
    // pads, 0.3 gives the steps 0.4 and the pads 0. Turning back there makes p 0.7, which again
    // gives the steps 0.4, so a reversal does not jump.
    const float a = juce::jlimit (0.0f, 1.0f, 2.0f * p), b = juce::jlimit (0.0f, 1.0f, 2.0f * p - 1.0f);
    sequencerPanel.setAlpha (padsView ? 1.0f - a : b);
    padView.setAlpha (padsView ? b : 1.0f - a);
    sequencerPanel.setTransform ({});
    padView.setTransform ({});
    // Clicks belong to the chosen face from the first frame of the fade, for the component and its
    // children alike.
    sequencerPanel.setInterceptsMouseClicks (! padsView, ! padsView);
    padView.setInterceptsMouseClicks (padsView, padsView);
    if (juce::approximatelyEqual (f.value, f.target) && ! padsFadeSettled)
    {
        // Set before resized, so that the layout may hide the other face, and so that this block
        // runs once per fade. Both alphas return to 1 because visibility takes over from here.
        padsFadeSettled = true;
        sequencerPanel.setAlpha (1.0f);
        padView.setAlpha (1.0f);
        shell.window().resized();
        shell.window().repaint();
    }
}

void PatternSection::settlePadsFade()
{
    if (padsFadeSettled)
        return;
    // Jumping to the target lets applyPadsFade do the same closing work as a fade that ran to its
    // end.
    padsFade.value = padsFade.target;
    applyPadsFade();
}

void PatternSection::selectLane (int lane)
{
    if (lane < 0 || lane >= laneCount (dusker))
        return;
    selectedLane = lane;
    if (sequencerPanel.getCurrentLane() != lane)
        sequencerPanel.setSelectedLane (lane);
    // Reads selectedLane, so it follows the assignment. refreshSoundBand publishes again, but
    // storeFocus leaves the counter alone when the code is the same.
    publishMeterFocus();
    refreshSoundBand();
    shell.library().syncSoundBrowser();
}

void PatternSection::refreshSoundBand()
{
    // What the window shows of the focused lane until the sound band exists: the selected row,
    // the vinyl's ring, the selected pad and the meter focus.
    const int count = laneCount (dusker);
    const int selected = count > 0 ? juce::countNumberOfBits (sequencerPanel.selectedLaneMask()) : 0;
    // With no lanes, or with two or more selected, there is no single focused lane: the ring, pad
    // and mixer get -1 and the meter word 0. An empty selection still falls through to the current
    // lane.
    if (count == 0 || selected >= 2)
    {
        if (vinyl.getSelectedRing() != -1)
            vinyl.setSelectedRing (-1);
        if (padView.selectedPad != -1)
        {
            padView.selectedPad = -1;
            padView.repaint();
        }
        storeFocus (dusker.getMeterFocusWord(), 0);
        shell.mixer().showFocusInPanels (-1);
        shell.sound().feedSoundBand();
        return;
    }
    // The panel's rows change their own selection too (a lane added, a click with Ctrl).
    if (sequencerPanel.rowCount() == count)
        selectedLane = sequencerPanel.getCurrentLane();
    // After lanes are removed the old index may lie past the end: lane 7 of a pattern cut to five
    // lanes becomes 4. The early return above guarantees that count is at least 1.
    selectedLane = juce::jlimit (0, count - 1, selectedLane);
    if (sequencerPanel.getCurrentLane() != selectedLane)
        sequencerPanel.setSelectedLane (selectedLane);
    if (vinyl.getSelectedRing() != selectedLane)
        vinyl.setSelectedRing (selectedLane);
    if (padView.selectedPad != selectedLane)
    {
        padView.selectedPad = selectedLane;
        padView.repaint();
    }
    shell.mixer().showFocusInPanels (selectedLane);
    publishMeterFocus();
    shell.sound().feedSoundBand();
}

void PatternSection::publishMeterFocus()
{
    // The mixer page meters its lane; the band's EQ tab the sound it shapes, a layer or the
    // whole lane. The effects panel does not meter the master yet.
    const auto lane = (std::uint32_t) ((selectedLane + 1) & 0xffff);
    std::uint32_t code = 0;
    if (shell.pages().pageNow() == Page::mixer)
        code = lane;
    else if (shell.pages().pageNow() == Page::pattern && shell.sound().soundBandSection() == 1 && shell.sound().soundBandLane() >= 0)
        code = ((std::uint32_t) ((shell.sound().soundBandLayer() + 1) & 0xffff) << 16) | lane;
    storeFocus (dusker.getMeterFocusWord(), code);
}

void PatternSection::tickPads (int dt)
{
    const auto& t = shell.tickState();
    for (int k = 0; k < PadView::padCount; ++k)
    {
        if ((t.padFlashMask & (1u << k)) == 0)
            continue;
        padView.flashPad (k, t.padFlashLevel[(size_t) k], true);
        sequencerPanel.flashPad (k, t.padFlashLevel[(size_t) k]);
    }
    // stepFlashes stands first so that the flashes go on fading while the pad view is hidden.
    if (padView.stepFlashes (dt) && padView.isVisible())
        padView.repaint();
    if (! juce::approximatelyEqual (padsFade.value, padsFade.target) || ! padsFadeSettled)
    {
        // The rate follows the elapsed time, about 0.28 for 16 ms and 0.63 for 48 ms, so the fade
        // does not hang on the tick rate.
        padsFade.rate = 1.0f - std::exp (-(float) dt / 48.0f);
        padsFade.step();
        applyPadsFade();
    }
    followSoundBand();
}

editor::SoundBandFeed PatternSection::soundBandFeed() const
{
    const auto* kit = dusker.getSoundBank().getCurrent();
    // This is the snapshot followSoundBand compares on each tick. A value the band depends on but
    // that is left out here would not trigger a refresh by itself.
    return { dusker.getModelRevision(), kit != nullptr ? kit->generation : 0, kit, sequencerPanel.selectedLaneMask(),
             laneCount (dusker), sequencerPanel.rowCount(), selectedLane, sequencerPanel.getCurrentLane(),
             shell.sound().soundBandLayer(), vinyl.getSelectedRing(), padView.selectedPad };
}

void PatternSection::followSoundBand()
{
    // A match means nothing in the snapshot has moved, so only the meter focus and the status are
    // brought up to date. It also proves that a feed is stored, which the reads below need.
    if (shell.tickState().soundBandFed == soundBandFeed())
    {
        // The status card and the layers' kit chips follow the library and its downloads.
        const int count = shell.tickState().soundBandFed->lanes;
        const int selected = count > 0 ? juce::countNumberOfBits (shell.tickState().soundBandFed->selectedMask) : 0;
        if (count == 0 || selected >= 2)
            storeFocus (dusker.getMeterFocusWord(), 0);
        else
            publishMeterFocus();
        shell.sound().feedSoundStatus (selected);
        return;
    }
    refreshSoundBand();
    ++shell.tickState().soundBandFeeds;
    // Taken after the refresh, which settles the selection it follows.
    shell.tickState().soundBandFed = soundBandFeed();
}

void PatternSection::choosePadMap (int map)
{
    padstrip::setPadMap (dusker, map);
    padView.repaint();
    shell.showCaption (padstrip::padMapCaption (dusker.getPadMap()));
}
} // namespace dusker::editor
