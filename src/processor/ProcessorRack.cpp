// The user's own sounds in the rack: a file dropped on a lane (replacing or stacking), on the
// rack (a new lane), and chops from a break as new lanes or as the sounds of existing ones.
#include "processor/DuskerProcessor.h"
#include "analysis/KindDecision.h"
#include "core/AudioFileOpening.h"
#include "core/DataFolders.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
// Turns audio files and chops into lane sounds. placeSoundFile does the shared work of loading,
// copying and pointing a lane at the file; importSoundToLane, addSoundAsLane and addSoundsAsLanes
// wrap it with rack checks, undo and audition. The pattern and the undo history are the shared
// state: undoLabel is set before patternChanged, and a group opened by openUndoGroup is ended by
// setting merge to false. After a success the file's folder is handed to the library as well, so
// its other sounds can be found there.
constexpr double longestSoundSeconds = 20.0;

LaneSoundResult failed (const juce::String& caption) { return { false, caption, {} }; }

// The first name in the folder not yet taken: "name.ext", then "name2.ext", "name3.ext", ...
juce::File freeNameIn (const juce::File& folder, const juce::File& source)
{
    const auto stem = source.getFileNameWithoutExtension(), extension = source.getFileExtension();
    auto target = folder.getChildFile (source.getFileName());
    for (int n = 2; target.exists(); ++n)
        target = folder.getChildFile (stem + juce::String (n) + extension);
    return target;
}

// Words a hint when the sound does not seem to fit the lane's role; an empty text means nothing
// worth saying. It never blocks the placement.
juce::String noteFor (const juce::File& file, const SampleData& sound, Role role)
{
    const auto measures = analysis::measureSound (sound.buffer, sound.sampleRate);
    const auto reading = analysis::kindFromMeasures (measures);
    const auto decision = analysis::decideKind (analysis::kindFromFileName (file), reading, std::nullopt, std::nullopt);
    if (decision.loop)
        return "SOUNDS LIKE A LOOP";
    // Silent when the measured family is vague, below 0.75 in confidence, or already fits the
    // role.
    if (reading.family == analysis::drumfamily::other || reading.familyConf < 0.75f
        || analysis::isOfFamily (defaultSoundKind (role), reading.family))
        return {};
    // The exact kind is named only if it is confident and agrees with the measured family. A
    // family confidence of 0.8 with a decision of 0.5 names just the family.
    if (decision.conf >= 0.6f && decision.kind != SoundKind::unknown && analysis::isOfFamily (decision.kind, reading.family))
        return "SOUNDS LIKE A " + soundKindLabel (decision.kind);
    return "SOUNDS LIKE " + analysis::kindFamilyText (reading.family);
}

void switchHandOn (Lane& lane)
{
    lane.hand.on = true;
    lane.hand.d = 1;
    lane.handTouched = true;
}
} // namespace

juce::File samplesFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Samples");
}

bool isAudioFileName (const juce::File& file)
{
    // Judges by the extension alone; the file is not opened.
    return file.hasFileExtension ("wav;wave;aif;aiff;flac;mp3;m4a;caf;ogg");
}

// Returns the file to use, or an empty File if the folder or the copy could not be made. A file
// directly in the folder is returned as it is, while one in a subfolder is copied up.
juce::File keepInSamplesFolder (const juce::File& file)
{
    const auto folder = samplesFolder();
    if (folder == juce::File() || ! makeFolder (folder).wasOk())
        return {};
    if (file.getParentDirectory() == folder)
        return file;
    const auto target = folder.getNonexistentChildFile (file.getFileNameWithoutExtension(), file.getFileExtension(), false);
    return copyFileReplacing (file, target) ? target : juce::File();
}

// Writes to the lane only after loading and copying have succeeded, so a failure leaves it
// untouched. It does not touch the pattern or undo itself, which lets callers pass a lane that is
// not in the rack yet.
LaneSoundResult DuskerProcessor::placeSoundFile (Lane& lane, const juce::File& file)
{
    const auto sound = soundBank.loadFile (file);
    // The header's length tells a file that is over the limit from one that cannot be read.
    if (sound == nullptr)
        return failed (headerSeconds (file) > longestSoundSeconds ? juce::String::fromUTF8 ("TOO LONG — THAT'S A LOOP, TRY THE LIFT")
                                                                   : "CAN'T READ " + file.getFileName().toUpperCase());
    auto used = file;
    if (copyImportedSamples)
    {
        const auto folder = samplesFolder();
        // Without a usable samples folder the lane simply refers to the original file. A file
        // already there is not copied onto a second name.
        if (folder != juce::File() && makeFolder (folder).wasOk() && folder.getChildFile (file.getFileName()) != file)
        {
            const auto target = freeNameIn (folder, file);
            if (! copyFileReplacing (file, target))
                return failed ("COULD NOT COPY SAMPLE");
            if (target.existsAsFile())
                used = target;
        }
    }
    const auto note = lane.role == Role::ambiance ? juce::String() : noteFor (file, *sound, lane.role);
    // An external reference: the pack and sample ids stay empty and the path identifies the sound.
    // It names the copy if one was made.
    lane.sample = { {}, {}, used.getFullPathName(), true };
    lane.ns = false;
    lane.name = used.getFileNameWithoutExtension().toUpperCase();
    return { true, lane.name, note };
}

void DuskerProcessor::adoptDroppedFolder (const juce::File& file)
{
    library.importKitFile (file.getParentDirectory().getFullPathName(), true);
    queueIdentityJobs();
}

LaneSoundResult DuskerProcessor::importSoundToLane (int index, const juce::File& file)
{
    if (index < 0 || (size_t) index >= pattern.lanes.size())
        return failed ({});
    auto& lane = pattern.lanes[(size_t) index];
    auto r = placeSoundFile (lane, file);
    if (! r.ok)
        return r;
    undoLabel = "IMPORT " + r.caption;
    const bool ambiance = lane.role == Role::ambiance;
    // The length is passed in steps, 16 to a bar: 2 bars give 32, and the clamp keeps it between
    // 16 and 64.
    if (ambiance)
        lane.ensureBedHit (juce::jlimit (1, 4, (int) pattern.bars) * 16); // a bed with no hit stays silent
    adoptDroppedFolder (file);
    patternChanged();
    if (! ambiance)
        requestAudition (index, false);
    return r;
}

// A valid index stacks the sound on that lane or replaces its sound; any other index, such as -1,
// adds a new lane.
LaneSoundResult DuskerProcessor::addSoundAsLane (const juce::File& file, Role role, int index)
{
    if (! file.existsAsFile())
        return failed ("COULD NOT FIND THAT SOUND");
    if (index >= 0 && (size_t) index < pattern.lanes.size())
    {
        auto& lane = pattern.lanes[(size_t) index];
        const int active = (lane.ns ? 0 : 1) + (lane.layerOn[0] ? 1 : 0) + (lane.layerOn[1] ? 1 : 0);
        openUndoGroup();
        // Stacking needs a free layer and a user file as the lane's own sample. A lane with all
        // three layers on, with none, or with a library sound goes to importSoundToLane instead.
        if ((active == 1 || active == 2) && lane.sample.isExternal && lane.sample.externalPath.isNotEmpty())
        {
            const auto laneName = lane.name.toUpperCase();
            undoLabel = "STACK " + roleLabel (role) + " ON " + laneName;
            // With only the lane's own sound on, active is 1 and slot 0 is layer B; with B on as
            // well, active is 2 and slot 1 is layer C.
            const size_t slot = active == 1 ? 0 : 1;
            lane.layerOn[slot] = true;
            lane.layerRefs[slot] = { {}, "ext:" + file.getFullPathName(), file.getFullPathName(), true };
            lane.layerNames[slot] = file.getFileNameWithoutExtension().toUpperCase();
            lane.shapes[slot + 1] = lane.layerShape (0);
            // Every layer that is on and not muted goes to full level and the others to zero, so
            // earlier mix settings are replaced.
            lane.layerMix = { ! lane.ns && ! lane.layerMute[0] ? 1.0f : 0.0f,
                              lane.layerOn[0] && ! lane.layerMute[1] ? 1.0f : 0.0f,
                              lane.layerOn[1] && ! lane.layerMute[2] ? 1.0f : 0.0f };
            // Existing hits must include the new layer, or it would not be heard on them.
            for (auto& step : lane.steps)
                for (auto& hit : step)
                    hit.ly = hitlimit::allLayers;
            if (lane.role != Role::ambiance)
                switchHandOn (lane);
            patternChanged();
            undoHistory.merge = false;
            return { true, "STACKED ON " + laneName + " AS " + (slot == 0 ? "B" : "C"), {} };
        }
        auto r = importSoundToLane (index, file);
        auto& after = pattern.lanes[(size_t) index];
        if (r.ok && after.role != Role::ambiance)
            switchHandOn (after);
        patternChanged();
        undoHistory.merge = false;
        return r;
    }
    if (pattern.lanes.size() >= (size_t) patternlimit::maxLanes)
        return failed ("THE RACK IS FULL");
    // Built and filled outside the rack, then added only on success, so an unreadable file leaves
    // no empty lane behind.
    auto lane = makeLane (role);
    auto r = placeSoundFile (lane, file);
    if (! r.ok)
        return r;
    openUndoGroup();
    undoLabel = "ADD " + roleLabel (role);
    pattern.lanes.push_back (lane);
    adoptDroppedFolder (file);
    patternChanged();
    undoHistory.merge = false;
    const int added = (int) pattern.lanes.size() - 1;
    requestAudition (added, false);
    return { true, "NEW LANE " + laneNameWithNumber (pattern.lanes.back()), r.note };
}

// Lets the pattern changes that follow share one undo step, as when importSoundToLane reports a
// change inside addSoundAsLane. Callers must set merge to false after their last change.
void DuskerProcessor::openUndoGroup()
{
    undoHistory.merge = true;
    undoHistory.openTop = false;
}

// The file is written before the rack is tried, so out can be filled although the returned result
// is a failure.
LaneSoundResult DuskerProcessor::saveSoundFile (const SampleData& sound, Role role, int index, const juce::String& source,
                                                juce::File* out)
{
    const auto file = saveChop (sound, role, source);
    if (file == juce::File())
        return failed ("COULD NOT WRITE THAT SOUND");
    if (out != nullptr)
        *out = file;
    return addSoundAsLane (file, role, index);
}

// Works in stages: choose targets, check room, write files, prepare lanes, then change the
// pattern. Any failure returns before the last stage, so the rack takes all the picks or none,
// though chop files already written stay on disk.
LaneSoundResult DuskerProcessor::addSoundsAsLanes (const std::vector<ChopPick>& picks, const juce::String& source,
                                                   std::vector<juce::File>* out, bool replace)
{
    if (picks.empty())
        return failed ("NOTHING TO ADD");
    std::vector<int> targets;
    // Keeps two picks of one role off the same lane. Two snares against one snare lane give a
    // replacement for the first and a new lane, target -1, for the second.
    std::vector<bool> taken (pattern.lanes.size(), false);
    int fresh = 0;
    for (const auto& pick : picks)
    {
        int target = -1;
        for (size_t i = 0; replace && i < pattern.lanes.size() && target < 0; ++i)
            if (! taken[i] && pattern.lanes[i].role == pick.role)
                target = (int) i;
        if (target >= 0)
            taken[(size_t) target] = true;
        else
            ++fresh;
        targets.push_back (target);
    }
    const int room = patternlimit::maxLanes - (int) pattern.lanes.size();
    // Only picks without a target need room, so a full rack can still have its sounds replaced.
    if (fresh > room)
        return failed (room > 0 ? "ONLY ROOM FOR " + juce::String (room) + (room == 1 ? " MORE LANE" : " MORE LANES")
                                : juce::String ("THE RACK IS FULL"));

    std::vector<juce::File> files;
    bool wrote = false;
    for (const auto& pick : picks)
    {
        if (pick.sound == nullptr)
        {
            // Files written for earlier picks exist despite the failure, so the chops kit must
            // still learn of them.
            if (wrote)
                refreshChopsKit();
            return failed ("NOTHING TO ADD");
        }
        auto file = pick.file;
        if (! file.existsAsFile())
        {
            file = writeChopFile (*pick.sound, pick.role, source);
            if (file == juce::File())
            {
                if (wrote)
                    refreshChopsKit();
                return failed ("COULD NOT WRITE THAT SOUND");
            }
            wrote = true;
        }
        files.push_back (file);
    }
    if (wrote)
        refreshChopsKit();

    std::vector<Lane> prepared;
    for (size_t i = 0; i < picks.size(); ++i)
    {
        // A copy of the target lane, so a later pick that fails has not altered the rack.
        auto lane = targets[i] >= 0 ? pattern.lanes[(size_t) targets[i]] : makeLane (picks[i].role);
        const auto keptName = lane.name;
        const auto r = placeSoundFile (lane, files[i]);
        if (! r.ok)
            return r;
        // placeSoundFile names the lane after the file; a replaced lane gets its own name back.
        if (targets[i] >= 0)
            lane.name = keptName;
        prepared.push_back (std::move (lane));
    }

    openUndoGroup();
    const int count = (int) picks.size();
    undoLabel = juce::String (replace ? "USE " : "ADD ") + juce::String (count) + (count == 1 ? " DRUM" : " DRUMS") + " FROM THE BREAK";
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        // New lanes are only appended, so the target indices chosen at the start still hold.
        if (targets[i] >= 0)
            pattern.lanes[(size_t) targets[i]] = std::move (prepared[i]);
        else
            pattern.lanes.push_back (std::move (prepared[i]));
    }
    adoptDroppedFolder (files.front());
    patternChanged();
    undoHistory.merge = false;
    if (out != nullptr)
        *out = files;

    if (replace)
    {
        // With 5 picks of which 2 found no lane, count - fresh reports 3 replaced.
        auto caption = "REPLACED " + juce::String (count - fresh) + " LANE SOUNDS";
        if (fresh >= 1)
            caption << " / ADDED " << fresh << " EMPTY LANES";
        return { true, caption, {} };
    }
    return { true, count == 1 ? juce::String ("ADDED AS A NEW LANE") : juce::String (count) + " DRUMS ADDED AS NEW LANES", {} };
}
} // namespace dusker
