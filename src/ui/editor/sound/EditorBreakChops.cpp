// What the chops of a break become: one chop on a lane, the column picks as new lanes that
// play the break's hits or in place of the matching lanes' sounds, or a kit of their own in
// the library.
#include "ui/editor/sound/EditorBreak.h"

#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "export/WavWriter.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace
{
Role roleOf (int kind)
{
    return (Role) juce::jlimit (0, roleCount - 1, kind);
}

// The role the lane of a saved chop is filed under: the user's kind before the analysis's.
Role laneRoleOf (const UserSample& s)
{
    if (s.kindOverride != SoundKind::unknown)
        return roleForKind (s.kindOverride);
    if (s.override >= 0 && s.override < roleCount)
        return roleOf (s.override);
    if (s.kind != SoundKind::unknown)
        return roleForKind (s.kind);
    return s.role;
}
} // namespace

void EditorBreak::useChopOnLane (int chop, int lane)
{
    const auto* row = chopStrip.chop (chop);
    if (row == nullptr || row->sound == nullptr)
        return;
    const int before = (int) dusker.getPattern().lanes.size();
    const auto role = roleOf (row->kind);
    LaneSoundResult result;
    if (const auto file = chopStrip.chopFile (chop); file.existsAsFile())
        result = dusker.addSoundAsLane (file, role, lane);
    else
    {
        juce::File written;
        result = dusker.saveSoundFile (*row->sound, role, lane, breakName(), &written);
        if (result.ok)
            chopStrip.setChopFile (chop, written.getFullPathName());
    }
    editor.showCaption (result.caption);
    if (! result.ok)
        return;
    editor.notices().patternChanged();
    const int after = (int) dusker.getPattern().lanes.size();
    if (after > before)
    {
        editor.pattern().flashPad (after - 1, 0.9f);
        editor.pattern().selectLane (after - 1);
    }
    else
        editor.pattern().refreshSoundBand();
    dusker.storeCurrentTake();
}

void EditorBreak::addChopPicksAsLanes (bool replaceMatching)
{
    std::vector<ChopPick> picks;
    std::vector<int> rows;
    for (int c = 0; c < (int) chopStrip.chopColumns().size(); ++c)
    {
        const int r = chopStrip.pickedChop (c);
        const auto* row = chopStrip.chop (r);
        if (row == nullptr || row->sound == nullptr)
            continue;
        picks.push_back ({ row->sound, roleOf (row->kind), chopStrip.chopFile (r) });
        rows.push_back (r);
    }
    if (picks.empty())
        return;
    const int before = (int) dusker.getPattern().lanes.size();
    std::vector<juce::File> files;
    const auto result = dusker.addSoundsAsLanes (picks, breakName(), &files, replaceMatching);
    editor.showCaption (result.caption);
    if (! result.ok)
        return;
    for (size_t i = 0; i < rows.size() && i < files.size(); ++i)
        chopStrip.setChopFile (rows[i], files[i].getFullPathName());
    if (! replaceMatching)
        dusker.layBreakHits (before, heldReading.analysis.grooves);
    editor.notices().patternChanged();
    dusker.storeCurrentTake();
    const int after = (int) dusker.getPattern().lanes.size();
    if (replaceMatching)
    {
        for (int l = 0; l < after; ++l)
            for (const auto& p : picks)
                if (dusker.getPattern().lanes[(size_t) l].role == p.role)
                    editor.pattern().flashPad (l, 0.9f);
        editor.pattern().refreshSoundBand();
    }
    else
    {
        for (int l = before; l < after; ++l)
            editor.pattern().flashPad (l, 0.9f);
        if (before < after)
            editor.pattern().selectLane (before);
        scrollLane = after - 1;
        scrollInMs = 320;
    }
    chopStrip.showLaneConfirmation (replaceMatching);
}

// The name as the strip shows it: a kit name is no file name, so nothing in it is replaced.
juce::String EditorBreak::suggestedKitName() const
{
    return editor.takes().freeKitName (chopStrip.displayTitle());
}

void EditorBreak::nameBreakKit (juce::Rectangle<int> key)
{
    // In front without taking the keys itself: they belong to the name field.
    namer.toFront (false);
    namer.openNear (key + stripOrigin(), suggestedKitName());
}

bool EditorBreak::saveChopsAsKit (const juce::String& name)
{
    UserKit kit;
    kit.id = "user." + juce::Uuid().toString();
    // No two kit cards of the library read the same.
    kit.name = editor.takes().freeKitName (name);
    kit.source = "break";
    // The kit names its break by file name: a full path would carry the user's home folder
    // into every kit they share.
    kit.breakPath = breakFile.getFileName();
    kit.bpm = chopStrip.tempo();
    const auto folder = dusker.getLibrary().getKitsFolder().getChildFile ("Chops").getChildFile (kit.id);
    kit.folder = folder.getFullPathName();

    for (int r : chopStrip.kitChopOrder())
    {
        const auto* row = chopStrip.chop (r);
        if (row == nullptr || row->sound == nullptr)
            continue;
        UserSample s;
        s.id = juce::Uuid().toString();
        s.name = row->name;
        s.role = roleOf (row->detectedKind);
        s.override = row->kindChosen ? row->kind : -1;
        s.kind = defaultSoundKind (s.role);
        s.kindOverride = row->kindChosen ? defaultSoundKind (roleOf (row->kind)) : SoundKind::unknown;
        s.conf = 0.85f;
        s.heard = 2;
        const double rate = juce::jmax (1.0, row->sound->sampleRate);
        s.start = row->start / rate;
        s.end = row->end / rate;
        const auto file = folder.getChildFile (s.id + ".wav");
        if (! folder.createDirectory() || ! writeWav (row->sound->buffer, row->sound->sampleRate, file, 0.0, 0, nullptr))
        {
            editor.showCaption ("COULD NOT SAVE KIT AUDIO");
            return false;
        }
        s.path = file.getFullPathName();
        kit.samples.push_back (std::move (s));
    }
    if (! dusker.getLibrary().putUserKit (kit))
    {
        editor.showCaption ("COULD NOT SAVE KIT");
        return false;
    }

    std::vector<Role> roles;
    for (const auto& s : kit.samples)
        roles.push_back (laneRoleOf (s));
    dusker.addLanesForRoles (roles);
    editor.chrome().useLibraryKit (dusker.getLibrary().indexOfKit (kit.id, kit.id));
    setChopStripOpen (false);
    editor.libraryDesk().refreshLibrary();
    dusker.storeCurrentTake();
    editor.showCaption ("SAVED " + kit.name.toUpperCase() + " TO YOUR LIBRARY");
    return true;
}
} // namespace dusker
