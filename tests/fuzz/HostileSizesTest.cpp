// Inputs whose cost grew with the square of their size: a saved analysis whose tree the
// pre-check walked otherwise than the framework's reader, files well under their readers' caps,
// and texts of many different names, which the framework's process-wide pool of names inserts
// one by one into a sorted array. Each is read or refused in a moment, nothing is written, and
// each reader's time grows with its input's size, not with its square.
#include <gtest/gtest.h>
#include "FuzzEntries.h"
#include "ReaderAftermath.h"
#include "RegressionInputs.h"
#include "ScopedEnvironment.h"
#include "TempDataRoot.h"

#include "core/AudioFileOpening.h"
#include "core/DataFolders.h"
#include "core/SettingsFile.h"
#include "core/OutsideJson.h"
#include "core/Utf8Check.h"
#include "export/TakePackOpen.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include "library/PackFile.h"
#include "mix/automix/Archive.h"
#include "mix/automix/AutoMixResult.h"
#include "processor/DuskerProcessor.h"
#include "processor/LibraryShelf.h"
#include "processor/SavedSounds.h"
#include "processor/SoundIdentities.h"
#include "processor/ShelfTimes.h"

#include <functional>
#include "ProcessorFields.h"

using namespace dusker;
using fuzz::regressionBytes;
using fuzz::entriesIn;
using fuzz::expectPlaysAndSaves;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr double budgetMs = 2000.0; // the sanitizers run the same work many times slower
#else
constexpr double budgetMs = 100.0;
#endif

// The quickest of some runs, in milliseconds. Each run starts with the pool of names holding
// only the names still in use, as it does after its own sweep every 30 s: a run after the first
// would otherwise find the names of the one before still pooled.
double millisecondsOf (const std::function<void()>& work, int runs = 3)
{
    double best = 1.0e9;
    for (int run = 0; run < runs; ++run)
    {
        juce::StringPool::getGlobalPool().garbageCollect();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        work();
        best = std::min (best, juce::Time::getMillisecondCounterHiRes() - start);
    }
    return best;
}

juce::String textOf (const juce::MemoryBlock& bytes)
{
    return utf8::toText (bytes.getData(), bytes.getSize()).value_or (juce::String());
}

class HostileSizes : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    juce::File folder (const char* name) const { return root.root().getChildFile (name); }
};
} // namespace

TEST_F (HostileSizes, SavedAnalysesThatOverReadHungOrCopiedToNothingAreRefusedAtOnce)
{
    for (const char* name : { "automix_tree_desync_utf8_overread.bin", "automix_tree_empty_name_desync_hang.bin",
                              "automix_tree_hang.fuzzer.bin", "automix_empty_zlib_stream_memcpy_null.bin" })
    {
        SCOPED_TRACE (name);
        const auto archive = regressionBytes (name);
        const auto packed = automix::packAnalysis (archive.getData(), archive.getSize());
        ASSERT_FALSE (packed.isEmpty());
        std::shared_ptr<const automix::Result> restored;
        EXPECT_LT (millisecondsOf ([&] { restored = automix::restoreResult (packed); }), budgetMs);
        EXPECT_EQ (restored, nullptr);
    }

    // The same analyses in a project's state: the mixer's ask finds no kept mix, the session
    // around it opens, and the plug-in plays and saves.
    for (const char* name : { "state_automix_tree_desync_utf8_overread.bin", "state_automix_tree_empty_name_desync_hang.bin",
                              "state_automix_empty_zlib_stream_memcpy_null.bin" })
    {
        SCOPED_TRACE (name);
        DuskerProcessor p;
        const auto bytes = regressionBytes (name);
        std::shared_ptr<const automix::Result> kept;
        EXPECT_LT (millisecondsOf ([&] {
                       p.setStateInformation (bytes.getData(), (int) bytes.getSize());
                       kept = p.currentAutoMixResult();
                   }),
                   budgetMs);
        EXPECT_EQ (kept, nullptr);
        expectPlaysAndSaves (p);
    }
}

TEST (TreeCheck, WhatItAcceptsTheFrameworkReadsToTheSameEndOnEveryFuzzInput)
{
    // Every length-prefixed run of every regression input and seed (the archive's trees are
    // such runs), and each whole input.
    int accepted = 0;
    for (const auto& file : fuzz::fuzzFolder().findChildFiles (juce::File::findFiles, true))
    {
        if (file.getFileName() == "README.md" || file.hasFileExtension ("py") || file.hasFileExtension ("cpp"))
            continue;
        const auto bytes = fuzz::inputBytes (file);
        const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
        const auto size = bytes.getSize();
        auto compare = [&] (size_t at, size_t length) {
            if (! automix::treeStreamLooksSafe (data + at, length))
                return;
            ++accepted;
            juce::MemoryInputStream in (data + at, length, false);
            const auto tree = juce::ValueTree::readFromStream (in);
            EXPECT_TRUE (tree.isValid()) << file.getFileName() << " at " << at;
            EXPECT_EQ ((size_t) in.getPosition(), length) << file.getFileName() << " at " << at;
        };
        compare (0, size);
        for (size_t at = 0; at + 4 <= size; ++at)
        {
            const auto length = (std::int32_t) juce::ByteOrder::littleEndianInt (data + at);
            if (length > 0 && (size_t) length <= size - at - 4)
                compare (at + 4, (size_t) length);
        }
    }
    EXPECT_GE (accepted, 7); // the seed analysis's mixes and session at least

    // Where the framework's reader reads otherwise than the writer wrote: an empty property name
    // (no value is read after it), an empty child type (the parent ends there), negative counts.
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> refused = {
        { "empty property name", { 'A', 0, 1, 1, 0, 1, 1, 5, 0 } },
        { "empty child type", { 'A', 0, 0, 1, 2, 0, 'B', 0, 0, 0 } },
        { "negative property count", { 'A', 0, 0x81, 1, 0 } },
        { "negative child count", { 'A', 0, 0, 0x81, 1 } },
        { "bytes after the tree", { 'A', 0, 0, 0, 0 } },
        { "a claim of 0x3fffffff properties", { 'A', 0, 4, 0xff, 0xff, 0xff, 0x3f, 0 } },
    };
    for (const auto& c : refused)
        EXPECT_FALSE (automix::treeStreamLooksSafe (c.bytes.data(), c.bytes.size())) << c.name;
    const std::vector<std::uint8_t> plain = { 'A', 0, 1, 1, 'k', 0, 1, 1, 2, 0 }; // A with k = true
    EXPECT_TRUE (automix::treeStreamLooksSafe (plain.data(), plain.size()));
}

TEST_F (HostileSizes, JsonObjectsWithManyMembersAreRefusedAtOnce)
{
    const auto json = textOf (regressionBytes ("outside_json_object_20k_keys_quadratic.json.gz"));
    juce::var parsed;
    bool ok = true;
    EXPECT_LT (millisecondsOf ([&] { ok = parseOutsideJson (json, 32, parsed); }), budgetMs);
    EXPECT_FALSE (ok);

    PackFile pack;
    const auto packFile = fuzz::writeRegression (folder ("in").getChildFile ("many.pack"), "pack_manifest_20k_keys_quadratic.pack.gz");
    EXPECT_LT (millisecondsOf ([&] { ok = pack.open (packFile); }), budgetMs);
    EXPECT_FALSE (ok);

    const auto incoming = folder ("Take packs").getChildFile (".incoming");
    const auto zip = fuzz::writeRegression (folder ("in").getChildFile ("many.zip"), "takepack_manifest_80k_keys_quadratic.zip");
    takepack::OpenedPack opened;
    EXPECT_LT (millisecondsOf ([&] { opened = takepack::openPack (zip, incoming, takepack::defaultUnpackLimit); }), budgetMs);
    EXPECT_EQ (opened.result.getErrorMessage(), "MADE BY A NEWER TOLVA, OR NOT A TAKE PACK");
    EXPECT_EQ (entriesIn (incoming), 0);

    // An object of as many members as the program keeps still reads.
    juce::String members;
    for (int i = 0; i < (int) LibraryShelf::timesLimit; ++i)
        members << (i > 0 ? "," : "") << "\"k" << i << "\":" << i;
    EXPECT_TRUE (parseOutsideJson ("{" + members + "}", 32, parsed));
    EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), (int) LibraryShelf::timesLimit);
}

TEST_F (HostileSizes, AHostStateWithManyAttributesOnOneElementIsRefusedAtOnce)
{
    DuskerProcessor p;
    fieldsOf (p).takeName = "KEPT";
    const auto bytes = regressionBytes ("state_element_20k_attributes_quadratic.bin.gz");
    EXPECT_LT (millisecondsOf ([&] { p.setStateInformation (bytes.getData(), (int) bytes.getSize()); }), budgetMs);
    EXPECT_EQ (fieldsOf (p).takeName, "KEPT");
    expectPlaysAndSaves (p);
}

TEST_F (HostileSizes, LongStoresReadAtOnceAndTheShelfTrimsInOnePass)
{
    const auto sounds = fuzz::writeRegression (dataFile ("Saved sounds.json"), "saved_sounds_20k_dedupe_quadratic.json.gz");
    SavedSounds saved (sounds);
    EXPECT_LT (millisecondsOf ([&] { saved.load(); }), budgetMs);
    EXPECT_EQ (saved.sounds.size(), 20000);

    const auto shelfFile = fuzz::writeRegression (libraryShelfFile(), "saved_shelf_20k_dedupe_quadratic.json.gz");
    LibraryShelf shelf (shelfFile);
    EXPECT_LT (millisecondsOf ([&] { shelf.load(); }), budgetMs);
    EXPECT_EQ (shelf.saved.size(), 20000);

    // More times than one object may hold: refused, and the file is kept.
    fuzz::writeRegression (shelfFile, "saved_shelf_kitsused_20k_trim_quadratic.json.gz");
    juce::Result noted = juce::Result::ok();
    EXPECT_LT (millisecondsOf ([&] { noted = shelf.noteKitUsed ("new", 1); }), budgetMs);
    EXPECT_EQ (noted.getErrorMessage(), "Could not read the library shelf. The file was kept.");
    juce::MemoryBlock after;
    shelfFile.loadFileAsData (after);
    EXPECT_EQ (after, regressionBytes ("saved_shelf_kitsused_20k_trim_quadratic.json.gz"));

    // The times a file under the store cap can carry (hundreds of thousands) trim to the newest
    // in one pass: five times as many take no more than ten times as long.
    const auto timesOf = [] (int n) {
        std::map<juce::String, juce::int64> times;
        for (int i = 0; i < n; ++i)
            times["k" + juce::String (i)] = 10 + i;
        return times;
    };
    const auto trimMs = [&] (int n) {
        double best = 1.0e9;
        for (int run = 0; run < 3; ++run)
        {
            auto times = timesOf (n);
            const auto start = juce::Time::getMillisecondCounterHiRes();
            shelftimes::trim (times, LibraryShelf::timesLimit);
            best = std::min (best, juce::Time::getMillisecondCounterHiRes() - start);
        }
        return best;
    };
    const auto small = trimMs (20000), large = trimMs (100000);
    EXPECT_LT (large, 10.0 * std::max (small, 20.0)) << small << " ms, then " << large << " ms";
    auto times = timesOf (100000);
    shelftimes::trim (times, LibraryShelf::timesLimit);
    ASSERT_EQ (times.size(), LibraryShelf::timesLimit);
    EXPECT_EQ (LibraryShelf::timeOf (times, "k99999"), 10 + 99999);
    EXPECT_EQ (LibraryShelf::timeOf (times, "k" + juce::String (100000 - 4096)), 10 + 100000 - 4096);
    EXPECT_EQ (LibraryShelf::timeOf (times, "k" + juce::String (100000 - 4097)), 0);

    std::map<juce::String, juce::int64> tied { { "b", 5 }, { "a", 5 }, { "c", 5 } };
    for (int i = 0; i < (int) LibraryShelf::timesLimit - 2; ++i)
        tied["n" + juce::String (i)] = 100 + i;
    shelftimes::trim (tied, LibraryShelf::timesLimit);
    EXPECT_EQ (tied.count ("a"), 0u);
    EXPECT_EQ (tied.count ("b"), 1u);
    EXPECT_EQ (tied.count ("c"), 1u);
}

TEST_F (HostileSizes, AWavHeaderThatClaimsMoreThanItsFileHoldsIsRefusedBeforeAnyAllocation)
{
    const auto wav = fuzz::writeSelected (folder ("in").getChildFile ("claim.wav"), "kitbuilder_take_wav_4mhz_64mib_claim.sel2.wav");
    kit::Sample sample;
    EXPECT_LT (millisecondsOf ([&] { sample = kit::readAudioFile (wav); }), budgetMs);
    EXPECT_EQ (sample, nullptr);
}

// Settings files that hung or over-read the framework's XML reader, texts of many different
// names and a WAV header past the framework's channel types, each through the reader it reached:
// refused in a moment, and a settings file kept aside as it was.
TEST_F (HostileSizes, SettingsFilesManyNamesAndWideWavHeadersAreRefusedAtOnce)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr double limitMs = 1000.0;
#else
    constexpr double limitMs = 100.0;
#endif
    const auto settingsFolder = folder ("settings");
    for (const char* name : { "settingsfile_xml_attribute_cut_utf8_lead_overread.settings",
                              "settingsfile_xml_cut_inside_utf8_char_overread.settings",
                              "settingsfile_xml_text_cut_utf8_lead_overread.settings",
                              "settingsfile_xml_processing_instruction_invalid_utf8_overread.settings",
                              "settingsfile_xml_comment_invalid_utf8_overread.settings",
                              "settingsfile_xml_header_invalid_utf8_overread.fuzzer-min.settings",
                              "settingsfile_xml_processing_instruction_then_text_hang.settings",
                              "settingsfile_audiosetup_value_processing_instruction_then_text_hang.settings" })
    {
        SCOPED_TRACE (name);
        settingsFolder.deleteRecursively();
        std::unique_ptr<SettingsFile> settings;
        const auto file = fuzz::writeRegression (settingsFolder.getChildFile ("Tolva.settings"), name);
        EXPECT_LT (millisecondsOf ([&] { settings = std::make_unique<SettingsFile> (file); }, 1), limitMs);
        EXPECT_EQ (settings->getAllProperties().size(), 0);
        EXPECT_FALSE (settings->trouble().isEmpty());
        juce::MemoryBlock kept;
        ASSERT_TRUE (settings->keptAside().loadFileAsData (kept));
        EXPECT_EQ (kept, regressionBytes (name));
    }

    const auto refusedAtOnce = [&] (const char* name, const std::function<bool()>& refused) {
        SCOPED_TRACE (name);
        bool wasRefused = false;
        EXPECT_LT (millisecondsOf ([&] { wasRefused = refused(); }), limitMs);
        EXPECT_TRUE (wasRefused);
    };
    const auto json = textOf (regressionBytes ("outside_json_distinct_keys_100k_pool_quadratic.json.gz"));
    refusedAtOnce ("outside json", [&] {
        juce::var parsed;
        return ! parseOutsideJson (json, 32, parsed);
    });
    const auto pack = fuzz::writeRegression (folder ("in").getChildFile ("names.pack"), "pack_manifest_distinct_keys_100k_pool_quadratic.pack.gz");
    refusedAtOnce ("pack", [&] { return ! PackFile().open (pack); });
    const auto incoming = folder ("Take packs").getChildFile (".incoming");
    const auto zip = fuzz::writeRegression (folder ("in").getChildFile ("names.zip"), "takepack_manifest_distinct_keys_80k_pool_quadratic.zip");
    refusedAtOnce ("take pack", [&] { return takepack::openPack (zip, incoming, takepack::defaultUnpackLimit).result.failed(); });
    EXPECT_EQ (entriesIn (incoming), 0);
    const auto store = fuzz::writeRegression (dataFile ("Saved sounds.json"), "saved_sounds_distinct_keys_100k_pool_quadratic.json.gz");
    refusedAtOnce ("saved sounds", [&] {
        SavedSounds saved (store);
        saved.load();
        return saved.sounds.isEmpty();
    });
    refusedAtOnce ("sound identities", [&] { return readSoundIdentities (store).empty(); });

    DuskerProcessor p;
    fieldsOf (p).takeName = "KEPT";
    const auto state = regressionBytes ("state_28x4096_distinct_attributes_pool_quadratic.bin.gz");
    refusedAtOnce ("host state", [&] {
        p.setStateInformation (state.getData(), (int) state.getSize());
        return fieldsOf (p).takeName == "KEPT";
    });
    expectPlaysAndSaves (p);

    // The WAV through the kit builder, and by its content under another name.
    const auto wav = fuzz::writeSelected (folder ("in").getChildFile ("wide.wav"), "kitbuilder_wav_extensible_65535_channels_enum_ub.sel2.bin");
    refusedAtOnce ("kit builder wav", [&] { return kit::readAudioFile (wav) == nullptr; });
    const auto misnamed = fuzz::writeRegression (folder ("in").getChildFile ("wide.flac"), "wav_extensible_65535_channels_enum_ub.wav");
    refusedAtOnce ("misnamed wav", [&] { return headerSeconds (misnamed) < 0.0; });
    EXPECT_EQ (fuzz::selectedBytes ("audio_wav_extensible_65535_channels_enum_ub.sel0.bin"),
               regressionBytes ("wav_extensible_65535_channels_enum_ub.wav"));
}

// The hand-made forms (tests/fuzz/make_inputs.py) at 20k and 100k, those of different names at
// 40k and 200k, where the square of the framework's pool outweighs the rest: the larger may take
// no more than ten times the smaller (with a floor of 20 ms against noise on a loaded machine).
TEST_F (HostileSizes, EveryReadersTimeGrowsWithItsInputNotWithItsSquare)
{
    const auto forms = folder ("forms");
    ASSERT_TRUE (forms.createDirectory());
    const test::ScopedEnvironment corpus ("TOLVA_CORPUS", fuzz::fuzzFolder().getChildFile ("corpus").getFullPathName());
    for (int n : { 20000, 40000, 100000, 200000 })
    {
        juce::ChildProcess make;
        ASSERT_TRUE (make.start (juce::StringArray { "python3", fuzz::fuzzFolder().getChildFile ("make_inputs.py").getFullPathName(),
                                                     juce::String (n), forms.getFullPathName() }));
        make.waitForProcessToFinish (60000);
        ASSERT_EQ (make.getExitCode(), 0u) << make.readAllProcessOutput();
    }
    DuskerProcessor processor;
    const auto incoming = folder ("Take packs").getChildFile (".incoming");
    struct Case
    {
        const char* form; // %d for the size
        std::function<void (const juce::File&)> read;
        int small = 20000;
    };
    const Case cases[] = {
        { "outsidejson_object_%d_keys.json",
          [] (const juce::File& f) {
              juce::var v;
              readOutsideJsonFile (f, 32, v);
          } },
        { "pack_manifest_%d_keys.pack", [] (const juce::File& f) { PackFile().open (f); } },
        { "takepack_manifest_%d_keys.zip",
          [&] (const juce::File& f) { takepack::openPack (f, incoming, takepack::defaultUnpackLimit); } },
        { "state_element_%d_attributes.bin",
          [&] (const juce::File& f) {
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
          } },
        { "stores_saved_sounds_%d.json", [] (const juce::File& f) { SavedSounds (f).load(); } },
        // Many different names, 64 to an object or an element.
        { "outsidejson_distinct_%d_names.json",
          [] (const juce::File& f) {
              juce::var v;
              readOutsideJsonFile (f, 32, v);
          },
          40000 },
        { "pack_manifest_distinct_%d_names.pack", [] (const juce::File& f) { PackFile().open (f); }, 40000 },
        // At 200k the manifest passes its 1 MiB cap. The smaller opens: what it unpacked goes.
        { "takepack_manifest_distinct_%d_names.zip",
          [&] (const juce::File& f) {
              takepack::openPack (f, incoming, takepack::defaultUnpackLimit);
              incoming.deleteRecursively();
          } },
        { "state_distinct_%d_names.bin",
          [&] (const juce::File& f) {
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
          },
          40000 },
        { "stores_distinct_%d_names.json", [] (const juce::File& f) { SavedSounds (f).load(); }, 40000 },
        { "stores_distinct_%d_names.json", [] (const juce::File& f) { readSoundIdentities (f); }, 40000 },
        { "libshelf_saved_%d.json", [] (const juce::File& f) { LibraryShelf { f }; } },
        { "libshelf_kitsused_%d.json",
          [] (const juce::File& f) {
              const auto copy = f.getSiblingFile ("shelf-copy.json");
              f.copyFileTo (copy);
              LibraryShelf (copy).noteKitUsed ("new", 1);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.form);
        const auto formOf = [&] (int n) { return forms.getChildFile (juce::String::formatted (c.form, n)); };
        const auto small = millisecondsOf ([&] { c.read (formOf (c.small)); }, 5);
        const auto large = millisecondsOf ([&] { c.read (formOf (5 * c.small)); }, 5);
        EXPECT_LT (large, 10.0 * std::max (small, 20.0)) << small << " ms, then " << large << " ms";
    }
    EXPECT_EQ (entriesIn (incoming), 0);
}
