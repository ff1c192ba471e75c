// Files dragged in from the desktop: the drop targets over the page, the background probe of
// the dragged file, and placing the dropped sound where its target says.
#include "ui/editor/DuskerEditor.h"
#include "core/RoleTables.h"
#include "core/SoundKind.h"
#include "ui/sequencer/AddLanePicker.h"

namespace dusker
{
namespace
{
juce::File firstAudioFile (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (juce::File::isAbsolutePath (f) && isAudioFileName (juce::File (f)))
            return juce::File (f);
    return {};
}
} // namespace

void DuskerEditor::wireDrops()
{
    addChildComponent (drops);
    auto& panel = sequencerPanel;
    panel.onFileDragMove = [this] (const juce::StringArray& files, juce::Point<int> at)
    { externalFileDrag (files, getLocalPoint (&sequencerPanel, at)); };
    panel.onFileDragHover = [this] (const juce::StringArray& files, bool entering)
    {
        if (! entering)
            externalFileDrag (files, std::nullopt);
    };
    panel.onFilesDropped = [this] (const juce::StringArray& files, juce::Point<int> at)
    { return dropSoundFiles (files, getLocalPoint (&sequencerPanel, at)); };
}

bool DuskerEditor::isInterestedInFileDrag (const juce::StringArray& files) { return firstAudioFile (files) != juce::File(); }

void DuskerEditor::fileDragEnter (const juce::StringArray& files, int x, int y) { externalFileDrag (files, juce::Point<int> (x, y)); }

void DuskerEditor::fileDragMove (const juce::StringArray& files, int x, int y) { externalFileDrag (files, juce::Point<int> (x, y)); }

void DuskerEditor::fileDragExit (const juce::StringArray& files) { externalFileDrag (files, std::nullopt); }

void DuskerEditor::filesDropped (const juce::StringArray& files, int x, int y) { dropSoundFiles (files, { x, y }); }

void DuskerEditor::externalFileDrag (const juce::StringArray& files, std::optional<juce::Point<int>> position)
{
    const auto file = firstAudioFile (files);
    if (! position || file == juce::File())
    {
        fileDrag = {};
        drops.dismiss();
        return;
    }
    if (! fileDrag.held || file != fileDrag.file)
    {
        fileDrag = {};
        fileDrag.file = file;
        probe.request (file);
    }
    fileDrag.held = true;
    fileDrag.pointer = *position;
    updateDropTargets();
}

void DuskerEditor::tickDrops()
{
    if (! fileDrag.held)
        return;
    if (auto ready = probe.takeReady(); ready && ready->file == fileDrag.file)
    {
        fileDrag.answer = ready->identity;
        fileDrag.message = ready->message;
        updateDropTargets();
    }
}

void DuskerEditor::updateDropTargets()
{
    if (! fileDrag.held)
        return;
    auto& panel = sequencerPanel;
    SoundDropTargets::Scene scene;
    scene.pattern = &dusker.pattern;
    scene.bounds = getLocalBounds();
    scene.topBand = std::max (44, panel.getY());
    scene.laneList = getLocalArea (&panel, panel.laneListBounds());
    scene.addLaneKey = getLocalArea (&panel, panel.addLaneBounds());
    for (int i = 0; i < panel.rowCount(); ++i)
    {
        scene.rowBounds.push_back (getLocalArea (&panel, panel.laneRowBounds (i)));
        scene.stepsBounds.push_back (getLocalArea (&panel, panel.laneStepsBounds (i)));
    }
    const auto& answer = fileDrag.answer;
    if (answer && fileDrag.message.isEmpty() && answer->conf >= 0.6f && answer->kind != SoundKind::unknown && ! answer->loop)
        scene.role = roleForKind (answer->kind);
    scene.selectedLane = panel.getCurrentLane();
    drops.layout (scene);

    auto& card = drops.card;
    card.pointer = fileDrag.pointer;
    card.fileName = fileDrag.file.getFileName();
    card.analysing = ! answer.has_value() && fileDrag.message.isEmpty() && probe.isAwaiting();
    card.problem = fileDrag.message.isNotEmpty();
    card.kindText = card.problem ? fileDrag.message
                                 : (answer && answer->kind != SoundKind::unknown ? soundKindLabel (answer->kind) : juce::String ("Sample"));
    card.defaultAction = (int) dusker.pattern.lanes.size() >= patternlimit::maxLanes ? "Rack full / replace or layer a sound"
                                                                                      : "Add as a new lane";
    drops.setShowing (true);
    drops.toFront (false);
}

bool DuskerEditor::dropSoundFiles (const juce::StringArray& files, juce::Point<int> position)
{
    const auto file = firstAudioFile (files);
    if (file == juce::File())
        return false;
    if (! fileDrag.held || fileDrag.file != file)
        externalFileDrag (files, position);
    fileDrag.pointer = position;
    updateDropTargets();
    SoundPlacement placement;
    if (const auto* target = drops.targetAt (position))
        placement = target->placement;
    const auto& answer = fileDrag.answer;
    const bool known = answer && fileDrag.message.isEmpty() && answer->conf >= 0.6f && answer->kind != SoundKind::unknown && ! answer->loop;
    const auto role = known ? roleForKind (answer->kind) : Role::perc;
    fileDrag = {};
    drops.dismiss();
    placeSound ({ {}, {}, file.getFullPathName(), true }, role, file.getFileNameWithoutExtension().toUpperCase(), placement);
    return true;
}

bool DuskerEditor::placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement)
{
    const auto out = dusker::placeSound (dusker, ref, role, name, placement);
    sequencerPage.apply (out);
    if (! out.committed)
        return false;
    loadedTakeFile.clear();
    sequencerPanel.setSelectedLane (placement.lane);
    refreshBand();
    repaint (regions.content);
    return true;
}

void DuskerEditor::showAddLaneMenu (juce::Rectangle<int> anchor)
{
    if ((int) dusker.pattern.lanes.size() >= patternlimit::maxLanes)
    {
        showCaption ("12 lanes maximum. Replace a sound or remove a lane first.");
        return;
    }
    std::vector<InkMenu::Item> items;
    for (auto role : lanepicker::kinds())
        items.emplace_back (roleLabel (role),
                            [this, role]
                            {
                                if (sequencerPanel.onAddLane)
                                    sequencerPanel.onAddLane (role);
                            },
                            true, false, false, juce::Colour (roleColour (role)));
    menu.showBeside (std::move (items), anchor, 170, "ADD AN EMPTY LANE");
}
} // namespace dusker
