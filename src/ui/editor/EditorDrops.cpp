// Files dragged in from the desktop: the drop targets over the page, the background probe of
// the dragged file, and placing the dropped sound where its target says.
#include "ui/editor/DuskerEditor.h"
#include "core/RoleTables.h"
#include "core/SessionWriter.h"
#include "core/SoundKind.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/AddLanePicker.h"
#include "ui/sequencer/SoundDropLabel.h"

namespace dusker
{
namespace
{
// The probe's reading names a kind sure enough to pick the lane's role.
bool knownKind (const ExternalAudioProbe::Prepared& prepared)
{
    return prepared.message.isEmpty() && isSureReading (prepared.identity);
}

// What a drop on the target does, as the card says it.
juce::String actionText (const PatternModel& pattern, const SoundPlacement& target)
{
    using Mode = SoundPlacement::Mode;
    if (target.mode == Mode::newLane)
        return (int) pattern.lanes.size() < patternlimit::maxLanes ? "Add as a new lane" : "Rack full / replace or layer a sound";
    if (target.lane < 0 || target.lane >= (int) pattern.lanes.size())
        return {};
    const auto verb = target.mode == Mode::layer ? "Layer into " : target.mode == Mode::load ? "Load " : "Replace ";
    return verb + laneNameWithNumber (pattern.lanes[(size_t) target.lane]) + " / " + placing::layerLetter (target.layer);
}

// The lane whose row shows the point (editor coordinates) in the lane list, or -1.
int laneRowAt (const juce::Component& editor, const SequencerPanel& panel, juce::Point<int> point)
{
    if (! editor.getLocalArea (&panel, panel.laneListBounds()).contains (point))
        return -1;
    for (int i = 0; i < panel.rowCount(); ++i)
        if (editor.getLocalArea (&panel, panel.laneRowBounds (i)).contains (point))
            return i;
    return -1;
}

// A drop on the sound band beside its targets goes to the layer the band shows (A for the whole
// sound): over its sound, into it beside the lane's others, or as the lane's first sound.
SoundPlacement bandPlacement (const PatternModel& pattern, int lane, int shownLayer)
{
    if (! juce::isPositiveAndBelow (lane, (int) pattern.lanes.size()))
        return {};
    const auto& l = pattern.lanes[(size_t) lane];
    const int layer = juce::jlimit (0, 2, shownLayer);
    using Mode = SoundPlacement::Mode;
    if (placing::layerInUse (l, layer))
        return { Mode::replace, lane, layer };
    if (placing::layersInUse (l) > 0)
        return { Mode::layer, lane, layer };
    return { Mode::load, lane, 0 };
}

juce::File firstAudioFile (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (juce::File::isAbsolutePath (f) && isAudioFileName (juce::File (f)))
            return juce::File (f);
    return {};
}

juce::StringArray packFiles (const juce::StringArray& files)
{
    juce::StringArray packs;
    for (const auto& f : files)
        if (juce::File::isAbsolutePath (f) && juce::File (f).hasFileExtension ("pack;zip"))
            packs.add (f);
    return packs;
}

bool holdsFolder (const juce::StringArray& files)
{
    return std::any_of (files.begin(), files.end(),
                        [] (const juce::String& f) { return juce::File::isAbsolutePath (f) && juce::File (f).isDirectory(); });
}
} // namespace

void DuskerEditor::wireDrops()
{
    addChildComponent (drops);
    auto& panel = patternPart.sequencerPanelComponent();
    panel.onFileDragMove = [this] (const juce::StringArray& files, juce::Point<int> at)
    { probeDroppedFiles (files, getLocalPoint (&patternPart.sequencerPanelComponent(), at)); };
    panel.onFileDragHover = [this] (const juce::StringArray& files, bool entering)
    {
        if (! entering)
            externalFileDrag (files);
    };
    panel.onFilesDropped = [this] (const juce::StringArray& files, juce::Point<int> at)
    { return dropSoundFiles (files, getLocalPoint (&patternPart.sequencerPanelComponent(), at)); };
    drops.onSoundDrop = [this] (int sound, SoundPlacement placement) { placeSoundChoice (sound, placement); };
    drops.onChopDrop = [this] (int chop, SoundPlacement placement) { placeChop (chop, placement); };
    // What a target does is an instruction, not hover help: it shows with hover help off too.
    drops.onHint = [this] (const juce::String& text) { chromePart.captionChipComponent().setText (text); };
}

bool DuskerEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return firstAudioFile (files) != juce::File() || ! packFiles (files).isEmpty() || holdsFolder (files);
}

void DuskerEditor::fileDragEnter (const juce::StringArray& files, int x, int y) { probeDroppedFiles (files, { x, y }); }

void DuskerEditor::fileDragMove (const juce::StringArray& files, int x, int y) { probeDroppedFiles (files, { x, y }); }

void DuskerEditor::fileDragExit (const juce::StringArray& files) { externalFileDrag (files); }

void DuskerEditor::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (workbenchPart.isInWorkbench() && workbenchPart.workbenchDesk().band.isVisible() && workbenchPart.workbenchDesk().band.getBounds().contains (x, y))
    {
        workbenchPart.dropFilesOnSound (files);
        return;
    }
    if (takesPart.importTakePacks (files) || soundPart.breakFlow().takeWindowDrop (files, { x, y }))
        return;
    // Kits made for the program (a zip that is no take pack is read as a kit export, and answered
    // when it is none) and folders of sounds go to the library wherever they land.
    if (const auto packs = packFiles (files); ! packs.isEmpty())
    {
        endExternalDrag();
        library.imports().importPacks (packs);
        return;
    }
    if (dropSoundFiles (files, { x, y }))
        return;
    endExternalDrag();
    if (holdsFolder (files))
        library.imports().importFolders (files);
}

void DuskerEditor::probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position)
{
    const auto file = firstAudioFile (files);
    if (file == juce::File())
    {
        externalFileDrag (files);
        return;
    }
    // A new drag starts clean before the strip follows it; the strip closing behind the pointer
    // ends its own share of the drag, not the drag with what the probe prepared.
    if (fileDrag.dropped || file != fileDrag.file)
    {
        endExternalDrag();
        fileDrag.file = file;
    }
    auto going = std::move (fileDrag);
    soundPart.breakFlow().followFileDrag (position);
    fileDrag = std::move (going);
    if (fileDrag.dropped || file != fileDrag.file)
    {
        endExternalDrag();
        fileDrag.file = file;
    }
    fileDrag.held = true;
    fileDrag.leftAtMs = -1.0;
    fileDrag.pointer = position;
    if (! fileDrag.prepared)
    {
        if (auto ready = probe.takeReady(); ready && ready->file == file)
            fileDrag.prepared = std::move (ready);
        else
            probe.request (file);
    }
    updateDropTargets();
}

void DuskerEditor::externalFileDrag (const juce::StringArray&)
{
    // Leaving one child for another comes back at once and keeps the probe's work; a drop
    // waiting for the probe outlives the drag.
    if (fileDrag.held)
    {
        fileDrag.held = false;
        fileDrag.leftAtMs = hiResMs();
        drops.dismiss();
    }
}

void DuskerEditor::endExternalDrag()
{
    fileDrag = {};
    probe.clear();
    drops.dismiss();
    soundPart.breakFlow().endFileDrag();
}

void DuskerEditor::landDroppedSample()
{
    if (! fileDrag.held && ! fileDrag.dropped)
    {
        if (fileDrag.leftAtMs >= 0.0 && hiResMs() - fileDrag.leftAtMs >= 80.0)
            endExternalDrag();
        return;
    }
    if (auto ready = probe.takeReady())
    {
        if (ready->file == fileDrag.file)
            fileDrag.prepared = std::move (ready);
        updateDropTargets();
    }
    if (! fileDrag.dropped || ! fileDrag.prepared)
        return;

    const auto prepared = std::move (*fileDrag.prepared);
    auto target = fileDrag.target;
    const bool patternChangedSinceDrop = ! patternTree().isEquivalentTo (fileDrag.patternAtDrop);
    endExternalDrag();
    if (patternChangedSinceDrop)
        return chromePart.showCaption ("PATTERN CHANGED / DROP THE SAMPLE AGAIN");
    if (prepared.message.isNotEmpty())
        return chromePart.showCaption (prepared.message);
    if (prepared.sample == nullptr)
        return chromePart.showCaption ("CAN'T READ THIS AUDIO FILE");
    auto file = prepared.file;
    if (dusker.getCopyImportedSamples())
    {
        // The lane keeps its own copy, so the user may move or delete the dropped file.
        file = keepInSamplesFolder (file);
        if (file == juce::File())
            return chromePart.showCaption ("COULD NOT COPY SAMPLE / NOTHING CHANGED");
    }
    if (! dusker.cacheExternalSample (file, prepared.sample))
        return chromePart.showCaption ("COULD NOT LOAD SOUND / NOTHING CHANGED");
    const auto role = knownKind (prepared) ? roleForKind (prepared.identity.kind) : Role::perc;
    placeSound ({ {}, {}, file.getFullPathName(), true }, role, file.getFileNameWithoutExtension().toUpperCase(), target);
}

juce::ValueTree DuskerEditor::patternTree() const
{
    SessionState session;
    session.pattern = dusker.getPattern();
    return writeSession (session);
}

SoundDropTargets::Scene DuskerEditor::laneDropScene (int topBand)
{
    auto& panel = patternPart.sequencerPanelComponent();
    SoundDropTargets::Scene scene;
    scene.pattern = &dusker.getPattern();
    scene.bounds = getLocalBounds();
    scene.topBand = std::max (44, topBand);
    scene.laneList = getLocalArea (&panel, panel.laneListBounds());
    scene.addLaneKey = getLocalArea (&panel, panel.addLaneBounds());
    for (int i = 0; i < panel.rowCount(); ++i)
    {
        scene.rowBounds.push_back (getLocalArea (&panel, panel.laneRowBounds (i)));
        scene.stepsBounds.push_back (getLocalArea (&panel, panel.laneStepsBounds (i)));
    }
    // The band's targets are for the editor's selected lane, the one the band shows.
    scene.selectedLane = patternPart.selectedLaneNow();
    if (soundPart.soundBandView().isVisible() && juce::isPositiveAndBelow (patternPart.selectedLaneNow(), (int) dusker.getPattern().lanes.size()))
    {
        SoundDropTargets::BandSpots spots;
        for (int k = 0; k < 3; ++k)
        {
            spots.acceptsLayerDrop[(size_t) k] = soundPart.soundBandView().acceptsLayerDrop (k);
            spots.blendCorner[(size_t) k] = SoundBand::blendCorner (k);
            spots.rowOffset[(size_t) k] = soundPart.soundBandView().rowOffset (k);
        }
        spots.layerRowCount = soundPart.soundBandView().layerRowCount();
        scene.band = spots;
    }
    return scene;
}

void DuskerEditor::updateDropTargets()
{
    if (! fileDrag.held && ! fileDrag.dropped)
        return;
    auto scene = laneDropScene (patternPart.sequencerPanelComponent().getY());
    const auto& prepared = fileDrag.prepared;
    if (prepared && knownKind (*prepared))
        scene.role = roleForKind (prepared->identity.kind);
    drops.layout (scene);

    auto& card = drops.card;
    card.pointer = fileDrag.pointer;
    card.fileName = fileDrag.file.getFileName();
    card.loading = fileDrag.dropped;
    card.problem = prepared && prepared->message.isNotEmpty();
    card.analysing = ! prepared;
    card.kindText = card.problem ? prepared->message
                                 : dropKindLabel (prepared ? std::optional<analysis::KindDecision> (prepared->identity) : std::nullopt,
                                                  fileDrag.file);
    card.defaultAction = actionText (dusker.getPattern(), fileDrag.dropped ? fileDrag.target : SoundPlacement {});
    drops.setShowing (fileDrag.held);
    drops.toFront (false);
}

bool DuskerEditor::dropSoundFiles (const juce::StringArray& files, juce::Point<int> position)
{
    if (firstAudioFile (files) == juce::File())
        return false;
    probeDroppedFiles (files, position);
    // A target that refuses the drop says why in its own words.
    if (const auto& add = drops.addLaneArea; ! add.enabled && add.bounds.contains (position))
    {
        const auto reason = add.label.toUpperCase();
        endExternalDrag();
        chromePart.showCaption (reason);
        return true;
    }
    SoundPlacement placement;
    if (const auto* target = drops.targetAt (position))
        placement = target->placement;
    else if (const int lane = laneRowAt (*this, patternPart.sequencerPanelComponent(), position); lane >= 0 && lane < (int) dusker.getPattern().lanes.size())
        placement = { placing::layersInUse (dusker.getPattern().lanes[(size_t) lane]) > 0 ? SoundPlacement::Mode::replace
                                                                                     : SoundPlacement::Mode::load,
                      lane, 0 };
    else if (soundPart.soundBandView().isVisible() && soundPart.soundBandView().getBounds().contains (position))
        placement = bandPlacement (dusker.getPattern(), patternPart.selectedLaneNow(), soundPart.soundBandView().shownLayer());
    if (placement.mode == SoundPlacement::Mode::newLane && (int) dusker.getPattern().lanes.size() >= patternlimit::maxLanes)
    {
        endExternalDrag();
        chromePart.showCaption ("RACK FULL / REPLACE OR LAYER A SOUND");
        return true;
    }
    // Until the probe answers, the drop waits with its target and the pattern it was made on.
    fileDrag.target = placement;
    fileDrag.dropped = true;
    fileDrag.held = false;
    fileDrag.patternAtDrop = patternTree();
    updateDropTargets();
    landDroppedSample();
    return true;
}

bool DuskerEditor::placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement)
{
    // A sound of the kit on the workbench reaches the lanes through the library.
    if (const auto* builder = dusker.kitBuilderIfMade();
        builder != nullptr && ! ref.isExternal && ref.packId.isNotEmpty() && ref.packId == builder->getProject().id)
        workbenchPart.ensureBuiltKitPublished (ref.sampleId);
    const auto out = dusker::placeSound (dusker, ref, role, name, placement);
    // The placement committed: the window follows it as it follows every edit (the mixer too),
    // before the page shows what the placement asks of it.
    if (out.committed)
        refreshAfterCommit (true);
    patternPart.sequencerPageOps().apply (out);
    if (! out.committed)
        return false;
    patternPart.refreshBand();
    // The band shows where the sound went, lit for a moment; the lane takes the focus.
    soundPart.soundBandView().selectLayer (placement.layer);
    soundPart.soundBandView().flashLayer (placement.layer);
    patternPart.selectLane (placement.lane);
    repaint (regions.content);
    return true;
}

void DuskerEditor::showAddLaneMenu (juce::Rectangle<int> anchor)
{
    if ((int) dusker.getPattern().lanes.size() >= patternlimit::maxLanes)
    {
        chromePart.showCaption ("12 lanes maximum. Replace a sound or remove a lane first.");
        return;
    }
    std::vector<InkMenu::Item> items;
    for (auto role : lanepicker::kinds())
        items.emplace_back (roleLabel (role),
                            [this, role]
                            {
                                if (patternPart.sequencerPanelComponent().onAddLane)
                                    patternPart.sequencerPanelComponent().onAddLane (role);
                            },
                            true, false, false, juce::Colour (roleColour (role)));
    menu.showBeside (std::move (items), anchor, 170, "ADD AN EMPTY LANE");
}
} // namespace dusker
