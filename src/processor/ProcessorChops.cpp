// The chops the user keeps from breaks: one WAV file each in the Chops folder, and the whole
// folder rebuilt into the "MY CHOPS" pack the library lists like any other kit.
#include "processor/DuskerProcessor.h"
#include "core/DataFolders.h"
#include "core/RoleTables.h"
#include "core/UsableAudioReader.h"
#include "library/PackWriter.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
constexpr const char* chopsPackFile = "MY CHOPS.pack";
// Bounds the search for a free name: the plain stem, then the stem with 2 up to 63.
constexpr int highestChopNumber = 63;
constexpr juce::int64 maxChopBytes = 256 * 1024 * 1024;

// The roles whose chops enter the kit, found by the label the file name begins with.
constexpr Role kitRoles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat,
                              Role::shaker, Role::rim, Role::clap, Role::cowbell };

// The longest matching label wins, so a label that begins another cannot take its files. With no
// match, out is left untouched.
bool chopRoleOf (const juce::String& fileName, Role& out)
{
    int longest = 0;
    for (auto role : kitRoles)
    {
        const auto label = roleLabel (role) + " ";
        if (label.length() > longest && fileName.startsWith (label))
        {
            longest = label.length();
            out = role;
        }
    }
    return longest > 0;
}

bool usableChopReader (const juce::AudioFormatReader& r, const juce::File& file)
{
    if (r.lengthInSamples < 1 || ! std::isfinite (r.sampleRate) || ! (r.sampleRate > 0.0) || r.numChannels < 1
        || r.numChannels > 256 || r.bitsPerSample > 64)
        return false;
    // Turns away files whose whole frame takes less than one byte.
    if (file.hasFileExtension ("wav;aif;aiff") && r.bitsPerSample * r.numChannels < 8)
        return false;
    // Only two channels are ever loaded, so wider files are measured as stereo at 4 bytes a
    // sample: at most 33,554,432 frames, or twice that for mono.
    const auto channels = (juce::int64) std::min (r.numChannels, 2u);
    // Dividing the limit rather than multiplying the length avoids overflow on a huge header
    // value, and keeps the length within the int that refreshChopsKit() casts it to.
    return r.lengthInSamples <= maxChopBytes / (channels * 4) && isUsableAudioReader (&r);
}

juce::String colourHex (Role role)
{
    // The mask drops the alpha byte and the padding keeps leading zeros: 0xff00a0ff becomes
    // 00A0FF.
    return juce::String::toHexString ((int) (roleColour (role) & 0xffffff)).paddedLeft ('0', 6).toUpperCase();
}
} // namespace

// Returns an empty File when there is no data root; writeChopFile() tests for that before making
// the folder.
juce::File chopsFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Chops");
}

// Returns the new file, or an empty File when the sound, the folder or the write fails, or all 63
// names are taken.
juce::File DuskerProcessor::writeChopFile (const SampleData& sound, Role role, const juce::String& source)
{
    const auto folder = chopsFolder();
    if (folder == juce::File() || makeFolder (folder).failed() || sound.buffer.getNumSamples() < 1
        || sound.buffer.getNumChannels() < 1 || ! (sound.sampleRate > 0.0))
        return {};
    auto name = juce::File::createLegalFileName (source).trim().toUpperCase();
    if (name.isEmpty())
        name = "BREAK";
    const auto stem = roleLabel (role) + " " + name;
    for (int n = 1; n <= highestChopNumber; ++n)
    {
        const auto file = folder.getChildFile (stem + (n == 1 ? juce::String() : " " + juce::String (n)) + ".wav");
        if (file.exists())
            continue;
        FileReplacement replacement (file);
        auto stream = replacement.createStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            stream != nullptr ? wav.createWriterFor (stream.get(), sound.sampleRate, (unsigned) sound.buffer.getNumChannels(), 24, {}, 0)
                              : nullptr);
        // The stream is still owned here, so returning frees it.
        if (writer == nullptr)
            return {};
        // The writer now owns the stream; keeping both owners would delete it twice.
        stream.release();
        const bool written = writer->writeFromAudioSampleBuffer (sound.buffer, 0, sound.buffer.getNumSamples());
        // Destroying the writer completes the WAV header and closes the stream, so it must come
        // before the commit.
        writer.reset();
        if (! written)
            return {};
        // Named only once whole, and only when no chop has the name: an existing chop is never
        // written over.
        switch (replacement.commitAsNew())
        {
            case ExclusiveWrite::written: return file;
            // Another file took the name after the check above, so the next number is tried and
            // the audio written again.
            case ExclusiveWrite::exists: continue;
            case ExclusiveWrite::failed: return {};
        }
    }
    return {};
}

// The returned file tells only whether the chop was saved; a failed rebuild of the kit is not
// reported.
juce::File DuskerProcessor::saveChop (const SampleData& sound, Role role, const juce::String& source)
{
    const auto file = writeChopFile (sound, role, source);
    if (file != juce::File())
        refreshChopsKit();
    return file;
}

// Rebuilds the whole pack from the WAV files in the folder. Files with no known label, unusable
// audio or a failed read are skipped, so one bad file does not stop the rest.
bool DuskerProcessor::refreshChopsKit()
{
    const auto folder = chopsFolder();
    if (! folder.isDirectory())
        return false;
    PackWriter writer ("user.chops", "MY CHOPS");
    PackKit kit;
    kit.id = "user.chops.kit";
    kit.name = "MY CHOPS";
    kit.vibeTag = "CUT FROM RECORDS";
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::array<bool, roleCount> present {};
    int count = 0;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.wav"))
    {
        Role role = Role::kick;
        if (! chopRoleOf (file.getFileName(), role))
            continue;
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr || ! usableChopReader (*reader, file))
            continue;
        const int channels = (int) std::min (reader->numChannels, 2u);
        juce::AudioBuffer<float> audio (channels, (int) reader->lengthInSamples);
        if (! reader->read (&audio, 0, audio.getNumSamples(), 0, true, channels > 1))
            continue;
        const auto id = file.getFileNameWithoutExtension();
        if (! writer.addSample (id, roleId (role), id.toUpperCase(), audio, reader->sampleRate, 16))
            continue;
        writer.describeSample (id, soundKindId (defaultSoundKind (role)), 0.85f, false, 0.0, 0.0f, 0.0f);
        // One sample per role: a later file of the same role replaces the earlier one in the kit,
        // while both stay in the pack.
        kit.samplesByRole.set (roleId (role), id);
        present[(size_t) role] = true;
        ++count;
    }
    // With no usable chop this returns before writing, so a pack file from an earlier run stays in
    // place.
    if (count == 0)
        return false;
    kit.meta = juce::String (count) + (count == 1 ? " ONE-SHOT" : " ONE-SHOTS") + juce::String::fromUTF8 (" · ") + "CUT BY YOU";
    // Walks the roles rather than the files, giving one swatch per role in a fixed order however
    // many chops it has.
    for (int r = 0; r < roleCount; ++r)
        if (present[(size_t) r])
            kit.swatches.add (colourHex ((Role) r));
    writer.addKit (kit);
    const auto target = folder.getChildFile (chopsPackFile);
    // The library is given the pack only if the write succeeded.
    return writer.writeTo (target) && library.addPack (target, PackSource::mine);
}

void DuskerProcessor::adoptChopsPack()
{
    const auto file = chopsFolder().getChildFile (chopsPackFile);
    if (! file.existsAsFile())
        return;
    library.addPack (file, PackSource::mine);
    const auto* manifest = library.findManifest ("user.chops");
    // A sample with a blank kind makes the pack be rebuilt from the WAV files, where
    // describeSample() fills the kind in.
    if (manifest != nullptr
        && std::any_of (manifest->samples.begin(), manifest->samples.end(), [] (const PackSample& s) { return s.kind.isEmpty(); }))
        refreshChopsKit();
}
} // namespace dusker
