// Writes the seed corpus of the fuzz targets from files the program itself writes: a pack with
// sounds, a kit, a cover, artwork and grooves; a host state; a session; a user kit; mix presets;
// the settings files and the data-folder stores; a take pack, saved takes, a kit builder's files,
// an automatic mix's saved analysis, online stores, diagnostics texts, audio files, pictures and a
// MIDI export. Run by scripts/fuzz-seeds; the output is committed.
#include "AutomixRig.h"
#include "TempDataRoot.h"

#include "core/AppSettings.h"
#include "core/SettingsFile.h"
#include "diagnostics/DiagnosticsLog.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "export/TakePackShelf.h"
#include "kitbuilder/KitBuilderService.h"
#include "online/LibrarySync.h"
#include "library/LibraryService.h"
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
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Set once by main before the first seed is written. Every seed function writes below it.
juce::File corpus;

// Writes corpus/<entry>/<name>. The entry must be spelt exactly as the fuzz entry is named,
// because the replay test looks for seeds in the folder of that name. A second seed with the same
// entry and name replaces the first.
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

// The size leaves out the terminating null, so the seed holds the text's UTF-8 bytes and nothing
// after them.
void seedText (const char* entry, const char* name, const juce::String& text)
{
    seed (entry, name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The replay test depends on this drawing: the width of 24, orange at the corner (0, 0), and blue
// at (10, 8), the middle of an ellipse that starts at (4, 2) and is 12 wide and high. The
// see-through orange gives the PNG real alpha values, which a JPEG can't hold.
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

// A sine that dies away by a factor of e every 300 samples. At 1200 samples the envelope is down
// to about exp(-4), or 0.018, so the sound ends near silence. It uses no random numbers, so a new
// run gives the same audio.
juce::AudioBuffer<float> hit (int length)
{
    juce::AudioBuffer<float> audio (1, length);
    for (int i = 0; i < length; ++i)
        audio.setSample (0, i, std::sin ((float) i * 0.2f) * std::exp (-(float) i / 300.0f));
    return audio;
}

// One preset with a kick on steps 0, 4, 8 and 12 of 16. It goes both into the pack's grooves chunk
// and into the separate groove bank seed.
std::vector<GroovePreset> grooves()
{
    RolePattern kick {};
    parseStepPattern ("x...x...x...x...", kick);
    return { GroovePreset ("groove.one", "ONE", 1, 94.0, { { Role::kick, kick } }) };
}

void packSeeds (const juce::File& scratch)
{
    PackWriter writer ("seed.pack", "SEED PACK");
    // The ids tie the pack together: describeSample and the kit below refer to s1 and s2. The two
    // sounds differ in sample rate and bit depth, so one pack takes a reader through 16-bit and
    // 24-bit audio.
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
    // The cover is a PNG here and a JPEG in the second pack, so that reading a cover is seeded
    // with both formats.
    writer.setChunk (packformat::coverChunk, picture (png));
    writer.setChunk (packformat::artworkChunk, picture (jpeg));
    writer.setChunk (packformat::groovesChunk, writeGrooveBank (grooves()));
    const auto pack = scratch.getChildFile ("seed.pack");
    writer.writeTo (pack);
    seedFile ("pack", "seed.pack", pack);
    // The same pack is stored twice because two entries start from a pack, and each has its own
    // corpus folder.
    seedFile ("packsamples", "seed.pack", pack);

    // A small pack with no sounds, kits or grooves: the cover is the one thing set on it.
    PackWriter jpegCover ("seed.jpeg", "JPEG COVER");
    jpegCover.setChunk (packformat::coverChunk, picture (jpeg));
    const auto second = scratch.getChildFile ("jpeg.pack");
    jpegCover.writeTo (second);
    seedFile ("pack", "jpeg-cover.pack", second);
}

void sessionSeeds()
{
    DuskerProcessor p;
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::kick));
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::snare));
    fieldsOf (p).pattern.lanes[0].steps[0].push_back (Hit {});
    fieldsOf (p).takeName = "SEED \xc3\xa9";
    // The fields were changed directly, behind the processor's back, so it is told before its
    // state is taken.
    p.patternChanged();
    juce::MemoryBlock state;
    p.getStateInformation (state);
    seed ("state", "state.bin", state.getData(), state.getSize());

    // The session seed is built from the same pattern, but as bare session XML, without the
    // wrapping a host state has.
    SessionState session;
    session.pattern = fieldsOf (p).pattern;
    // createXml may give null. No session seed is written then, and the replay test fails on an
    // entry whose folder is empty.
    if (const auto xml = writeSession (session).createXml())
        seedText ("session", "session.xml", xml->toString());
}

void midiSeeds (const juce::File& scratch)
{
    PatternModel pattern;
    for (const auto role : { Role::kick, Role::snare, Role::closedHat })
        pattern.lanes.push_back (makeLane (role));
    // Lane numbers follow the order of the list above: 0 kick, 1 snare, 2 closed hat. The hat
    // plays on steps 0, 2, up to 14, which makes 8 hits, and with the kick on 0 and the snare on 4
    // the file has 10 notes to write.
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
    // The writer owns the stream and completes the WAV header when it is destroyed. Keeping it
    // inside the if closes the file before the kit that points to it is saved.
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
    // Only the kit's description becomes a seed. The sound it names stays in the scratch folder
    // and is gone when the replay reads the seed.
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
    // The file is copied straight after add(), with no save call between, so this depends on add()
    // having written to disk by the time it returns.
    seedFile ("mixpresets", "Mix presets.json", presetsFile);

    AppSettings settings;
    settings.onboarding = "done";
    settings.genres.add ("trap");
    // Too large for 32 bits, so the seed takes a reader through its 64-bit path.
    settings.lastUpdateCheck = 1767225600000;
    settings.artistName = "SEED";
    // save() is given no path and writes to the program's own settings place, so main must have
    // its TempDataRoot up before this runs.
    settings.save();
    seedFile ("appsettings", "settings.json", settingsFile());

    // The standalone program's own file, holding what JUCE's standalone and the window keep.
    const auto standaloneFile = scratch.getChildFile ("Tolva.settings");
    {
        SettingsFile standalone (standaloneFile);
        // The device name holds an en dash, three bytes in UTF-8. CharPointer_UTF8 is needed
        // because a juce::String made from a plain char pointer expects ASCII.
        standalone.setValue ("audioSetup", juce::String (juce::CharPointer_UTF8 (
                                               "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"Built-in Audio \xe2\x80\x93 "
                                               "Analog Stereo\" audioDeviceRate=\"48000.0\" audioDeviceBufferSize=\"512\"/>")));
        standalone.setValue ("shouldMuteInput", true);
        DuskerProcessor processor;
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        // This is JUCE's own encoding, a byte count, a dot and a different alphabet, which a
        // standard Base64 decoder can't read. MemoryBlock::fromBase64Encoding is its counterpart.
        standalone.setValue ("filterState", state.toBase64Encoding());
        standalone.setValue ("windowX", 40);
        standalone.setValue ("windowY", 30);
        // Written out here, and the object is gone at the end of the block, so the copy below sees
        // a finished file.
        standalone.saveIfNeeded();
    }
    seedFile ("settingsfile", "Tolva.settings", standaloneFile);

    // These two are typed out and not written by a store, so a change of the stores' format has to
    // be made here by hand. The ids join a pack and a sample: seed.pack:s1 is the kick of
    // packSeeds.
    seedText ("stores", "saved-sounds.json",
              "{\r\n  \"version\": 1,\r\n  \"sounds\": [\"seed.pack:s1\"],\r\n  \"collections\": [{\"id\": \"c1\", "
              "\"name\": \"MINE\", \"sounds\": [\"seed.pack:s1\"]}]\r\n}");
    seedText ("stores", "sound-identities.json",
              "{\r\n  \"version\": 1,\r\n  \"sounds\": {\"seed.pack:s1\": \"kick\", \"seed.pack:s2\": \"snare\"}\r\n}");
    // One small text with many kinds of value: a negative fraction with an exponent (-0.0025), an
    // integer that needs 64 bits, true, null, and an escape for a character outside ASCII, which
    // the doubled backslash keeps as an escape in the JSON.
    seedText ("outsidejson", "numbers.json", "{\"a\": [1, -2.5e-3, 123456789012345678, true, null, \"x\\u00e9\"]}");
}

// A seed for an entry that picks its reader by the first byte.
void seedSelected (const char* entry, const char* name, int reader, const juce::File& from)
{
    juce::MemoryBlock bytes;
    // The selector comes first and is one byte: reader 2 gives 0x02 and then the file unchanged.
    // The number must agree with how the entry numbers its readers, or the seed goes to the wrong
    // one. selectedBytes takes this byte off again.
    const char selector = (char) reader;
    bytes.append (&selector, 1);
    juce::MemoryBlock file;
    from.loadFileAsData (file);
    bytes.append (file.getData(), file.getSize());
    seed (entry, name, bytes.getData(), bytes.getSize());
}

void seedSelectedText (const char* entry, const char* name, int reader, const juce::String& text)
{
    const auto file = juce::File::createTempFile ("seed");
    // With JUCE's default line endings, each \n in the text is stored as \r\n, so these seeds have
    // Windows line ends even where the text shows none.
    file.replaceWithText (text);
    seedSelected (entry, name, reader, file);
    file.deleteFile();
}

void takePackSeeds (const juce::File& scratch)
{
    // Built by hand, with the session as its child, where sessionSeeds asks a processor for the
    // state. The tree is then used twice: as a take file of its own and as the one take in the
    // pack.
    juce::ValueTree state ("DUSKER_STATE");
    SessionState session;
    session.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    session.pattern.lanes[0].steps[0].push_back (Hit {});
    session.grooveName = "SEED";
    state.appendChild (writeSession (session), nullptr);
    const auto take = takes::stateTreeFor ("SEED TAKE", state);
    const auto takeFile = scratch.getChildFile ("seed.ds9");
    takes::writeTakeFile (take, takeFile);
    seedSelected ("takefiles", "take.ds9", 0, takeFile);

    takepack::BuildRequest request;
    request.id = "0123456789abcdef0123456789abcdef";
    request.name = "SEED PACK";
    request.by = "SEED";
    request.takes.push_back ({ "SEED TAKE", take, {}, {}, 94.0, 1 });
    request.target = scratch.getChildFile ("Seed pack.zip");
    takepack::build (request, [] { return false; }, [] (float) {});
    // The finished zip is a seed itself, and is then opened again below to fill the shelf.
    seedFile ("takepack", "seed-pack.zip", request.target);

    const auto shelfFolder = scratch.getChildFile ("Take packs");
    takepack::Shelf shelf (shelfFolder);
    // The pack takes the route of one that comes from outside: it is unpacked to .incoming under
    // the unpack limit, then kept on the shelf. The two files seeded below are there only once
    // keep() has run.
    const auto kept = shelf.keep (takepack::openPack (request.target, shelfFolder.getChildFile (".incoming"),
                                                       takepack::defaultUnpackLimit));
    // keep() decides the id, and the pack's folder bears that id, so the path is taken from its
    // result and not from the request.
    seedSelected ("takefiles", "pack.json", 1, shelfFolder.getChildFile (kept.id).getChildFile (takepack::manifestMember));
    seedSelected ("takefiles", "packs.json", 2, shelfFolder.getChildFile ("packs.json"));
}

void kitBuilderSeeds (const juce::File& scratch)
{
    kit::KitBuilderSetup setup;
    // Without the timer nothing is saved later on. Both files are read right after the calls
    // below, which must have written them by then.
    setup.startTimer = false;
    const auto root = scratch.getChildFile ("Built Kits");
    kit::KitBuilderService service (root, {}, setup);
    service.startNew ({});
    service.setMicInput ("Seed input", 2);
    const auto folder = root.getChildFile (service.getProject().id);
    seedSelected ("kitbuilder", "build.xml", 0, folder.getChildFile ("build.xml"));
    // The microphone choice lies in the root and not in the build's folder, as it belongs to no
    // single build.
    seedSelected ("kitbuilder", "mic.json", 1, root.getChildFile ("mic.json"));
}

void autoMixSeeds()
{
    // A small mix of two made-up parts, a kick and a snare. Only the analysis bytes of the result
    // are used; any audio it made is dropped.
    const auto result = automix::run (mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::snare, 4, 8, 0.85f, 1 } },
                                                            1, 22050.0, 21));
    // The entry packs its input as the program packs the archive, so the seed is the archive.
    juce::MemoryInputStream packed (result.analysis, false);
    // Neither stream owns or copies what it reads from: archive points to packed, and packed to
    // result.analysis. The order of declaration matters, as archive has to be destroyed first.
    juce::GZIPDecompressorInputStream archive (&packed, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock bytes;
    archive.readIntoMemoryBlock (bytes);
    seed ("automix", "analysis.bin", bytes.getData(), bytes.getSize());
}

void onlineSeeds (const juce::File& scratch)
{
    // Both replies go to reader 0, since each is an object with an items list. Their items have
    // different fields: the first describes a recording from a phone, the second a pack on offer.
    seedSelectedText ("online", "inbox-reply.json", 0,
                      R"({"items":[{"id":"0123456789abcdef","kind":"recording","name":"Phone take","sha256":"00","bytes":1200,)"
                      R"("seconds":1.5,"sample_rate":48000,"channels":1,"part":"kick","kit":{"id":"k1","name":"KIT"}}],)"
                      R"("more":false,"poll_after_ms":5000,"phone_open":true,"phone_drops":true})");
    seedSelectedText ("online", "catalogue-reply.json", 0,
                      R"({"items":[{"packId":"seed.pack","name":"SEED","version":"1","bytes":1200,"sha256":"00","url":"https://example.invalid/p"}]})");

    const auto folder = scratch.getChildFile ("online");
    auto service = makeFolderLibrary (folder.getChildFile ("library").getFullPathName(), 0);
    LibrarySync::Options options;
    options.dataFolder = folder;
    auto sync = std::make_unique<LibrarySync> (*service, options);
    catalogue::Pack pack;
    pack.packId = "seed.pack";
    pack.version = "1";
    pack.bytes = 1200;
    // Nothing is installed here. The call only notes the pack with the folder it would be in,
    // which is enough to produce a records file.
    sync->recordInstalled (pack, sync->installDirectory().getChildFile ("seed.pack"));
    // Asked for now because sync is handed to stopLibrarySync next and may not be usable
    // afterwards.
    const auto records = sync->recordsFile();
    // The sync is stopped before its records are read, so it can't be writing to the file while it
    // is copied.
    stopLibrarySync (sync, service);
    seedSelected ("online", "library-sync.json", 2, records);
}

void diagnosticsSeeds (const juce::File& scratch)
{
    const auto logFile = scratch.getChildFile ("diagnostics.log");
    {
        // The calls follow one whole session, from opening through notes to teardown and close, so
        // the seed holds a complete log. Breadcrumbs are drained last, and the block ends the
        // log's life before the file is read.
        diagnostics::DiagnosticsLog log (logFile);
        log.sessionOpen ("standalone seed");
        log.write ("a line of the log");
        log.breadcrumb ("seed", 1.0, 2.0);
        log.sessionNoted ("noted");
        log.sessionTeardown();
        log.sessionClose();
        log.drainBreadcrumbs();
    }
    seedSelected ("diagnostics", "session.log", 0, logFile);
    seedSelectedText ("diagnostics", "crash-note.txt", 1,
                      "TOLVA CRASH NOTE\npid 8812\nsignal SIGSEGV (11) code 1 address 0x0\nthread audio\ndoing loading a kit\n"
                      "image Tolva 65a1b2c3 0x400000\nframe 0 +0x1234\n");
    // Two JSON objects, each on its own line: a short header and then the report. As one document
    // this would not parse, so the reader has to split it at the line break.
    seedSelectedText ("diagnostics", "report.ips", 2,
                      "{\"bug_type\":\"309\",\"app_name\":\"Host\",\"os_version\":\"macOS 14.1\"}\n{\"pid\":7,\"procName\":\"Host\","
                      "\"captureTime\":\"2025-03-04 21:07:09.1200 +0100\",\"exception\":{\"type\":\"EXC_BAD_ACCESS\",\"signal\":\"SIGSEGV\"},"
                      "\"faultingThread\":0,\"threads\":[{\"name\":\"audio\",\"frames\":[{\"imageIndex\":0,\"imageOffset\":16}]}],"
                      "\"usedImages\":[{\"name\":\"Tolva\",\"path\":\"/Library/Audio/Plug-Ins/VST3/Tolva.vst3/Contents/MacOS/Tolva\"}]}");
    // Shares selector 2 with the report above although it is key=value lines and not JSON, so one
    // reader has to tell the two kinds apart.
    seedSelectedText ("diagnostics", "Report.wer", 2,
                      "Version=1\nEventType=BEX64\nEventTime=133856152290450000\nApplication Name=HOST.EXE\n"
                      "Sig[3].Name=Fault Module Name\nSig[3].Value=Tolva.vst3\nException Code=C0000005\n");
    // Holds the kinds of private detail a diagnostics text can pick up: a mail address, a home
    // folder, a token and a key in a link. All of them are invented, and must stay so, as the
    // corpus is committed.
    seedSelectedText ("diagnostics", "report.txt", 3,
                      "sent by someone@example.com from /home/someone/Music with token=abcdef0123456789 and https://x.invalid/?key=1");
}

void audioSeeds (const juce::File& scratch)
{
    const auto audio = hit (4000);
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    // The two arrays run in step, and the index is also the selector byte: 0 WAV, 1 AIFF, 2 FLAC,
    // 3 Ogg Vorbis. A new format goes at the end, or the existing numbers shift.
    juce::AudioFormat* formats[] = { &wav, &aiff, &flac, &ogg };
    const char* names[] = { "hit.wav", "hit.aif", "hit.flac", "hit.ogg" };
    for (int i = 0; i < 4; ++i)
    {
        const auto file = scratch.getChildFile (names[i]);
        {
            // Ogg Vorbis, at i == 3, has no bit depth to choose and takes an index into its list
            // of qualities instead. The others are written with 16 bits. The inner block destroys
            // the writer, which completes the file before it is copied.
            std::unique_ptr<juce::AudioFormatWriter> out (
                formats[i]->createWriterFor (new juce::FileOutputStream (file), 22050.0, 1, i == 3 ? 0 : 16, {}, i == 3 ? 4 : 0));
            if (out != nullptr)
                out->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }
        seedSelected ("audio", names[i], i, file);
    }
}

void pictureSeeds()
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    const auto pngBytes = picture (png);
    const auto jpegBytes = picture (jpeg);
    // These go in without a selector byte: the reader gets the picture alone and has to know its
    // format from its content.
    seed ("picture", "picture.png", pngBytes.getData(), pngBytes.getSize());
    seed ("picture", "picture.jpg", jpegBytes.getData(), jpegBytes.getSize());
    // JUCE writes no GIF: ImageMagick's 3 by 2 red picture, interlaced, one pixel transparent.
    static const unsigned char gif[] = { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x01, 0x00, 0x2c, 0x00, 0x00,
                                         0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x40, 0x02, 0x03, 0x44, 0x80, 0x50, 0x00, 0x3b };
    // sizeof gives the full byte count because gif is an array here; passed through a pointer it
    // would give the pointer's size.
    seed ("picture", "picture.gif", gif, sizeof gif);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tolva_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    // Must outlive everything below that draws or uses JUCE's message thread. Being declared
    // first, it is destroyed last, after the temporary data root.
    juce::ScopedJuceInitialiser_GUI juceRunning;
    test::TempDataRoot root;
    // A relative argument is taken from the current folder, an absolute one as it stands.
    corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Clears the whole folder, so seeds of dropped or renamed entries don't linger. Anything added
    // there by hand is lost too, and a wrong argument deletes the folder it names. It has to come
    // before the first seed.
    corpus.deleteRecursively();
    // The functions share one scratch folder, so the names they use in it, such as seed.pack, kit
    // and online, must stay distinct.
    packSeeds (root.root());
    sessionSeeds();
    kitSeeds (root.root());
    midiSeeds (root.root());
    storeSeeds (root.root());
    takePackSeeds (root.root());
    kitBuilderSeeds (root.root());
    autoMixSeeds();
    onlineSeeds (root.root());
    diagnosticsSeeds (root.root());
    audioSeeds (root.root());
    pictureSeeds();
    return 0;
}
