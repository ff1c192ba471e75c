/*
 * Turns new takes and outside audio files into sounds of the project. Audio that comes in is
 * decoded, checked for length and copied into the kit's raw folder by storeRaw; only then does a
 * labelled edit add or change the sound that refers to the copy. The project holds the copy's file
 * name, not the path it came from, and a copy that fails leaves the project as it was. New sounds
 * made from files are marked asIs and share one unique name with their lane.
 */
#include "kitbuilder/KitBuilderService.h"
#include "core/OutsideNames.h"
#include "core/FileReplace.h"

namespace dusker::kit
{
juce::File KitBuilderService::storeRaw (const SampleData& sample, const juce::String& name)
{
    const auto folder = kitFolder().getChildFile ("raw");
    if (! isInsideRoot (folder) || ! makeFolder (folder))
        return {};
    const auto file = outside::fileInside (folder, rawFileName (name));
    if (! writeWav (sample, file, 32, {}))
        return {};
    // The cache is filled after the write has succeeded, so a failed save adds no entry. Copying
    // the sample before taking the lock keeps the locked part short.
    auto copy = std::make_shared<SampleData> (sample);
    const juce::ScopedLock sl (rawCacheLock);
    rawSampleCache[file.getFullPathName()] = std::move (copy);
    return file;
}

juce::String KitBuilderService::addTake()
{
    const auto label = "NEW " + project.newSoundName (takesId).toUpperCase();
    juce::String id;
    edit (label,
          [&] (KitProject& p) {
              // The recordings column has to exist before a sound is made in it.
              p.ensureRecordings();
              id = p.makeSound (takesId, 0)->id;
          },
          {}, true);
    return id;
}

juce::String KitBuilderService::addTakeFrom (const juce::File& file, const juce::String& wanted)
{
    auto sample = readAudioFile (file);
    // The rate is tested before it is divided by. Exactly 20 seconds passes: 882000 samples at
    // 44100 Hz are accepted, one sample more is refused.
    if (sample == nullptr || sample->sampleRate <= 0.0
        || sample->buffer.getNumSamples() / sample->sampleRate > 20.0)
        return {};
    auto name = wanted.trim();
    if (name.isEmpty())
        name = file.getFileNameWithoutExtension();
    sample->name = name;
    const auto stored = storeRaw (*sample, name);
    if (stored == juce::File())
        return {};
    juce::String id;
    edit ("ADD " + name.toUpperCase(),
          [&] (KitProject& p) {
              p.ensureRecordings();
              auto* sound = p.makeSound (takesId, 0);
              sound->name = p.uniqueName (name, sound->id);
              sound->lane.name = sound->name;
              sound->raw[0] = stored.getFileName();
              sound->label[0] = name;
              sound->asIs = true;
              // raw[0] has to be set before this call, which is given just the sound and the kit
              // folder.
              BuiltSound::bindRawFiles (*sound, kitFolder());
              id = sound->id;
          },
          {}, true);
    return id;
}

// With a soundId, one file goes into one layer of that sound; without it, each kept file becomes a
// new sound in the column. Returns the ids of the sounds concerned, or an empty array if nothing
// was changed.
juce::StringArray KitBuilderService::dropFiles (const juce::StringArray& paths, const juce::String& columnId,
                                                const juce::String& soundId, int layer)
{
    const auto* targetSound = soundId.isNotEmpty() ? project.findSound (soundId) : nullptr;
    // A drop on a sound is held to the length limit of that sound's own category, whatever
    // columnId says.
    const auto column = targetSound != nullptr ? targetSound->category : columnId;
    const double maxSeconds = project.maxSecondsFor (column);

    std::vector<std::pair<juce::File, juce::String>> kept;
    bool sawTooLong = false;
    for (const auto& path : paths)
    {
        const juce::File file (path);
        if (! isAudioFile (file))
            continue;
        auto sample = readAudioFile (file);
        if (sample == nullptr)
            continue;
        if (sample->buffer.getNumSamples() / sample->sampleRate > maxSeconds)
            sawTooLong = true;
        else
        {
            const auto name = file.getFileNameWithoutExtension();
            sample->name = name;
            const auto stored = storeRaw (*sample, name);
            if (stored != juce::File())
                kept.emplace_back (stored, name);
        }
        // Files that are not audio or can't be read were passed over above, so a drop on a sound
        // takes the first one that decodes. If that one is too long, later files are not tried.
        if (soundId.isNotEmpty())
            break;
    }

    if (kept.empty())
    {
        // The notice is set when no file was kept; one file over the limit is enough to give
        // length as the reason. The revision moves although the project did not change.
        notice = sawTooLong ? tooLong : noSounds;
        ++revision;
        return {};
    }

    if (soundId.isNotEmpty())
    {
        auto* sound = project.findSound (soundId);
        if (sound == nullptr)
            return {};
        const int l = juce::jlimit (0, 2, layer);
        edit ("DROP INTO " + sound->name.toUpperCase(),
              [&] (KitProject& p) {
                  // Looked up again in the project handed to the change instead of using the
                  // pointer found outside it.
                  if (auto* s = p.findSound (soundId))
                      layRaw (*s, l, kept.front().first, kept.front().second);
              },
              { soundId }, true);
        return { soundId };
    }

    const auto label = kept.size() == 1 ? "ADD " + kept.front().second.toUpperCase()
                                        : "ADD " + juce::String ((int) kept.size()) + " SOUNDS";
    juce::StringArray ids;
    edit (label,
          [&] (KitProject& p) {
              for (size_t i = 0; i < kept.size(); ++i)
              {
                  auto* sound = p.makeSound (columnId, (int) i);
                  sound->name = p.uniqueName (kept[i].second, sound->id);
                  sound->lane.name = sound->name;
                  sound->raw[0] = kept[i].first.getFileName();
                  sound->label[0] = kept[i].second;
                  sound->asIs = true;
                  BuiltSound::bindRawFiles (*sound, kitFolder());
                  ids.add (sound->id);
              }
          },
          ids, true); // filled by the change: a normalised new sound gets printed too
    return ids;
}
} // namespace dusker::kit
