// Writes the seed corpus of the fuzz targets from files the program itself writes: a pack with
// sounds, a kit, a cover, artwork and grooves; a host state; a session; a user kit; mix presets;
// the settings file and the data-folder stores; a MIDI export. Run by scripts/fuzz-seeds; the output is committed.
#include "TempDataRoot.h"

#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/SessionWriter.h"
#include "grooves/GrooveBank.h"
#include "grooves/StepPattern.h"
#include "library/PackFormat.h"
#include "library/PackWriter.h"
#include "library/UserKit.h"
#include "mix/MixPresetStore.h"
#include "processor/DuskerProcessor.h"
#include "processor/MidiExport.h"
#include "core/LaneFactory.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <iostream>

using namespace dusker;

namespace
{
juce::File corpus;

void seed (const char* entry, const char* name, const void* data, size_t size)
{
    const auto file = corpus.getChildFile (entry).getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
}

void seedFile (const char* entry, const char* name, const juce::File& from)
{
    juce::MemoryBlock bytes;
    from.loadFileAsData (bytes);
    seed (entry, name, bytes.getData(), bytes.getSize());
}

void seedText (const char* entry, const char* name, const juce::String& text)
{
    seed (entry, name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock picture (juce::ImageFileFormat& format)
{
    juce::Image image (juce::Image::ARGB, 24, 16, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::orange.withAlpha (0.8f));
    g.setColour (juce::Colours::darkblue);
    g.fillEllipse (4.0f, 2.0f, 12.0f, 12.0f);
    juce::MemoryOutputStream out;
    format.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

juce::AudioBuffer<float> hit (int length)
{
    juce::AudioBuffer<float> audio (1, length);
    for (int i = 0; i < length; ++i)
        audio.setSample (0, i, std::sin ((float) i * 0.2f) * std::exp (-(float) i / 300.0f));
    return audio;
}

std::vector<GroovePreset> grooves()
{
    RolePattern kick {};
    parseStepPattern ("x...x...x...x...", kick);
    return { GroovePreset ("groove.one", "ONE", 1, 94.0, { { Role::kick, kick } }) };
}

void packSeeds (const juce::File& scratch)
{
    PackWriter writer ("seed.pack", "SEED PACK");
    writer.addSample ("s1", "kick", "KICK", hit (1200), 44100.0, 16);
    writer.addSample ("s2", "snare", "SNARE", hit (900), 48000.0, 24);
    writer.describeSample ("s1", "kick", 0.9f, false, 0.0, 120.0f, 55.0f);
    PackKit kit;
    kit.id = "seed.kit";
    kit.name = "SEED KIT";
    kit.samplesByRole.set ("kick", "s1");
    kit.samplesByRole.set ("snare", "s2");
    writer.addKit (kit);
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    writer.setChunk (packformat::coverChunk, picture (png));
    writer.setChunk (packformat::artworkChunk, picture (jpeg));
    writer.setChunk (packformat::groovesChunk, writeGrooveBank (grooves()));
    const auto pack = scratch.getChildFile ("seed.pack");
    writer.writeTo (pack);
    seedFile ("pack", "seed.pack", pack);
    seedFile ("packsamples", "seed.pack", pack);

    PackWriter jpegCover ("seed.jpeg", "JPEG COVER");
    jpegCover.setChunk (packformat::coverChunk, picture (jpeg));
    const auto second = scratch.getChildFile ("jpeg.pack");
    jpegCover.writeTo (second);
    seedFile ("pack", "jpeg-cover.pack", second);
}

void sessionSeeds()
{
    DuskerProcessor p;
    p.pattern.lanes.push_back (makeLane (Role::kick));
    p.pattern.lanes.push_back (makeLane (Role::snare));
    p.pattern.lanes[0].steps[0].push_back (Hit {});
    p.takeName = "SEED \xc3\xa9";
    p.patternChanged();
    juce::MemoryBlock state;
    p.getStateInformation (state);
    seed ("state", "state.bin", state.getData(), state.getSize());

    SessionState session;
    session.pattern = p.pattern;
    if (const auto xml = writeSession (session).createXml())
        seedText ("session", "session.xml", xml->toString());
}

void midiSeeds (const juce::File& scratch)
{
    PatternModel pattern;
    for (const auto role : { Role::kick, Role::snare, Role::closedHat })
        pattern.lanes.push_back (makeLane (role));
    for (int s = 0; s < 16; s += 2)
        pattern.lanes[2].steps[(size_t) s].push_back (Hit {});
    pattern.lanes[0].steps[0].push_back (Hit {});
    pattern.lanes[1].steps[4].push_back (Hit {});
    const auto file = scratch.getChildFile ("seed.mid");
    writeMidiExport (pattern, 96.0, file, 0, midiexport::trackPerLane, 1, 0, MidiFeel {});
    seedFile ("midi", "seed.mid", file);
}

void kitSeeds (const juce::File& scratch)
{
    const auto sound = scratch.getChildFile ("kick.wav");
    juce::WavAudioFormat wav;
    if (auto out = std::unique_ptr<juce::AudioFormatWriter> (
            wav.createWriterFor (new juce::FileOutputStream (sound), 44100.0, 1, 16, {}, 0)))
    {
        const auto audio = hit (800);
        out->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    UserKit kit;
    kit.id = "user.0123456789abcdef0123456789abcdef";
    kit.name = "SEED KIT";
    UserSample sample;
    sample.id = "kick";
    sample.name = "KICK";
    sample.path = sound.getFullPathName();
    sample.role = Role::kick;
    kit.samples.push_back (sample);
    const auto folder = scratch.getChildFile ("kit");
    UserKit::saveToFolder (kit, folder);
    seedFile ("userkit", "kit.tolvakit", folder.getChildFile ("kit.tolvakit"));
}

void storeSeeds (const juce::File& scratch)
{
    const auto bank = writeGrooveBank (grooves());
    seed ("groovebank", "bank.grvs", bank.getData(), bank.getSize());

    const auto presetsFile = scratch.getChildFile ("Mix presets.json");
    mixpreset::Store presets (presetsFile);
    mixpreset::Preset preset;
    preset.name = "SEED MIX";
    presets.add (preset);
    seedFile ("mixpresets", "Mix presets.json", presetsFile);

    AppSettings settings;
    settings.onboarding = "done";
    settings.genres.add ("trap");
    settings.lastUpdateCheck = 1767225600000;
    settings.artistName = "SEED";
    settings.save();
    seedFile ("appsettings", "settings.json", settingsFile());

    seedText ("stores", "saved-sounds.json",
              "{\r\n  \"version\": 1,\r\n  \"sounds\": [\"seed.pack:s1\"],\r\n  \"collections\": [{\"id\": \"c1\", "
              "\"name\": \"MINE\", \"sounds\": [\"seed.pack:s1\"]}]\r\n}");
    seedText ("stores", "sound-identities.json",
              "{\r\n  \"version\": 1,\r\n  \"sounds\": {\"seed.pack:s1\": \"kick\", \"seed.pack:s2\": \"snare\"}\r\n}");
    seedText ("outsidejson", "numbers.json", "{\"a\": [1, -2.5e-3, 123456789012345678, true, null, \"x\\u00e9\"]}");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tolva_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juceRunning;
    test::TempDataRoot root;
    corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    corpus.deleteRecursively();
    packSeeds (root.root());
    sessionSeeds();
    kitSeeds (root.root());
    midiSeeds (root.root());
    storeSeeds (root.root());
    return 0;
}
