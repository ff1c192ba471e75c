// The ducking editor and the duck menu in the window: the mixer's ducking row opens the editor
// for a lane with a source and the duck menu for one without; each change is one "SIDECHAIN"
// or "DUCK" undo step, and the editor's tick feeds it both lanes' levels.
#include "ui/editor/mixer/MixerSection.h"
#include "ui/shared/TitleCase.h"
#include "ui/shared/EditTarget.h"

namespace dusker::editor
{
void MixerSection::wirePullEditor()
{
    shell.window().addChildComponent (pullEditor);
    mixer.onPullEditor = [this] (int lane, juce::Rectangle<int> row) { togglePullEditor (lane, shell.window().getLocalArea (&mixer, row)); };
    mixer.onDuckMenu = [this] (int lane, juce::Rectangle<int> row) { openDuckMenu (lane, shell.window().getLocalArea (&mixer, row)); };
    pullEditor.onChanged = [this]
    {
        shell.notices().refreshAfterEdit ("SIDECHAIN", false);
    };
    pullEditor.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    pullEditor.onMenu = [this] (std::vector<InkMenu::Item> items, juce::Point<int> at, int width)
    { shell.overlays().inkMenu().showAt (std::move (items), shell.window().getLocalPoint (&pullEditor, at), width); };
    pullEditor.onGesture = [this] (bool on)
    {
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
}

void MixerSection::togglePullEditor (int lane, juce::Rectangle<int> anchor)
{
    if (pullEditor.isVisible() && pullEditor.laneShown() == lane)
    {
        pullEditor.dismiss();
        return;
    }
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    shell.overlays().dismissOverlays (&pullEditor);
    pullEditor.historyRate = 60.0; // one level pair per tick
    pullEditor.openFor (mixTarget.pattern(), lane, dusker.currentBpm(), anchor);
}

void MixerSection::openDuckMenu (int lane, juce::Rectangle<int> anchor)
{
    auto& lanes = dusker.getPattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return;
    auto self = shell.window().watch();
    auto duck = [self, this, lane] (int source)
    {
        return [self, this, lane, source]
        {
            if (self == nullptr || lane >= (int) dusker.getPattern().lanes.size() || source >= (int) dusker.getPattern().lanes.size())
                return;
            const auto& lanes = dusker.getPattern().lanes;
            if (source < 0)
            {
                dusker.duckUnderNothing (lane);
                shell.notices().refreshAfterCommit (false);
                refreshMixer();
                return;
            }
            // The panel's own edit records the step, under the name given here.
            panelStep = "DUCK";
            mixer.setDuckSource (lane, source);
            panelStep.clear();
            shell.showCaption (lanes[(size_t) lane].name.toUpperCase() + " DUCKS UNDER " + lanes[(size_t) source].name.toUpperCase());
        };
    };
    std::vector<InkMenu::Item> items;
    for (int i = 0; i < (int) lanes.size(); ++i)
        if (i != lane)
            items.emplace_back ("Under " + titleCase (lanes[(size_t) i].name), duck (i));
    if (lanes[(size_t) lane].duckSrc >= 0)
        items.emplace_back ("Nothing", duck (-1));
    if (items.empty())
        items.emplace_back ("Nothing else to duck under");
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 190);
}

// Only while it is visible: the mixer's tick looks first.
void MixerSection::tickPullEditor()
{
    const int lane = pullEditor.laneShown();
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    auto level = [this] (int i) { return i >= 0 && i < (int) dusker.getMeters().laneMeters.size() ? dusker.getMeters().laneMeters[(size_t) i].load() : 0.0f; };
    pullEditor.pushLevels (level (dusker.getPattern().lanes[(size_t) lane].duckSrc), level (lane));
}
} // namespace dusker
