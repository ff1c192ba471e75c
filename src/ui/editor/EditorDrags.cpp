// Drags inside the window: what the editor holds while a sound or chop is dragged, and where a
// library sound, a built sound of the workbench or a take of a kept pack lands on the lanes.
#include "ui/editor/DuskerEditor.h"
#include "core/RoleTables.h"
#include "ui/sequencer/DragDescriptions.h"
#include <limits>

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

struct SoundFile
{
    juce::File file;
    Role role = Role::perc;
    juce::String name;
};

// The workbench's built sound and the role its column plays; no role for a sound it lacks.
std::optional<Role> builtSoundRole (DuskerProcessor& p, const juce::String& id)
{
    auto* service = p.kitBuilderIfMade();
    const auto* built = service != nullptr ? service->getProject().findSound (id) : nullptr;
    if (built == nullptr)
        return std::nullopt;
    const auto* category = service->getProject().findCategory (built->category);
    return category != nullptr ? roleForKind (category->plays) : Role::perc;
}

// The built sound as a file the lanes load: the printed file when there is one, else the
// sound as the workbench plays it now, written out.
std::optional<SoundFile> builtSoundFile (DuskerProcessor& p, const juce::String& id)
{
    const auto role = builtSoundRole (p, id);
    if (! role)
        return std::nullopt;
    auto* service = p.kitBuilderIfMade();
    const auto* built = service->getProject().findSound (id);
    SoundFile out { service->soundFile (*built), *role, built->name };
    if (! out.file.existsAsFile())
    {
        const auto audio = service->soundSample (built->id);
        out.file = audio ? p.saveChop (*audio, out.role, built->name) : juce::File();
    }
    return out;
}

Role roleOfKind (int kind) { return (Role) juce::jlimit (0, roleCount - 1, kind); }
} // namespace

void DuskerEditor::wireInternalDrags()
{
    patternPart.sequencerPanelComponent().onPlaceSound = [this] (int sound, int lane) { placeSoundChoice (sound, lane); };
    patternPart.sequencerPanelComponent().onDropTakePack = [this] (const juce::String& pack, int take) {
        if (patternPart.takeRowOps().keepPackTake (pack, take, -1))
            patternPart.refreshBand();
    };
    workbenchPart.kitBuilderPage().onDragSoundOut = [this] (const juce::String& id, const juce::Image& picture, juce::Point<int> offset,
                                     juce::Rectangle<int>) { startBuiltSoundDrag (id, picture, offset); };
}

// The built sound starts from the library page's drag source under the workbench's number, so
// the lanes take it the way they take a library sound.
void DuskerEditor::startBuiltSoundDrag (const juce::String& soundId, const juce::Image& picture, juce::Point<int> offset)
{
    const auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr || service->getProject().findSound (soundId) == nullptr)
        return;
    internalDrag.builtSoundId = soundId;
    patternPart.sequencerPanelComponent().setCardDrops (libraryPart.soundBrowserShare().dragInstance(), libraryPart.soundBrowserShare().soundChoiceCount(), 0);
    startDragging (soundDragDescription (dragtext::workbenchSound, libraryPart.soundBrowserShare().dragInstance()), &libraryPart.soundBrowserPage(),
                   juce::ScaledImage (picture, 2.0), false, &offset);
}

void DuskerEditor::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* source = details.sourceComponent.get();
    if (source == &soundPart.breakFlow().strip())
    {
        const int chops = (int) soundPart.breakFlow().strip().chopRows().size();
        if (const auto chop = parseChopDrag (details.description, soundPart.breakFlow().dragInstance(), chops))
        {
            internalDrag.chop = *chop;
            patternPart.sequencerPanelComponent().setCardDrops (soundPart.breakFlow().dragInstance(), 0, chops);
            internalDrag.source = source;
            internalDrag.role = roleOfKind (soundPart.breakFlow().strip().chop (*chop)->kind);
            layoutDragTargets();
        }
        return;
    }
    if (source != &libraryPart.soundBrowserPage())
        return;
    const auto sound = parseSoundDrag (details.description, libraryPart.soundBrowserShare().dragInstance(), libraryPart.soundBrowserShare().soundChoiceCount());
    if (! sound)
    {
        // A sound of this window's list that the list no longer holds: nothing of it stays held
        // to be placed, and no targets offer it.
        if (parseSoundDrag (details.description, libraryPart.soundBrowserShare().dragInstance(), std::numeric_limits<int>::max()))
        {
            internalDrag.sound = -1;
            internalDrag.held.reset();
            if (internalDrag.chop < 0) // a chop's drag under way keeps its targets
            {
                internalDrag.role.reset();
                internalDrag.source = nullptr;
                drops.dismiss();
            }
        }
        return;
    }
    patternPart.sequencerPanelComponent().setCardDrops (libraryPart.soundBrowserShare().dragInstance(), libraryPart.soundBrowserShare().soundChoiceCount(), 0);
    internalDrag.sound = *sound;
    libraryPart.soundBrowserShare().stepAsideForDrag (*sound == dragtext::workbenchSound);
    internalDrag.library = true;
    internalDrag.libraryUsed = false;
    const auto& choices = library.soundChoices();
    if (*sound < (int) choices.size())
        internalDrag.held = choices[(size_t) *sound];
    else if (*sound != dragtext::workbenchSound)
        internalDrag.held.reset();
    internalDrag.role.reset();
    if (*sound == dragtext::workbenchSound)
        internalDrag.role = builtSoundRole (dusker, internalDrag.builtSoundId);
    else if (internalDrag.held)
        internalDrag.role = roleOfKind (internalDrag.held->kind);
    internalDrag.source = source;
    layoutDragTargets();
}

void DuskerEditor::layoutDragTargets()
{
    auto* source = internalDrag.source;
    if (source == nullptr || source->getParentComponent() == nullptr)
        return;
    // A library sound has targets only while the browser it came from is the side panel.
    if (source == &libraryPart.soundBrowserPage() && panelMode != editor::Panel::soundBrowser)
    {
        drops.dismiss();
        return;
    }
    // The source keeps its own place on top: the targets start below what it shows.
    const auto shown = getLocalArea (source->getParentComponent(), source->getBounds());
    internalDrag.targetsTop = source == &libraryPart.soundBrowserPage() ? shown.getY() + libraryPart.soundBrowserPage().visibleHeight() + 2
                                                             : shown.getBottom();
    auto scene = laneDropScene (internalDrag.targetsTop);
    scene.role = internalDrag.role;
    drops.layout (scene);
    const bool chop = internalDrag.chop >= 0;
    drops.followInternalDrag (chop ? soundPart.breakFlow().dragInstance() : libraryPart.soundBrowserShare().dragInstance(),
                              chop ? 0 : libraryPart.soundBrowserShare().soundChoiceCount(), chop ? (int) soundPart.breakFlow().strip().chopRows().size() : 0);
    if (source->getParentComponent() == this)
        drops.toBehind (source);
    else
        drops.toFront (false);
    // The workbench's page lies over the lanes and the browser: its targets go over it.
    if (workbenchPart.isInWorkbench() && workbenchPart.kitBuilderPage().isVisible())
        drops.toBehind (&workbenchPart.workbenchDesk().band);
}

void DuskerEditor::followDragTargets()
{
    const auto* source = internalDrag.source;
    if (source == nullptr || ! drops.isFollowingInternalDrag())
        return;
    const int top = source == &libraryPart.soundBrowserPage() ? libraryPart.soundBrowserPage().getY() + libraryPart.soundBrowserPage().visibleHeight() + 2
                                                   : -1;
    if (top >= 0 && top != internalDrag.targetsTop)
        layoutDragTargets();
}

void DuskerEditor::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    internalDrag.chop = -1;
    internalDrag.sound = -1;
    internalDrag.library = false;
    internalDrag.held.reset();
    internalDrag.source = nullptr;
    internalDrag.role.reset();
    libraryPart.soundBrowserShare().stepAsideForDrag (false);
    drops.dismiss();
}

bool DuskerEditor::placeSoundChoice (int sound, int lane)
{
    return placeSoundChoice (sound, placementOnLane (dusker.getPattern(), lane));
}

bool DuskerEditor::placeSoundChoice (int sound, SoundPlacement placement)
{
    bool placed = false;
    if (sound == dragtext::workbenchSound)
    {
        const auto built = builtSoundFile (dusker, internalDrag.builtSoundId);
        if (! built)
            return false;
        if (! built->file.existsAsFile())
        {
            chromePart.showCaption ("COULD NOT LOAD SOUND / NOTHING CHANGED");
            return false;
        }
        placed = placeSound ({ {}, {}, built->file.getFullPathName(), true }, built->role, built->name.toUpperCase(), placement);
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
        placed = placeSound (ref, roleOfKind (choice->kind), choice->name, placement);
        if (placed)
        {
            library.notePlacedSound (choice->packId, choice->sampleId);
            library.refreshLibrary();
        }
    }
    internalDrag.libraryUsed = internalDrag.libraryUsed || placed;
    // The sound went where it was dropped: a row picked later in the browser auditions.
    if (placed && internalDrag.library)
        library.endLayerPick();
    // Counted at once, so a kit step right after it is known to be the newer one.
    if (placed && workbenchPart.isInWorkbench())
        workbenchPart.countLoopCredits();
    return placed;
}

// A chop of the strip where its target says; the strip keeps the file it was written to.
bool DuskerEditor::placeChop (int chop, SoundPlacement placement)
{
    auto& strip = soundPart.breakFlow().strip();
    const auto* row = strip.chop (chop);
    if (row == nullptr || row->sound == nullptr)
        return false;
    const auto role = roleOfKind (row->kind);
    const auto name = row->name.toUpperCase();
    auto file = strip.chopFile (chop);
    if (! file.existsAsFile())
    {
        file = dusker.saveChop (*row->sound, role, soundPart.breakFlow().breakName());
        if (! file.existsAsFile())
        {
            chromePart.showCaption ("COULD NOT WRITE THAT SOUND");
            return false;
        }
        strip.setChopFile (chop, file.getFullPathName());
    }
    return placeSound ({ {}, {}, file.getFullPathName(), true }, role, name.isNotEmpty() ? name : file.getFileNameWithoutExtension().toUpperCase(),
                       placement);
}
} // namespace dusker
