/*
 * Turns a build request into one zip and runs such builds on a background thread. The build
 * function fills a staging folder, and zipFolder makes the target from it as the last step.
 * Builder hands a job from request to run through pending and the wake event; lock guards the job,
 * its outcome and the generation number they belong to. Each request or cancel raises that number,
 * which turns the running build's cancel test true and has its outcome dropped.
 */
#include "export/TakePackBuilder.h"
#include "core/UsableAudioReader.h"
#include "export/SavedTakes.h"
#include "export/TakePackStaging.h"
#include "library/JpegFile.h"
#include "library/PictureDecoding.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>
#include "core/FileReplace.h"

namespace dusker::takepack
{
namespace
{
constexpr juce::int64 maxSoundBytes = 67108864;
constexpr double maxSoundSeconds = 20.0;
constexpr int maxCoverSide = 2000;
constexpr juce::int64 maxCoverFileBytes = 67108864;
constexpr juce::int64 maxCoverPixels = 64 * 1024 * 1024;

bool storedUncompressed (const juce::File& f)
{
    return juce::StringArray { "wav", "aif", "aiff", "flac", "mp3", "jpg", "jpeg", "png" }.contains (
        f.getFileExtension().trimCharactersAtStart (".").toLowerCase());
}

bool usableSound (const juce::File& source)
{
    if (! source.existsAsFile() || source.getSize() < 1 || source.getSize() > maxSoundBytes)
        return false;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    if (formats.findFormatForFileExtension (source.getFileExtension()) == nullptr)
        return false;
    // createReaderFor gives null when no format can read the content, so the reader test comes
    // before the length. At 44100 Hz, 882000 samples last exactly 20 seconds and pass; one more is
    // refused.
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (source));
    return isUsableAudioReader (reader.get()) && reader->lengthInSamples > 0
           && (double) reader->lengthInSamples / reader->sampleRate <= maxSoundSeconds;
}

// The user's own file, but any picture: it goes through the guarded decoders. Invalid when
// there is no picture to use.
juce::Image coverPicture (const juce::File& source)
{
    auto image = decodePictureFile (source, maxCoverFileBytes, maxCoverPixels);
    if (! image.isValid())
        return {};
    // Cuts the largest centred square, then only ever shrinks it. A 3000 by 2400 picture gives s =
    // 2400 from x = 300, y = 0 and ends at 2000 by 2000; a 1200 by 900 one stays at 900 by 900.
    const int s = std::min (image.getWidth(), image.getHeight());
    image = image.getClippedImage ({ (image.getWidth() - s) / 2, (image.getHeight() - s) / 2, s, s });
    if (s > maxCoverSide)
        image = image.rescaled (maxCoverSide, maxCoverSide, juce::Graphics::highResamplingQuality);
    return image;
}

bool writeCover (const juce::Image& image, const juce::File& target)
{
    return makeFolder (target.getParentDirectory()) && writeJpegFile (image, 0.9f, target);
}
} // namespace

bool zipFolder (const juce::File& staging, const juce::String& topFolder, const juce::File& target,
                const CancelTest& cancelled)
{
    auto files = staging.findChildFiles (juce::File::findFiles, true, "*");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    juce::ZipFile::Builder zip;
    for (const auto& f : files)
    {
        const auto relative = f.getRelativePathFrom (staging).replaceCharacter ('\\', '/');
        if (isJunkMember (relative))
            continue;
        // Only notes the file; its bytes are read in writeToStream, so the staging folder must
        // stay in place until then. With the top folder "Night Set", "Tolva/pack.json" becomes
        // "Night Set/Tolva/pack.json".
        zip.addFile (f, storedUncompressed (f) ? 0 : 9, topFolder + "/" + relative);
    }
    if (cancelled && cancelled())
        return false;
    FileReplacement replacement (target);
    {
        // The inner scope closes the stream before commit. A cancel during the write is noticed
        // just after it, and the commit is then skipped.
        auto out = replacement.createStream();
        if (out == nullptr || ! zip.writeToStream (*out, nullptr))
            return false;
    }
    return ! (cancelled && cancelled()) && replacement.commit();
}

// Needs a non-empty cancelled, which is called directly here, while progress may be empty.
juce::Result build (const BuildRequest& request, const CancelTest& cancelled, const std::function<void (float)>& progress)
{
    const auto fail = [] (const juce::String& m) { return juce::Result::fail (m); };
    if (request.takes.empty())
        return fail ("NO TAKES TICKED");
    if (! makeFolder (request.target.getParentDirectory()))
        return fail ("COULD NOT MAKE THE PACK HERE");
    const auto staging = request.target.getSiblingFile (stagingName());
    if (! makeFolder (staging))
        return fail ("COULD NOT MAKE THE PACK HERE");
    // The staging folder goes with the build, whatever its outcome.
    struct RemovedAtEnd
    {
        juce::File folder;
        ~RemovedAtEnd() { folder.deleteRecursively(); }
    } const cleanup { staging };

    Manifest manifest;
    manifest.id = request.id;
    manifest.name = request.name.trim().isEmpty() ? juce::String ("Take pack") : request.name.trim();
    manifest.by = request.by.trim();
    manifest.made = juce::Time::getCurrentTime();

    juce::StringArray stems;
    int n = 0;
    for (const auto& take : request.takes)
    {
        ++n;
        if (cancelled())
            return fail ("CANCELLED");
        // Numbered instead of named, so equal take names cannot collide: take 7 is
        // "Tolva/takes/07.ds9".
        const auto member = "Tolva/takes/" + juce::String (n).paddedLeft ('0', 2) + ".ds9";
        if (takes::writeTakeFile (take.tree, staging.getChildFile (member)).failed())
            return fail ("COULD NOT WRITE " + take.name.toUpperCase());

        // openPack refuses names that differ only in letter case, so the search ignores case too.
        // Takes named "Loop", "loop" and "Loop" get the stems "Loop", "loop 2" and "Loop 3".
        const auto base = safeFileName (take.name);
        auto stem = base;
        for (int k = 2; stems.contains (stem, true); ++k)
            stem = base + " " + juce::String (k);
        stems.add (stem);

        PackTake entry;
        entry.name = take.name;
        entry.state = member;
        // A part that is not written fails the whole pack: one without it would pass for whole.
        if (take.writeAudio)
        {
            if (! take.writeAudio (staging.getChildFile (stem + ".wav"), cancelled))
                return fail (cancelled() ? "CANCELLED" : "COULD NOT WRITE THE AUDIO OF " + take.name.toUpperCase());
            entry.audio = stem + ".wav";
        }
        if (take.writeMidi)
        {
            if (! take.writeMidi (staging.getChildFile (stem + ".mid"), cancelled))
                return fail (cancelled() ? "CANCELLED" : "COULD NOT WRITE THE MIDI OF " + take.name.toUpperCase());
            entry.midi = stem + ".mid";
        }
        entry.bpm = take.bpm;
        entry.bars = std::max (1, take.bars);
        manifest.takes.push_back (entry);
        // The extra 1 keeps a share for the sounds, cover and zip: four takes report 0.2, 0.4, 0.6
        // and 0.8, and 1.0 follows the zip.
        if (progress)
            progress ((float) n / (float) (request.takes.size() + 1));
    }

    for (const auto& sound : request.sounds)
    {
        const auto member = "Tolva/sounds/" + sound.id + sound.source.getFileExtension().toLowerCase();
        const auto target = staging.getChildFile (member);
        // The path above is only text; nothing reaches the disk until the id and the sound have
        // passed. A refused sound leaves neither a file nor a manifest row, and the build goes on.
        if (safeId (sound.id).isEmpty() || ! usableSound (sound.source))
            continue; // not a sound a pack can carry
        if (! makeFolder (target.getParentDirectory()) || ! copyFileReplacing (sound.source, target))
            return fail ("COULD NOT WRITE THE SOUND " + sound.name.toUpperCase());
        manifest.sounds.push_back ({ sound.id, member, sound.name });
    }

    if (const auto picture = coverPicture (request.cover); picture.isValid())
    {
        if (! writeCover (picture, staging.getChildFile ("Tolva/cover.jpg")))
            return fail ("COULD NOT WRITE THE COVER");
        manifest.cover = "Tolva/cover.jpg";
    }

    if (! replaceFileText (staging.getChildFile (manifestMember), manifestText (manifest)))
        return fail ("COULD NOT WRITE THE PACK");
    if (cancelled())
        return fail ("CANCELLED");
    if (! zipFolder (staging, safeFileName (manifest.name), request.target, cancelled))
        return fail (cancelled() ? "CANCELLED" : "COULD NOT WRITE THE PACK");
    if (progress)
        progress (1.0f);
    return juce::Result::ok();
}

Builder::Builder() : juce::Thread ("Tolva take pack")
{
    startThread (juce::Thread::Priority::background);
}

Builder::~Builder()
{
    cancelPendingUpdate();
    // The flag goes up before the wake, because run sleeps without a timeout and tests the flag on
    // waking. A running build sees it through its cancel test.
    signalThreadShouldExit();
    wake.signal();
    stopThread (4000);
}

void Builder::request (std::shared_ptr<const BuildRequest> r)
{
    {
        // Changed under one lock, so run cannot pair a new job with an old number. pending holds a
        // single job: of two quick requests, the worker may see just the second.
        const juce::ScopedLock sl (lock);
        pending = std::move (r);
        built = juce::File();
        failure = {};
        ++generation;
        progress = 0.0f;
        state = building;
    }
    wake.signal();
    triggerAsyncUpdate();
}

void Builder::cancel()
{
    {
        const juce::ScopedLock sl (lock);
        pending.reset();
        built = juce::File();
        failure = {};
        ++generation;
        state = idle;
    }
    triggerAsyncUpdate();
}

juce::File Builder::result() const
{
    const juce::ScopedLock sl (lock);
    return built;
}

juce::String Builder::message() const
{
    const juce::ScopedLock sl (lock);
    return failure;
}

void Builder::handleAsyncUpdate()
{
    if (onChange)
        onChange();
}

void Builder::run()
{
    while (! threadShouldExit())
    {
        wake.wait (-1);
        if (threadShouldExit())
            return;
        std::shared_ptr<const BuildRequest> job;
        std::int64_t mine = 0;
        {
            const juce::ScopedLock sl (lock);
            job = pending;
            mine = generation.load();
        }
        // The job is null when a cancel came between the wake and the lock.
        if (job == nullptr)
            continue;
        // Runs without the lock, so request, cancel and result do not wait for it. If the job was
        // taken at number 5, a new request makes it 6 and the test turns true.
        const auto outcome = build (*job, [this, mine] { return threadShouldExit() || generation.load() != mine; },
                                    [this] (float f) { progress = f; });
        {
            const juce::ScopedLock sl (lock);
            // Tested under the lock that request and cancel hold while raising the number, so a
            // stale outcome cannot overwrite theirs.
            if (threadShouldExit() || generation.load() != mine)
                continue; // a newer request or a cancel owns the state now
            if (outcome.wasOk())
                built = job->target;
            else
                failure = outcome.getErrorMessage();
            // Cleared so that a leftover wake does not build this job twice.
            pending.reset();
            progress = 1.0f;
            state = outcome.wasOk() ? done : failedBuild;
        }
        triggerAsyncUpdate();
    }
}
} // namespace dusker::takepack
