// Drags inside the window: what the editor holds while a sound or chop is dragged, and where a
// library sound, a built sound of the workbench or a take of a kept pack lands on the lanes.
#include "ui/editor/DuskerEditor.h"
#include "core/RoleTables.h"
#include "ui/sequencer/DragDescriptions.h"

namespace dusker
{
namespace
{
// A lane row takes the sound over its layer A, loading it when the lane has none; past the
// rows the sound becomes a new lane.
SoundPlacement placementOnLane (const PatternModel& pattern, int lane)
{
    SoundPlacement placement;
    if (lane < 0 || lane >= (int) pattern.lanes.size())
        return placement;
    placement.lane = lane;
    placement.mode = placing::layersInUse (pattern.lanes[(size_t) lane]) > 0 ? SoundPlacement::Mode::replace
                                                                             : SoundPlacement::Mode::load;
    return placement;
}
} // namespace

void DuskerEditor::wireInternalDrags()
{
    sequencerPanel.onPlaceSound = [this] (int sound, int lane) { placeDraggedSound (sound, lane); };
    sequencerPanel.onDropTakePack = [this] (const juce::String& pack, int take) {
        if (takeRow.keepPackTake (pack, take, -1))
            refreshBand();
    };
    kitPage.onDragSoundOut = [this] (const juce::String& id, const juce::Image& picture, juce::Point<int> offset,
                                     juce::Rectangle<int>) { dragBuiltSound (id, picture, offset); };
}

// The built sound starts from the library page's drag source under the workbench's number, so
// the lanes take it the way they take a library sound.
void DuskerEditor::dragBuiltSound (const juce::String& soundId, const juce::Image& picture, juce::Point<int> offset)
{
    const auto* service = dusker.kitBuilder.get();
    if (service == nullptr || service->getProject().findSound (soundId) == nullptr)
        return;
    internalDrag.builtSoundId = soundId;
    sequencerPanel.setCardDrops (soundBrowser.dragInstance(), soundBrowser.soundChoiceCount(), 0);
    startDragging (soundDragDescription (dragtext::workbenchSound, soundBrowser.dragInstance()), &soundBrowser.page(),
                   juce::ScaledImage (picture, 2.0), false, &offset);
}

void DuskerEditor::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* source = details.sourceComponent.get();
    if (source == &breaks.strip())
    {
        const int chops = (int) breaks.strip().chopRows().size();
        if (const auto chop = parseChopDrag (details.description, breaks.dragInstance(), chops))
        {
            internalDrag.chop = *chop;
            sequencerPanel.setCardDrops (breaks.dragInstance(), 0, chops);
        }
        return;
    }
    if (source != &soundBrowser.page())
        return;
    const auto sound = parseSoundDrag (details.description, soundBrowser.dragInstance(), soundBrowser.soundChoiceCount());
    if (! sound)
        return;
    sequencerPanel.setCardDrops (soundBrowser.dragInstance(), soundBrowser.soundChoiceCount(), 0);
    internalDrag.sound = *sound;
    soundBrowser.stepAsideForDrag (*sound == dragtext::workbenchSound);
    internalDrag.library = true;
    internalDrag.libraryUsed = false;
    const auto& choices = library.soundChoices();
    if (*sound < (int) choices.size())
        internalDrag.held = choices[(size_t) *sound];
    else if (*sound != dragtext::workbenchSound)
        internalDrag.held.reset();
}

void DuskerEditor::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    internalDrag.chop = -1;
    internalDrag.sound = -1;
    internalDrag.library = false;
    internalDrag.held.reset();
    soundBrowser.stepAsideForDrag (false);
    drops.dismiss();
}

bool DuskerEditor::placeDraggedSound (int sound, int lane)
{
    auto placement = placementOnLane (dusker.pattern, lane);
    bool placed = false;
    if (sound == dragtext::workbenchSound)
    {
        auto* service = dusker.kitBuilder.get();
        const auto* built = service != nullptr ? service->getProject().findSound (internalDrag.builtSoundId) : nullptr;
        if (built == nullptr)
            return false;
        const auto* category = service->getProject().findCategory (built->category);
        const auto role = category != nullptr ? roleForKind (category->plays) : Role::perc;
        // The printed file when there is one, else the sound as the workbench plays it now.
        auto file = service->soundFile (*built);
        LaneSoundResult result;
        if (file.existsAsFile())
            result = dusker.addSoundAsLane (file, role, placement.lane);
        else if (const auto audio = service->soundSample (built->id))
            result = dusker.saveSoundFile (*audio, role, placement.lane, built->name, &file);
        else
            result.caption = "COULD NOT LOAD SOUND / NOTHING CHANGED";
        showCaption (result.caption);
        placed = result.ok;
        if (placed)
        {
            patternChanged();
            selectLane (lane >= 0 && lane < (int) dusker.pattern.lanes.size() ? lane : (int) dusker.pattern.lanes.size() - 1);
            dusker.storeCurrentTake();
        }
    }
    else
    {
        // The sound copied when the drag began; a drop without a start of its own reads the list.
        std::optional<SoundChoice> choice;
        if (internalDrag.sound == sound)
            choice = internalDrag.held;
        if (! choice && juce::isPositiveAndBelow (sound, (int) library.soundChoices().size()))
            choice = library.soundChoices()[(size_t) sound];
        if (! choice)
            return false;
        const SampleRef ref { choice->packId, choice->sampleId, {}, false };
        placed = placeSound (ref, (Role) juce::jlimit (0, roleCount - 1, choice->kind), choice->name, placement);
    }
    internalDrag.libraryUsed = internalDrag.libraryUsed || placed;
    return placed;
}
} // namespace dusker
