// Every writer of a user's file on a disk that fails it: a small tmpfs filled to the last byte or
// made read-only, and a child process whose writes are cut short at a few lengths. Each time the
// writer must report the failure and leave every file as it was; when the file fits, the new one
// must be there whole.
#include "SmallDisk.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/FileReplace.h"
#include "core/SessionWriter.h"
#include "core/SettingsFile.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "export/WavWriter.h"
#include "kitbuilder/KitExport.h"
#include "kitbuilder/PhoneKits.h"
#include "library/LibraryIndex.h"
#include "library/PackFile.h"
#include "library/PackWriter.h"
#include "library/UserKit.h"
#include "mix/MixPresetStore.h"
#include "processor/BuiltSoundRender.h"
#include "ui/takes/ExportSave.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <map>

using namespace dusker;

namespace
{
// A writer: version 1 is the old content, 2 the new; holds tells whether the folder has that
// version complete.
struct Writer
{
    // Goes into the trace of a failed check, so it has to tell this writer from the others.
    const char* name;
    // Returns what the writer itself reported. The faulted calls run in a child process, so
    // nothing a write keeps in memory reaches later calls; whatever version 2 needs of version 1
    // has to come from the folder.
    std::function<bool (const juce::File& folder, int version)> write;
    // Runs again after each fault, while the same snapshot of the folder is still in use for the
    // next one, so it may read files but must not change or add any.
    std::function<bool (const juce::File& folder, int version)> holds;
};

// Samples between -0.8 and 0.8. The seed fixes them: the same one gives the same audio at every
// call, another gives the other version different content.
juce::AudioBuffer<float> noise (int channels, int samples, int seed)
{
    juce::AudioBuffer<float> b (channels, samples);
    juce::Random r (seed);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, r.nextFloat() * 1.6f - 0.8f);
    return b;
}

// Samples of a WAV file, or -1 when it does not read whole.
juce::int64 wavLength (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The reader takes over the stream, and the true has a failed opening delete it too, so
    // nothing is left to free here.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    if (reader == nullptr)
        return -1;
    // The header may promise more audio than the disk took, so the promised length is held against
    // the file's size. Stereo at 16 bits makes 2 * 16 / 8 = 4 bytes a frame, so a header telling
    // 30000 frames needs a file of at least 120000 bytes.
    const auto bytesPerFrame = reader->numChannels * reader->bitsPerSample / 8;
    return file.getSize() >= reader->lengthInSamples * bytesPerFrame ? reader->lengthInSamples : -1;
}

// Every file below the folder (the filler aside) with its bytes.
std::map<juce::String, std::vector<char>> contentOf (const juce::File& folder)
{
    // Keyed by the path below the folder, so == on two of these maps finds a changed byte, a
    // missing file and an extra one, such as a temporary left behind.
    std::map<juce::String, std::vector<char>> content;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
    {
        if (entry.getFile().getFileName() == ".filler")
            continue;
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData (bytes);
        const auto* data = static_cast<const char*> (bytes.getData());
        content[entry.getFile().getRelativePathFrom (folder)] = std::vector<char> (data, data + bytes.getSize());
    }
    return content;
}

// The filler makes the versions differ in size too: 20000 characters for version 1, 40000 for
// version 2. The state is built alike at each call, so a loaded one can be compared with a fresh
// one.
juce::ValueTree takeState (int version)
{
    juce::ValueTree state ("DUSKER_STATE");
    state.setProperty ("filler", juce::String::repeatedString ("0123456789", 2000 * version), nullptr);
    state.appendChild (writeSession (SessionState()), nullptr);
    return state;
}

// Wraps the state as a child of the preset tree; readState is expected to give back the inner
// state alone.
juce::ValueTree savedTakeTree (int version)
{
    juce::ValueTree tree ("DUSKER_PRESET");
    tree.setProperty ("version", 1, nullptr);
    tree.setProperty ("name", "Take " + juce::String (version), nullptr);
    tree.appendChild (takeState (version), nullptr);
    return tree;
}

// The pack's name carries the version, which the check reads back. The audio grows from 6000 to
// 12000 samples, while the ids stay the same.
PackWriter packOf (int version)
{
    PackWriter pack ("test.pack", "Pack " + juce::String (version));
    pack.addSample ("s1", "kick", "Kick", noise (1, 6000 * version, version), 44100.0, 16);
    PackKit kit;
    kit.id = "k1";
    kit.name = "Kit";
    kit.samplesByRole.set ("kick", "s1");
    pack.addKit (kit);
    return pack;
}

// Loads a fresh store, so the count is what lies on disk and not what a writer still holds in
// memory.
int presetsIn (const juce::File& file)
{
    mixpreset::Store store (file);
    store.load();
    return (int) store.presets().size();
}

// Keeps the inputs of both versions away from the small disk and makes them before a fault is set,
// so that a failure comes from writing the output and not from reading a source.
class UserFileWriters : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    testsupport::TempFolder outside; // sources the writers copy from, on a disk that works

    void SetUp() override
    {
        for (int version : { 1, 2 })
        {
            ASSERT_TRUE (writeWav (noise (2, 30000 * version, version), 44100.0, sourceWav (version), 0.0, 0, nullptr));
            ASSERT_TRUE (writeWav (noise (2, 30000 * version, version), 44100.0, staging (version).getChildFile ("Tolva/loop.wav"), 0.0, 0, nullptr));
            ASSERT_TRUE (replaceFileText (staging (version).getChildFile ("Tolva/tolvapack.json"), "{\"v\": " + juce::String (version) + "}"));
        }
        juce::Image cover (juce::Image::RGB, 64, 64, true);
        juce::Graphics (cover).fillAll (juce::Colours::orange);
        // Flushed when it goes out of scope at the end of SetUp, before a test body can read the
        // cover.
        juce::FileOutputStream png (outside.path().getChildFile ("cover.png"));
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (cover, png));
    }
    juce::File sourceWav (int version) const { return outside.path().getChildFile ("source" + juce::String (version) + ".wav"); }
    juce::File staging (int version) const { return outside.path().getChildFile ("staging" + juce::String (version)); }
    // Both versions share one id, so saving version 2 has to replace the kit of version 1 and not
    // stand beside it; the name tells which of them was read back.
    UserKit userKit (int version)
    {
        UserKit kit;
        kit.id = "user.0123456789abcdef0123456789abcdef";
        kit.name = "Kit " + juce::String (version);
        UserSample s;
        s.id = "s1";
        s.name = "Kick";
        s.path = sourceWav (version).getFullPathName();
        kit.samples.push_back (s);
        return kit;
    }

    // A pack of one take whose audio, MIDI, sound and cover grow with the version.
    takepack::BuildRequest packRequest (const juce::File& folder, int version)
    {
        takepack::BuildRequest request;
        request.id = "0123456789abcdef0123456789abcdef";
        request.name = "Probe";
        request.target = folder.getChildFile ("Probe.zip");
        request.cover = outside.path().getChildFile ("cover.png");
        takepack::BuildTake take;
        take.name = "Take";
        take.tree = savedTakeTree (version);
        take.bpm = 92.0;
        // Called from inside build, after this method has returned, so version is captured by
        // value; a reference to it would dangle. The seed is moved by 10 so that the take's audio
        // differs from the sound's, which comes from sourceWav.
        take.writeAudio = [version] (const juce::File& f, const takepack::CancelTest&) {
            return writeWav (noise (2, 30000 * version, version + 10), 44100.0, f, 92.0, 4, nullptr);
        };
        take.writeMidi = [version] (const juce::File& f, const takepack::CancelTest&) {
            return replaceFileText (f, "MThd" + juce::String::repeatedString ("x", 5000 * version));
        };
        request.takes.push_back (take);
        request.sounds = { { "s1", sourceWav (version), "Kick" } };
        return request;
    }

    // Some of the lambdas capture this, so the list must not outlive the fixture. In some entries
    // version 2 replaces the file of version 1, in others it adds to what is there; the latter are
    // checked by a count.
    std::vector<Writer> writers()
    {
        return {
            { "session",
              [] (const juce::File& f, int v) {
                  SettingsFile settings (f.getChildFile ("Tolva.settings"));
                  // The version is the last character, after 24000 others in version 1 and 48000
                  // in version 2, so a value cut short no longer ends as the check expects.
                  settings.setValue ("filterState", juce::String::repeatedString ("session ", 3000 * v) + juce::String (v));
                  return settings.saveIfNeeded();
              },
              [] (const juce::File& f, int v) {
                  SettingsFile settings (f.getChildFile ("Tolva.settings"));
                  return settings.keptAside() == juce::File() && settings.getValue ("filterState").endsWith ("session " + juce::String (v));
              } },
            { "mix presets",
              [] (const juce::File& f, int v) {
                  mixpreset::Store store (f.getChildFile ("Mix presets.json"));
                  store.load();
                  // Adds only what the loaded store lacks: version 1 starts empty and adds "Preset
                  // 0" to "Preset 11", version 2 finds those 12 and adds "Preset 12" to make 13.
                  // No save follows, so each add has to reach the disk itself.
                  for (int i = (int) store.presets().size(); i < 11 + v; ++i)
                  {
                      mixpreset::Preset p;
                      p.name = "Preset " + juce::String (i);
                      if (store.add (p) == nullptr)
                          return false;
                  }
                  return true;
              },
              [] (const juce::File& f, int v) { return presetsIn (f.getChildFile ("Mix presets.json")) == 11 + v; } },
            { "saved take",
              [] (const juce::File& f, int v) { return takes::saveTake (f, "Take " + juce::String (v), {}, takeState (v)).wasOk(); },
              [] (const juce::File& f, int v) { return (int) takes::listSaved (f).size() == v; } },
            { "saved take's case-only rename",
              [] (const juce::File& f, int v) {
                  // Both steps keep the same state and differ in the letter case of the name
                  // alone: version 1 makes the file that version 2 renames.
                  if (v == 1)
                      return takes::saveTake (f, "loud take", {}, takeState (2)).wasOk();
                  return takes::renameTake (f, f.getChildFile ("loud take.ds9"), "LOUD TAKE", nullptr).wasOk();
              },
              [] (const juce::File& f, int v) {
                  const auto saved = takes::listSaved (f);
                  // Exactly one take must be listed: two would mean that the old name stayed
                  // beside the new one, none that the take was lost on the way.
                  return saved.size() == 1 && saved[0].name == (v == 1 ? "loud take" : "LOUD TAKE");
              } },
            { "preset",
              [] (const juce::File& f, int v) { return takes::savePreset (f, "Preset", {}, takeState (v), nullptr).wasOk(); },
              [] (const juce::File& f, int v) {
                  // Compares the whole tree, so a file that still parses but lacks part of the
                  // state does not pass.
                  return takes::readState (f.getChildFile ("Preset.ds9")).isEquivalentTo (takeState (v));
              } },
            { "saved take file",
              [] (const juce::File& f, int v) { return takes::writeTakeFile (savedTakeTree (v), f.getChildFile ("a.ds9")).wasOk(); },
              [] (const juce::File& f, int v) { return takes::readState (f.getChildFile ("a.ds9")).isEquivalentTo (takeState (v)); } },
            { "export over an old one",
              [this] (const juce::File& f, int v) { return exportsave::copyTo ({ sourceWav (v) }, f.getChildFile ("loop.wav"), false); },
              [this] (const juce::File& f, int v) { return wavLength (f.getChildFile ("loop.wav")) == wavLength (sourceWav (v)); } },
            { "stem",
              [] (const juce::File& f, int v) { return writeWav (noise (2, 25000 * v, v), 48000.0, f.getChildFile ("stem_01_kick.wav"), 120.0, 4, nullptr); },
              [] (const juce::File& f, int v) { return wavLength (f.getChildFile ("stem_01_kick.wav")) == 25000 * v; } },
            { "take pack",
              [this] (const juce::File& f, int v) { return takepack::zipFolder (staging (v), "Tolva", f.getChildFile ("takes.tolvapack"), {}); },
              [] (const juce::File& f, int v) {
                  juce::ZipFile zip (f.getChildFile ("takes.tolvapack"));
                  // The first Tolva is the name given to zipFolder, the second the folder inside
                  // staging. The text read is {"v": 1} or {"v": 2}, so the digit tells the
                  // version.
                  const auto* e = zip.getEntry ("Tolva/Tolva/tolvapack.json");
                  std::unique_ptr<juce::InputStream> in (e != nullptr ? zip.createStreamForEntry (*e) : nullptr);
                  return in != nullptr && in->readEntireStreamAsString().contains (juce::String (v));
              } },
            { "take pack build",
              [this] (const juce::File& f, int v) { return takepack::build (packRequest (f, v), [] { return false; }, {}).wasOk(); },
              [] (const juce::File& f, int v) {
                  juce::ZipFile zip (f.getChildFile ("Probe.zip"));
                  const auto* audio = zip.getEntry ("Probe/Take.wav");
                  const auto* sound = zip.getEntry ("Probe/Tolva/sounds/s1.wav");
                  // The sizes must exceed the bare samples, as a WAV file has a header too. For
                  // the take that is 2 channels * 30000 frames * 3 bytes = 180000 in version 1 and
                  // 360000 in version 2, for the sound at 2 bytes 120000 and 240000, so an archive
                  // of version 1 cannot pass as version 2.
                  return zip.getEntry ("Probe/Tolva/pack.json") != nullptr && zip.getEntry ("Probe/Take.mid") != nullptr
                         && zip.getEntry ("Probe/Tolva/cover.jpg") != nullptr && audio != nullptr && sound != nullptr
                         && audio->uncompressedSize > 2 * 30000 * 3 * v && sound->uncompressedSize > 2 * 30000 * 2 * v;
              } },
            { "kit export",
              [this] (const juce::File& f, int v) { return kit::zipFolder (staging (v), f.getChildFile ("Kit.zip")); },
              [] (const juce::File& f, int v) {
                  juce::ZipFile zip (f.getChildFile ("Kit.zip"));
                  // The archive's top folder is taken from its first entry, up to and including
                  // the first slash, so its name need not be known here. An archive without
                  // entries gives an empty name, which finds nothing and makes the check false.
                  const auto* e = zip.getEntry (zip.getNumEntries() > 0 ? zip.getEntry (0)->filename.upToFirstOccurrenceOf ("/", true, false) + "Tolva/tolvapack.json" : juce::String());
                  std::unique_ptr<juce::InputStream> in (e != nullptr ? zip.createStreamForEntry (*e) : nullptr);
                  return in != nullptr && in->readEntireStreamAsString().contains (juce::String (v));
              } },
            { "user kit folder",
              [this] (const juce::File& f, int v) { return UserKit::saveToFolder (userKit (v), f.getChildFile ("My kit")); },
              [] (const juce::File& f, int v) {
                  const auto xml = juce::parseXML (f.getChildFile ("My kit/kit.tolvakit"));
                  return xml != nullptr && xml->toString().contains ("Kit " + juce::String (v));
              } },
            { "user kit in the index",
              [this] (const juce::File& f, int v) {
                  LibraryIndex index;
                  // Loaded first so that the save of version 2 meets the kit that version 1 left
                  // in the folder.
                  index.loadUserKits (f);
                  return index.saveUserKit (userKit (v));
              },
              [] (const juce::File& f, int v) {
                  LibraryIndex index;
                  index.loadUserKits (f);
                  return index.getUserKits().size() == 1 && index.getUserKits()[0].name == "Kit " + juce::String (v);
              } },
            { "phone kit",
              [this] (const juce::File& f, int v) {
                  kit::TakeKitRequest request;
                  // A new id for each version, so version 2 has to add a second kit and leave the
                  // first alone.
                  request.id = "phone-" + juce::String (v);
                  request.takes = { { sourceWav (v), "Kick", "kicks" } };
                  return kit::buildKitFromTakes (f, request, [] (const juce::String&) { return false; }, nullptr, kit::renderBuiltSound).wasOk();
              },
              [] (const juce::File& f, int v) {
                  int built = 0;
                  // A kit folder counts only when its build.xml parses, so one left without it or
                  // with a cut one does not raise the number.
                  for (const auto& kit : f.findChildFiles (juce::File::findDirectories, false, "*"))
                      built += juce::parseXML (kit.getChildFile ("build.xml")) != nullptr ? 1 : 0;
                  return built == v;
              } },
            { "pack",
              [] (const juce::File& f, int v) { return packOf (v).writeTo (f.getChildFile ("test.pack")); },
              [] (const juce::File& f, int v) {
                  PackFile back;
                  return back.open (f.getChildFile ("test.pack")) && back.getManifest().packName == "Pack " + juce::String (v);
              } },
        };
    }
};

enum class Fault
{
    // The child's writes are cut at the case's limit in bytes; the other two faults do not use the
    // limit.
    shortWrite,
    noSpace,
    readOnly
};

// For each writer, version 1 is written and recorded, then version 2 is tried under every fault on
// that same folder, and at last without one. The cases build on each other: each starts from the
// files the failed one before it had to leave alone.
TEST_F (UserFileWriters, AFailedWriteIsReportedAndKeepsTheOldFilesAndOneThatFitsIsComplete)
{
    // A trial mount, gone again before the loop starts, so that a machine which cannot mount skips
    // the test instead of failing it.
    if (! test::SmallDisk (65536).mounted())
        GTEST_SKIP() << "a small disk of its own needs a tmpfs mount, which needs root";
    for (const auto& writer : writers())
    {
        SCOPED_TRACE (writer.name);
        // A fresh disk of 8 MiB for each writer, so no writer meets the files of another.
        test::SmallDisk disk (8 << 20);
        const auto folder = disk.folder();
        ASSERT_TRUE (writer.write (folder, 1));
        ASSERT_TRUE (writer.holds (folder, 1));
        const auto before = contentOf (folder);
        // The cuts are measured by the longest file of version 1: if that has 120000 bytes, writes
        // are cut at 1, 60000 and 119999.
        juce::int64 largest = 0;
        for (const auto& [name, bytes] : before)
            largest = std::max (largest, (juce::int64) bytes.size());

        struct Case
        {
            const char* name;
            Fault fault;
            juce::int64 limit;
        };
        const Case cases[] { { "cut after one byte", Fault::shortWrite, 1 },
                             { "cut half way", Fault::shortWrite, largest / 2 },
                             { "cut one byte short", Fault::shortWrite, largest - 1 },
                             { "no space", Fault::noSpace, 0 },
                             { "read-only folder", Fault::readOnly, 0 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            if (c.fault == Fault::noSpace)
                disk.fill();
            if (c.fault == Fault::readOnly)
                ASSERT_TRUE (disk.setReadOnly (true));
            // The result is empty when the child did not end normally, which is kept apart from a
            // false, the failure the writer is meant to report. The byte limit goes to the child's
            // call alone.
            const auto written = test::writeInChild ([&] { return writer.write (folder, 2); },
                                                     c.fault == Fault::shortWrite ? std::optional<juce::int64> (c.limit) : std::nullopt);
            // The faults are lifted before the results are checked, since a failed EXPECT lets the
            // loop go on and the next case needs a working disk.
            disk.empty();
            if (c.fault == Fault::readOnly)
                ASSERT_TRUE (disk.setReadOnly (false));
            ASSERT_TRUE (written.has_value()) << "the writer's process did not end normally";
            EXPECT_FALSE (*written) << "reported success";
            EXPECT_TRUE (contentOf (folder) == before) << "the old files changed";
            EXPECT_TRUE (writer.holds (folder, 1));
        }

        // The same write on the same folder must now succeed, which shows that the failures above
        // came from the faults and that none of them left something that blocks a later write.
        EXPECT_TRUE (writer.write (folder, 2));
        EXPECT_TRUE (writer.holds (folder, 2));
        // The keys are paths, while the test for a temporary looks at the last part alone, so
        // files in subfolders are covered too.
        for (const auto& [name, bytes] : contentOf (folder))
            EXPECT_FALSE (isTemporaryFileName (juce::File (name).getFileName())) << name;
    }
}
} // namespace
