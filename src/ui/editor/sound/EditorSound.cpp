// The editor's share of the sound band: it shows the selected lane, and every change it reports
// becomes one edit of the live pattern, after which the band and the lane's row read it again.
#include "ui/editor/sound/SoundSection.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker
{
// Each handler looks up the selected lane and the shown layer when it fires, so the wiring stays
// valid when the selection moves.
void editor::SoundSection::wireSoundBand()
{
    // Just above the sequencer page, below the overlays, menus and popovers.
    shell.window().addChildComponent (soundBand, shell.pattern().sequencerPanelLayer() + 1);
    // Handlers copy this by value, because the local is gone by the time the band calls them.
    auto after = [this] (const EditOutcome& out)
    {
        // An outcome that lists no lanes touches no row, but the band is still read again.
        for (int lane : out.refreshLanes)
            shell.pattern().refreshLane (lane);
        shell.pattern().refreshSoundBand();
    };
    soundBand.onAmbianceMicMenu = [this] (juce::Rectangle<int> row) { shell.workbench().showAmbianceMicMenu (row); };
    // This reads by the same lane, layer and index as onParamChange writes, so a control shows the
    // value it would change.
    soundBand.parameterValue = [this] (int k) { return soundEdits.soundValue (shell.pattern().selectedLaneNow(), soundBand.shownLayer(), k); };
    soundBand.onParamChange = [this, after] (int k, float v)
    { after (soundEdits.setSoundValue (shell.pattern().selectedLaneNow(), soundBand.shownLayer(), k, v)); };
    soundBand.onTrimChange = [this, after] (float start, float end)
    { after (soundEdits.setTrim (shell.pattern().selectedLaneNow(), soundBand.shownLayer(), start, end)); };
    // The blend, like the hand and the lane mute below, belongs to the lane as a whole and is sent
    // without the shown layer.
    soundBand.onBlend = [this, after] (float a, float b, float c) { after (soundEdits.setBlend (shell.pattern().selectedLaneNow(), a, b, c)); };
    soundBand.onEqChange = [this, after] (const LaneEQ& eq) { after (soundEdits.setEq (shell.pattern().selectedLaneNow(), soundBand.shownLayer(), eq)); };
    soundBand.onHand = [this, after] (const HandSettings& hand) { after (soundEdits.setHand (shell.pattern().selectedLaneNow(), hand)); };
    soundBand.onAmbiance = [this] (SoundBand::AmbianceWay way) { ambianceAction (way); };
    soundBand.onRemoveLayer = [this, after] (int layer) { after (soundEdits.removeLayer (shell.pattern().selectedLaneNow(), layer)); };
    soundBand.onMuteLayer = [this, after] (int layer) { after (soundEdits.muteLayer (shell.pattern().selectedLaneNow(), layer)); };
    soundBand.onMuteLane = [this, after] { after (soundEdits.muteLane (shell.pattern().selectedLaneNow())); };
    soundBand.onNormalize = [this, after]
    {
        auto& lanes = soundTarget.pattern().lanes;
        // This refuses a selection of -1 and any index in an empty pattern; with 4 lanes, 0 to 3
        // pass.
        if (shell.pattern().selectedLaneNow() < 0 || shell.pattern().selectedLaneNow() >= (int) lanes.size())
            return;
        auto& lane = lanes[(size_t) shell.pattern().selectedLaneNow()];
        // The mark stands around both the commit and the stored take, and is off again before the
        // band is refreshed.
        soundTarget.setGestureMark (true);
        soundTarget.commit (toggleNormalize (lane, soundBand.shownLayer(), lane.name));
        soundTarget.storeCurrentTake();
        soundTarget.setGestureMark (false);
        // This edit goes straight to the sound target, so the outcome is filled in by hand;
        // refreshLanes is all that after() reads.
        EditOutcome out;
        out.refreshLanes = { shell.pattern().selectedLaneNow() };
        after (out);
    };
    soundBand.onReverse = [this, after] { after (soundEdits.toggleReverse (shell.pattern().selectedLaneNow(), soundBand.shownLayer())); };
    soundBand.onRetriggerMenu = [this, after] (juce::Rectangle<int> anchor)
    {
        const auto& lanes = dusker.getPattern().lanes;
        if (shell.pattern().selectedLaneNow() < 0 || shell.pattern().selectedLaneNow() >= (int) lanes.size())
            return;
        std::vector<InkMenu::Item> items;
        // The row is copied into its item, since the list from ringRows is gone when the user
        // picks one. The row in force now is marked as current.
        for (const auto& row : SoundEdits::ringRows (lanes[(size_t) shell.pattern().selectedLaneNow()]))
            items.emplace_back (row.text, [this, after, row] { after (soundEdits.setRing (shell.pattern().selectedLaneNow(), row.mode, row.fadeMs)); },
                                true, row.current);
        shell.overlays().inkMenu().showBelow (std::move (items), anchor, 120);
    };
    soundBand.onSelectLayer = [this] (int layer)
    {
        // The layer changes first, because feedSoundBand picks the trim range by shownLayer().
        soundBand.selectLayer (layer);
        shell.pattern().refreshSoundBand();
        shell.library().syncSoundBrowser();
    };
    // The EQ tab meters the shaped sound.
    soundBand.onSectionChange = [this] (bool) { shell.pattern().publishMeterFocus(); };
    // A drag folds its changes into one undo step.
    soundBand.onGesture = [this] (bool on)
    {
        // On release the mark comes off before the repeated step is dropped; at the start of a
        // drag nothing is dropped.
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    soundBand.onAudition = [this] { dusker.requestAudition (shell.pattern().selectedLaneNow(), true); };
    soundBand.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    wireSoundLayerKeys();
    wireSoundStatus();
}

// An empty region in the layout hides the band as well, so it is never given empty bounds. While
// hidden it keeps the bounds it had.
void editor::SoundSection::layoutSoundBand()
{
    // The mixer's drawer holds the lane's sound panel; the band belongs to the pattern page,
    // and the workbench's own band stands in its place while the workbench is open.
    const bool shown = shell.pages().pageNow() == editor::Page::pattern && ! shell.workbench().isInWorkbench() && ! shell.layoutRegions().soundBand.isEmpty();
    soundBand.setVisible (shown);
    if (shown)
        soundBand.setBounds (shell.layoutRegions().soundBand);
}

// Pulls the lane from the live pattern and its sounds from the loaded kit and hands both to the
// band. Every path must set the lane, the has-sound flag and the sample, or the band would go on
// showing the lane before.
void editor::SoundSection::feedSoundBand()
{
    const int count = (int) dusker.getPattern().lanes.size();
    // One bit stands for each selected lane: a mask of binary 101 gives 2. The count goes to the
    // status card before the early return, so the card can also speak for none or several.
    const int selected = count > 0 ? juce::countNumberOfBits (shell.pattern().selectedLaneMask()) : 0;
    feedSoundStatus (selected);
    // Two or more selected lanes blank the band, as one lane's values can't stand for them all. A
    // mask with no bit set still passes if selectedLaneNow() names a lane.
    if (count == 0 || selected >= 2 || shell.pattern().selectedLaneNow() < 0 || shell.pattern().selectedLaneNow() >= count)
    {
        soundBand.setLane (nullptr, -1, {});
        soundBand.setHasSound (false);
        soundBand.setSample (nullptr);
        return;
    }
    const auto& lane = dusker.getPattern().lanes[(size_t) shell.pattern().selectedLaneNow()];
    soundBand.setLane (&lane, shell.pattern().selectedLaneNow(), lane.name.toUpperCase());
    feedSoundLayerKeys (lane);
    const auto* kit = dusker.getSoundBank().getCurrent();
    // A pattern can have lanes beyond the kit's slots; they must not index the kit's arrays and
    // are shown without a sound.
    const bool inKit = kit != nullptr && shell.pattern().selectedLaneNow() < LoadedKit::laneCount;
    // The kit may still hold the sound of a layer the lane no longer uses.
    const auto decoded = [] (std::shared_ptr<const SampleData> s, bool inUse) -> std::shared_ptr<const SampleData>
    { return inUse && s != nullptr && s->buffer.getNumSamples() > 0 ? s : nullptr; };
    // A sample with an empty buffer comes out as null, so the band treats it like one that isn't
    // there.
    const auto sound = decoded (inKit ? kit->samples[(size_t) shell.pattern().selectedLaneNow()] : nullptr, ! lane.ns);
    std::array<std::shared_ptr<const SampleData>, 2> layers;
    // The kit keeps two extra layers per lane side by side: lane 3 has layer 1 at index 6 and
    // layer 2 at index 7. Layer 0 is the lane's own sample, so the local array starts at layer 1.
    for (int k = 1; k < layerCount; ++k)
        layers[(size_t) k - 1] = decoded (inKit ? kit->layerSamples[(size_t) (2 * shell.pattern().selectedLaneNow() + k - 1)] : nullptr,
                                          lane.layerOn[(size_t) k - 1]);
    // One sound among the three is enough, so a lane with only an upper layer still counts as
    // having one.
    soundBand.setHasSound (sound != nullptr || layers[0] != nullptr || layers[1] != nullptr);
    soundBand.setSample (sound);
    for (int k = 1; k < layerCount; ++k)
        soundBand.setLayerSample (k, layers[(size_t) k - 1]);
    soundBand.setLayerSample (0, sound);
    const int layer = soundBand.shownLayer();
    // A negative layer means the whole sound, which has a trim of its own beside those of the
    // layers.
    if (layer < 0)
        soundBand.setTrimRange (lane.masterTrimStart, lane.masterTrimEnd);
    else
        soundBand.setTrimRange (lane.layerShape (layer).start, lane.layerShape (layer).end);
}

// Gives the band's bounds only when it hides what lies under it: visible, opaque, a child of the
// window and in front of the given component. Otherwise the rectangle is empty.
juce::Rectangle<int> editor::SoundSection::opaqueSoundBandAbove (const juce::Component& below) const
{
    auto& window = shell.window();
    // JUCE numbers children from back to front and answers -1 for a component that isn't a child.
    // With the band at 5 and the other at 3 the bounds are returned; with equal or swapped numbers
    // they are not.
    if (! soundBand.isVisible() || ! soundBand.isOpaque() || window.getIndexOfChildComponent (&soundBand) < 0
        || window.getIndexOfChildComponent (&soundBand) <= window.getIndexOfChildComponent (&below))
        return {};
    return soundBand.getBounds();
}
} // namespace dusker
