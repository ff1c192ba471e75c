/*
 * Turns sounds into playable audio, in background print jobs or by rendering on the spot, and
 * caches the results. markForPrint notes a change, schedulePrints hands settled ones to the
 * printer, and collectPrints takes the results back. Takes are printed to memory and kept as
 * previews, other sounds go to files, and a plain as-is sound uses its raw file without a print.
 * Fingerprints and job numbers keep an outdated result from passing as the current one.
 */
#include "kitbuilder/KitBuilderService.h"
#include "core/OutsideNames.h"
#include <cmath>

namespace dusker::kit
{
namespace
{
// Normalising changes the level, so an as-is sound with it switched on still needs a print.
bool isPlainAsIs (const BuiltSound& sound) noexcept
{
    return sound.asIs && ! sound.lane.norm[0];
}
} // namespace

juce::File soundFile (const BuiltSound& sound, const juce::File& kitFolder)
{
    // The stored name must be a plain file name before it is joined to the folder; otherwise the
    // path falls back to the one built from the id.
    if (isPlainAsIs (sound) && outside::isPlainFileName (sound.raw[0]))
        return outside::fileInside (kitFolder.getChildFile ("raw"), sound.raw[0]);
    return kitFolder.getChildFile ("sounds").getChildFile (juce::File::createLegalFileName (sound.id) + ".wav");
}

RenderInput KitBuilderService::makeRenderInput (const BuiltSound& sound) const
{
    RenderInput input;
    input.lane = sound.lane;
    input.asIs = sound.asIs;
    input.sampleRate = 48000.0;
    if (sound.category == takesId)
    {
        input.peakTarget = 0.0f;
        input.maxSeconds = 20.0;
    }
    else
        input.maxSeconds = project.maxSecondsFor (sound.category);
    return input;
}

// Marking again overwrites the time, so a run of quick changes restarts the wait and ends in one
// print. The old print is dropped so that currentPrint does not return it for the changed sound.
void KitBuilderService::markForPrint (const juce::String& soundId)
{
    pendingPrints[soundId] = now();
    printedSamples.erase (soundId);
    wake();
}

void KitBuilderService::schedulePrints (bool force)
{
    const auto t = now();
    const auto rawFolder = kitFolder().getChildFile ("raw");
    for (auto it = pendingPrints.begin(); it != pendingPrints.end();)
    {
        // An entry marked at 1000 and again at 1100 still waits at 1200 and goes out at 1250,
        // because more than 149 must pass since the last mark. Force skips the wait.
        if (! force && t - it->second <= 149)
        {
            ++it;
            continue;
        }
        const auto id = it->first;
        // Erasing yields the next entry, so the later continues need no step of their own.
        it = pendingPrints.erase (it);
        const auto* sound = project.findSound (id);
        if (sound == nullptr)
            continue;
        const bool inTakes = sound->category == takesId;
        if (sound->isBlank() || isPlainAsIs (*sound))
        {
            if (isPlainAsIs (*sound) || inTakes)
                printedFingerprints[id] = sound->fingerprint();
            continue;
        }
        PrintJob job;
        job.soundId = id;
        job.jobNumber = ++printJobCounter;
        job.fingerprint = sound->fingerprint();
        job.input = makeRenderInput (*sound);
        for (size_t i = 0; i < 3; ++i)
            if (outside::isPlainFileName (sound->raw[i]))
                job.rawFiles[i] = outside::fileInside (rawFolder, sound->raw[i]);
        job.memoryOnly = inTakes;
        if (! inTakes)
        {
            job.outputFile = soundFile (*sound);
            // Remembers the newest file job for the sound, which collectPrints uses to turn away
            // results from earlier ones.
            fileJobOfSound[id] = job.jobNumber;
        }
        // Noted when the job is queued, not when it succeeds, so processedSound does not ask again
        // for a print that failed.
        printedFingerprints[id] = job.fingerprint;
        printer->enqueue (job);
        wake();
    }
}

void KitBuilderService::collectPrints()
{
    if (printer == nullptr)
        return;
    for (auto& result : printer->takeResults())
    {
        if (! result.memoryOnly)
        {
            const auto job = fileJobOfSound.find (result.soundId);
            // If job 8 was queued while job 7 was running, the result of 7 is dropped. A failed
            // print is dropped as well and leaves no sample.
            if (job == fileJobOfSound.end() || job->second != result.jobNumber || ! result.ok || result.sample == nullptr)
                continue;
            printedSamples[result.soundId] = result.sample;
            if (hooks.onSoundPrinted)
                hooks.onSoundPrinted (project.id, result.soundId, result.outputFile, result.sample);
            publishPending = true;
            ++revision;
            wake();
        }
        else if (result.ok)
        {
            if (previews.size() > 32)
                previews.clear();
            // The fingerprint travels with the sample, so currentPrint can tell whether the
            // preview still fits the sound.
            previews[result.soundId] = { result.fingerprint, result.sample };
            ++revision;
        }
    }
}

bool KitBuilderService::isPrinting() const
{
    return ! pendingPrints.empty() || printer->isBusy();
}

// Sends out waiting prints at once and polls in steps of 5 ms until the printer is idle or
// maxWaitMs is used up. Results that are ready are collected even after a timeout.
void KitBuilderService::finishPending (int maxWaitMs)
{
    schedulePrints (true);
    for (int waited = 0; printer != nullptr && printer->isBusy() && waited < maxWaitMs; waited += 5)
        juce::Thread::sleep (5);
    collectPrints();
    saveIfDirty();
    // The kit is announced only when no print is waiting or running. Otherwise publishPending
    // stays set for a later call.
    if (publishPending && pendingPrints.empty() && ! printer->isBusy())
    {
        publishPending = false;
        const auto kit = currentUserKit();
        if (! kit.samples.empty() && hooks.onKitReady)
            hooks.onKitReady (kit);
    }
}

Sample KitBuilderService::rawSample (const juce::File& file)
{
    const auto key = file.getFullPathName();
    {
        const juce::ScopedLock sl (rawCacheLock);
        const auto hit = rawSampleCache.find (key);
        if (hit != rawSampleCache.end())
            return hit->second;
    }
    // The file is read without holding the lock, so a slow disk does not block other users of the
    // cache. Two threads may read the same file at once, and the later one replaces the entry.
    auto sample = readAudioFile (file);
    // A failed read is not cached, so the next request tries the file again.
    if (sample == nullptr)
        return {};
    const juce::ScopedLock sl (rawCacheLock);
    if (rawSampleCache.size() > 384)
        rawSampleCache.clear();
    rawSampleCache[key] = sample;
    return sample;
}

Sample KitBuilderService::layerSample (const BuiltSound& sound, int layer)
{
    if (layer < 0 || layer > 2 || ! outside::isPlainFileName (sound.raw[(size_t) layer]))
        return {};
    return rawSample (outside::fileInside (kitFolder().getChildFile ("raw"), sound.raw[(size_t) layer]));
}

Sample KitBuilderService::printedSample (const juce::String& soundId)
{
    const auto* sound = project.findSound (soundId);
    if (sound == nullptr || sound->isBlank())
        return {};
    if (isPlainAsIs (*sound))
        return layerSample (*sound, 0);
    const auto known = printedSamples.find (soundId);
    if (known != printedSamples.end())
        return known->second;
    const auto file = soundFile (*sound);
    if (! file.existsAsFile())
        return {};
    auto sample = readAudioFile (file);
    if (sample != nullptr)
        printedSamples[soundId] = sample;
    return sample;
}

Sample KitBuilderService::currentPrint (const BuiltSound& sound)
{
    if (isPlainAsIs (sound))
        return layerSample (sound, 0);
    // A print counts as current if no change is waiting and either no file job was queued or its
    // result has arrived. In the first case a file left on disk from before may be used.
    const bool current = pendingPrints.count (sound.id) == 0
                         && (fileJobOfSound.count (sound.id) == 0 || printedSamples.count (sound.id) != 0);
    if (sound.category != takesId && current)
        if (auto printed = printedSample (sound.id))
            return printed;
    const auto preview = previews.find (sound.id);
    if (preview != previews.end() && preview->second.first == sound.fingerprint())
        return preview->second.second;
    return {};
}

Sample KitBuilderService::processedSound (const juce::String& soundId)
{
    const auto* sound = project.findSound (soundId);
    if (sound == nullptr || sound->isBlank())
        return {};
    auto made = currentPrint (*sound);
    // A take is printed in memory only when it changes: one not printed as it is now is asked
    // for, once, so that a print that fails is not asked for again and again.
    if (made == nullptr && pendingPrints.count (soundId) == 0)
        if (const auto queued = printedFingerprints.find (soundId);
            queued == printedFingerprints.end() || queued->second != sound->fingerprint())
            markForPrint (soundId);
    return made;
}

// Unlike processedSound, this renders on the calling thread when no current print exists, so the
// caller waits for the result instead of getting null and asking later.
Sample KitBuilderService::soundSample (const juce::String& soundId)
{
    const auto* sound = project.findSound (soundId);
    if (sound == nullptr || sound->isBlank())
        return {};
    if (auto made = currentPrint (*sound))
        return made;
    const auto fp = sound->fingerprint();

    auto input = makeRenderInput (*sound);
    // makeRenderInput leaves the layers empty, so the audio is loaded here for the direct render.
    for (int i = 0; i < 3; ++i)
        if (sound->raw[(size_t) i].isNotEmpty())
            input.layers[(size_t) i] = layerSample (*sound, i);
    auto result = setup.render != nullptr ? setup.render (input) : Sample();
    if (previews.size() > 32)
        previews.clear();
    previews[soundId] = { fp, result };
    return result;
}

void KitBuilderService::refreshNormGains (BuiltSound& sound)
{
    for (int j = 0; j < 3; ++j)
    {
        auto& gain = sound.lane.normGain[(size_t) j];
        // Reset first, so a layer that is empty, unreadable or not normalised ends with a gain of
        // 1 rather than an old value.
        gain = 1.0f;
        if (! sound.lane.norm[(size_t) j] || sound.raw[(size_t) j].isEmpty())
            continue;
        const auto shape = sound.lane.layerShape (j);
        float start = std::isfinite (shape.start) ? shape.start : 0.0f;
        float end = std::isfinite (shape.end) ? shape.end : 1.0f;
        // The two limits keep start below end: a start of 0.7 with an end of 0.2 measures a sliver
        // just above 0.7. Values that are not finite were replaced by the full range.
        start = juce::jlimit (0.0f, 0.9999999f, start);
        end = juce::jlimit (start + 0.0000001f, 1.0f, end);
        // The range is part of the key, so trimming a layer measures its peak anew while an
        // unchanged trim reuses it.
        const auto key = sound.raw[(size_t) j] + "|" + juce::String (start, 6) + "|" + juce::String (end, 6);
        float peak;
        const auto cached = normPeakCache.find (key);
        if (cached != normPeakCache.end())
            peak = cached->second;
        else
        {
            const auto sample = layerSample (sound, j);
            if (sample == nullptr)
                continue;
            peak = peakBetween (sample->buffer, start, end);
            if (normPeakCache.size() >= 256)
                normPeakCache.clear();
            normPeakCache[key] = peak;
        }
        gain = gainForPeak (peak);
    }
}
} // namespace dusker::kit
