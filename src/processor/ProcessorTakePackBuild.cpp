// What the processor prepares for the take-pack builder: per take its state rewritten to the
#include "core/UsableAudioReader.h"
// pack's own sounds, a render job made from the take alone and its MIDI, and the sounds the
// receiver could not have (the user's dropped files and user-kit sounds).
#include "core/OutsideNames.h"
#include "core/RoleTables.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/SoundKind.h"
#include "export/ExportNames.h"
#include "export/SavedTakes.h"
#include "library/UserKit.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/OfflineRender.h"
#include "processor/ParameterLayout.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker
{
namespace
{
// Prepares a take pack without writing it: saveTakePack gathers names, a target file and one entry
// per chosen take, and returns the request. For each take, packTakeState rewrites a copy of its
// state so that sounds from the user's files or user kits point at numbered pack sounds, while
// makeTakeExportJob sets up the audio from the take itself. The sounds list is shared by all takes
// of a request, so a file used twice keeps one number. The audio and MIDI writers hold their own
// copies of what they need, so they can run after the live session has changed.
constexpr juce::int64 maxCarriedBytes = 67108864;
constexpr double maxCarriedSeconds = 20.0;

// The isExternal flag decides which fields count: an external reference needs a path, the other
// sort needs both ids. A leftover pack id on an external reference without a path therefore does
// not count as a sound.
bool hasSound (const SampleRef& r)
{
    return (r.isExternal && r.externalPath.isNotEmpty()) || (! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty());
}

// The file's existence, type and size are tested first, so a missing, empty or oversized file is
// turned down without a reader being opened.
bool carriable (const juce::File& file)
{
    if (! file.existsAsFile() || ! isAudioFile (file) || file.getSize() < 1 || file.getSize() > maxCarriedBytes)
        return false;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    // Evaluated left to right, so the reader is not used before isUsableAudioReader has accepted
    // it. 960000 samples at 48000 Hz give 20.0 seconds and pass; one sample more fails.
    return isUsableAudioReader (reader.get()) && reader->lengthInSamples > 0
           && (double) reader->lengthInSamples / reader->sampleRate <= maxCarriedSeconds;
}
} // namespace

// A take's mixer holds normalised values, which are turned into the parameter's own range here. A
// parameter the take has no value for falls back to the live setting, and an id without a
// parameter gives 0.
float DuskerProcessor::takeParameterValue (const Take& take, const char* id) const
{
    auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (id));
    if (p == nullptr)
        return 0.0f;
    return take.mixer.contains (id) ? p->convertFrom0to1 ((float) take.mixer[id]) : p->convertFrom0to1 (p->getValue());
}

// Works on each layer in turn: first describe its sound in match, then, for the user's own sounds,
// replace the reference. That order matters because the kind, tone and file are all looked up
// through the old reference.
void DuskerProcessor::rewriteLanesForPack (PatternModel& pattern, const PackKit* kit, const juce::String& packId,
                                           std::vector<takepack::BuildSound>& sounds)
{
    for (auto& lane : pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            auto& match = lane.matches[(size_t) layer];
            // Cleared before the skips below, so a layer that is off or empty keeps no description
            // from an earlier sound.
            match = {};
            if (layer == 0 ? lane.ns : ! lane.layerOn[(size_t) layer - 1])
                continue;
            // Layer 0 is the lane's main sample; the layers above it sit one index lower in
            // layerOn, layerRefs and layerNames, so layer 2 reads index 1.
            auto& r = layer == 0 ? lane.sample : lane.layerRefs[(size_t) layer - 1];
            // A main layer without a sound plays the kit's sample for its role. Writing that
            // sample into the reference lets the lookups below describe it like a chosen one.
            if (layer == 0 && ! hasSound (r) && kit != nullptr)
                if (const auto sample = kit->samplesByRole[roleId (lane.role)]; sample.isNotEmpty())
                {
                    r = {};
                    r.packId = packId;
                    r.sampleId = sample;
                }
            if (! hasSound (r))
                continue;
            const bool own = r.isExternal || r.packId.startsWith ("user.");
            if (! r.isExternal)
            {
                // A kind numbered above 50 is written as "unknown", which also keeps the role
                // fallback below from replacing it. A kind the library cannot tell leaves the text
                // empty, so the role decides.
                if (const auto kind = library.identify (r.packId, r.sampleId).kind; kind != SoundKind::unknown)
                    match.kind = (int) kind > 50 ? juce::String ("unknown") : soundKindId (kind);
                if (const auto& tone = library.toneOf (r.packId, r.sampleId); tone.valid)
                {
                    match.print = { tone.low, tone.mid, tone.high, tone.brightness, tone.length, tone.attack, tone.decay, tone.peakiness };
                    match.hasPrint = true;
                }
            }
            // External sounds reach this fallback too, as the library is not asked about them. The
            // lane's role then stands in for the kind, with fx written as "texture".
            if (match.kind.isEmpty())
                match.kind = lane.role == Role::fx ? juce::String ("texture")
                           : (int) lane.role >= 0 && (int) lane.role <= 13 ? roleId (lane.role) : juce::String ("unknown");
            match.name = layer == 0 ? lane.name : lane.layerNames[(size_t) layer - 1];
            // Pack sounds keep their reference and gain just the description; the rest of the loop
            // is for the user's own sounds.
            if (! own)
                continue;
            match.own = true;
            juce::File file;
            if (r.isExternal)
                file = juce::File (r.externalPath);
            else if (const auto* userKit = library.findUserKit (r.packId))
                for (const auto& s : userKit->samples)
                    if (s.id == r.sampleId)
                        file = juce::File (s.path);
            // "0" marks a sound that is not carried, because its file was not found or carriable
            // refused it. The reference is still rewritten below, so it keeps neither a local path
            // nor a user kit id.
            juce::String id = "0";
            if (file != juce::File() && carriable (file))
            {
                // The same file met again, in another lane, layer or take, reuses its first entry
                // and that entry's name. New ids count from 1: with two sounds listed, the next
                // file becomes "3".
                const auto known = std::find_if (sounds.begin(), sounds.end(), [&] (const auto& s) { return s.source == file; });
                if (known != sounds.end())
                    id = known->id;
                else
                {
                    id = juce::String ((int) sounds.size() + 1);
                    sounds.push_back ({ id, file, match.name });
                }
            }
            r = {};
            r.packId = "takepack";
            r.sampleId = id;
        }
}

// Returns an invalid tree when the session cannot be read, which saveTakePack takes as a sign to
// leave the take out.
juce::ValueTree DuskerProcessor::packTakeState (const juce::ValueTree& state, std::vector<takepack::BuildSound>& sounds)
{
    // A ValueTree is a handle to shared data, so without this deep copy the child swap below would
    // change the caller's state.
    auto copy = state.createCopy();
    SessionState session;
    if (! readSession (copy.getChildWithName ("DUSKER_SESSION"), session))
        return {};
    session.userKits = juce::ValueTree ("USER_KITS"); // the pack carries no user kits
    // Null when the library lacks the kit; lanes without a sound then stay empty.
    const auto* kit = library.findPackKit (session.packId, session.kitId);
    rewriteLanesForPack (session.pattern, kit, session.packId, sounds);
    // The session's pattern and the takes stored in it each hold references, so both are rewritten
    // against the same sounds list.
    for (auto& take : session.takes)
        rewriteLanesForPack (take.pattern, kit, session.packId, sounds);
    copy.removeChild (copy.getChildWithName ("DUSKER_SESSION"), nullptr);
    copy.appendChild (writeSession (session), nullptr);
    return copy;
}

void DuskerProcessor::makeTakeExportJob (ExportJob& job, const Take& take)
{
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (take.pattern, *snapshot, 0);
    // Has to come before the assignments below, so that the take's own values have the last word
    // in the job.
    fillExportJob (job, *snapshot, nullptr);
    sealForRender (job.snapshot);
    const auto* kit = library.findPackKit (kitPackId, kitId);
    const auto soundOf = [&] (const SampleRef& r) -> std::shared_ptr<SampleData>
    {
        if (r.isExternal)
            return r.externalPath.isNotEmpty() ? soundBank.loadFile (juce::File (r.externalPath)) : nullptr;
        return hasSound (r) ? library.loadSample (r.packId, r.sampleId) : nullptr;
    };
    for (size_t i = 0; i < take.pattern.lanes.size() && i < (size_t) ExportJob::laneCount; ++i)
    {
        const auto& lane = take.pattern.lanes[i];
        // The reference is copied so the kit's sample can be filled in without touching the take.
        // The rule matches rewriteLanesForPack, which writes the same fallback into the state.
        auto a = lane.sample;
        if (! hasSound (a) && ! lane.ns && kit != nullptr)
            if (const auto sample = kit->samplesByRole[roleId (lane.role)]; sample.isNotEmpty())
            {
                a = {};
                a.packId = kitPackId;
                a.sampleId = sample;
            }
        job.layerA[i] = soundOf (a);
        // Two slots per lane in one flat array: lane 3 uses 6 and 7. A layer that is off is not
        // loaded.
        for (int j = 0; j < 2; ++j)
            if (lane.layerOn[(size_t) j])
                job.layerBC[2 * i + (size_t) j] = soundOf (lane.layerRefs[(size_t) j]);
        job.laneNames[i] = laneNameWithNumber (lane);
    }
    job.feel = { take.swing, take.humanize, take.humanizeSeed, take.probSeed };
    job.duckRelease = takeParameterValue (take, paramid::duckRelease);
    auto& m = job.master;
    m.masterGain = takeParameterValue (take, paramid::masterGain);
    m.masterPan = takeParameterValue (take, paramid::masterPan);
    m.ageMix = takeParameterValue (take, paramid::ageMix);
    m.glueMix = takeParameterValue (take, paramid::glueMix);
    m.tapeMix = takeParameterValue (take, paramid::tapeMix);
    m.reverbMix = takeParameterValue (take, paramid::reverbMix);
    m.limiterMix = takeParameterValue (take, paramid::limiterMix);
    m.ageOn = takeParameterValue (take, paramid::ageOn) > 0.5f;
    m.glueOn = takeParameterValue (take, paramid::glueOn) > 0.5f;
    m.tapeOn = takeParameterValue (take, paramid::tapeOn) > 0.5f;
    m.reverbOn = takeParameterValue (take, paramid::reverbOn) > 0.5f;
    m.limiterOn = takeParameterValue (take, paramid::limiterOn) > 0.5f;
    m.fxBypass = takeParameterValue (take, paramid::fxBypass) > 0.5f;
    m.masterMute = false; // a pack never carries a muted render
    job.padReverb = take.reverb;
    // A take without a tempo of its own, stored as 0, renders at the current tempo.
    job.bpm = take.bpm > 0.0 ? take.bpm : currentBpm();
    // Capped at 48000: a host at 96000 renders at 48000, one at 44100 keeps its rate, and a rate
    // not yet set gives 44100.
    job.sampleRate = getSampleRate() > 0.0 ? std::min (getSampleRate(), 48000.0) : 44100.0;
    job.takeName = take.displayName();
}

std::shared_ptr<const takepack::BuildRequest> DuskerProcessor::saveTakePack (const std::vector<Take>& chosen,
                                                                             const juce::String& packName,
                                                                             const juce::String& by, const juce::File& cover)
{
    auto request = std::make_shared<takepack::BuildRequest>();
    request->id = juce::Uuid().toString();
    request->name = packName.trim().isEmpty() ? juce::String ("Take pack") : packName.trim();
    request->by = by.trim();
    request->cover = cover;
    request->target = outside::fileInside (exportFolder().getChildFile ("Take packs"), takepack::safeFileName (request->name) + ".zip");
    for (const auto& take : chosen)
    {
        const auto name = take.displayName();
        const auto state = packTakeState (writeTake (take, name), request->sounds);
        // One unreadable take is skipped and the others still go into the pack, so the request can
        // hold fewer takes than were chosen.
        if (! state.isValid())
            continue;
        auto job = std::make_shared<ExportJob>();
        makeTakeExportJob (*job, take);
        takepack::BuildTake entry;
        entry.name = name;
        entry.tree = takes::stateTreeFor (name, state);
        entry.bpm = take.bpm > 0.0 ? take.bpm : currentBpm();
        entry.bars = std::max (1, (int) take.pattern.bars);
        // The writer shares ownership of the job, which keeps the loaded sounds and lane names
        // alive until the writer itself is gone.
        std::shared_ptr<const ExportJob> shared = job;
        entry.writeAudio = [shared] (const juce::File& file, const takepack::CancelTest& cancelled)
        {
            LoadedKit kit;
            auto settings = renderSettingsFor (*shared, kit, false);
            // A pointer into the job, valid during the render because the closure holds shared.
            settings.laneNames = &shared->laneNames;
            settings.isCancelled = cancelled;
            return renderLoopToWav (settings, file);
        };
        const MidiFeel feel { take.swing, take.humanize, take.humanizeSeed };
        // Pattern, tempo, seed and pad map are copied into the closure here, before entry is moved
        // into the list.
        entry.writeMidi = [pattern = take.pattern, bpm = entry.bpm, seed = take.probSeed, map = padMap, feel] (
                              const juce::File& file, const takepack::CancelTest&)
        { return writeMidiExport (pattern, bpm, file, seed, midiexport::singleTrack, exportPassCount (pattern, 8), map, feel); };
        request->takes.push_back (std::move (entry));
    }
    return request;
}
} // namespace dusker
