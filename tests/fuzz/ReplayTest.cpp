// Every input that once crashed a reader, and the seed corpus, through the fuzz entries; and
// for each regression input, what its reader now makes of it.
#include <gtest/gtest.h>
#include "FuzzEntries.h"
#include "ReaderAftermath.h"
#include "RegressionInputs.h"
#include "TempDataRoot.h"

#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/SessionCleaner.h"
#include "core/Utf8Check.h"
#include "grooves/GrooveBank.h"
#include "library/CataloguePack.h"
#include "core/OutsideJson.h"
#include "library/PackFile.h"
#include "library/PackManifest.h"
#include "library/PackFormat.h"
#include "processor/DuskerProcessor.h"
#include "processor/SavedSounds.h"
#include "core/XmlText.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
using fuzz::fuzzFolder;
using fuzz::regression;

// Searches subfolders too and skips a README.md at any depth, as that is text for people and not
// an input. The sort gives the same replay order whatever order the file system lists the files
// in.
juce::Array<juce::File> inputsUnder (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, true);
    files.removeIf ([] (const juce::File& f) { return f.getFileName() == "README.md"; });
    files.sort();
    return files;
}

// Bytes that are refused as text come back as the same empty string that an empty input gives.
juce::String textOf (const juce::MemoryBlock& bytes)
{
    return utf8::toText (bytes.getData(), bytes.getSize()).value_or (juce::String());
}

juce::File writeInput (const juce::File& file, const char* name)
{
    return fuzz::writeRegression (file, name);
}

// GoogleTest builds a new fixture for each test, so no test sees files that another one wrote. The
// root also outlives the processors and stores that are locals of a test body.
class Regressions : public ::testing::Test
{
protected:
    test::TempDataRoot root;
};
} // namespace

// Passes when each reader returns at all: what it returns is not looked at here, but in the
// Regressions tests below.
TEST (FuzzReplay, EveryRegressionInputAndSeedPassesItsReader)
{
    ASSERT_TRUE (fuzzFolder().isDirectory()) << "TOLVA_SOURCE_DIR is not set to the sources";
    const auto regressions = inputsUnder (fuzzFolder().getChildFile ("regressions"));
    // An empty or half-found folder would let the loop pass without reading anything, hence the
    // lower bound. Raise it as inputs are added, or leave it; lowering it weakens the check.
    EXPECT_GE (regressions.size(), 20);
    for (const auto& input : regressions)
    {
        SCOPED_TRACE (input.getFileName());
        const auto* entry = fuzz::entryForRegression (input);
        // Regression inputs lie in one place whatever their reader, so the entry is worked out
        // from the file. A new input that maps to no entry stops the test here, before the pointer
        // is used.
        ASSERT_NE (entry, nullptr);
        const auto bytes = fuzz::inputBytes (input);
        entry->read (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
    }

    int seeds = 0;
    for (const auto& e : fuzz::entries())
    {
        // Seeds are matched by folder: corpus/<entry name> holds those of one entry. A new entry
        // therefore needs a folder of exactly that name with at least one file in it.
        const auto corpus = inputsUnder (fuzzFolder().getChildFile ("corpus").getChildFile (e.name));
        EXPECT_FALSE (corpus.isEmpty()) << e.name << " has no seed";
        for (const auto& input : corpus)
        {
            SCOPED_TRACE (input.getRelativePathFrom (fuzzFolder()));
            const auto bytes = fuzz::inputBytes (input);
            e.read (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
            ++seeds;
        }
    }
    EXPECT_GT (seeds, 0);
}

TEST_F (Regressions, HostStatesWithBrokenTextAreRefusedAndThePluginPlaysOn)
{
    for (const char* name : { "state_splitwords_invalid_utf8.bin", "state_readhex32_truncated_utf8.bin",
                              "state_xml_header_pi_overread.bin" })
    {
        SCOPED_TRACE (name);
        DuskerProcessor p;
        // A marker set before the load. A refused state must leave it alone, while a state that
        // was taken in part could overwrite it.
        fieldsOf (p).takeName = "KEPT";
        const auto bytes = fuzz::inputBytes (regression (name));
        p.setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_EQ (fieldsOf (p).takeName, "KEPT");
        fuzz::expectPlaysAndSaves (p);
    }
}

TEST_F (Regressions, SessionTextsAreRefusedAtTheDoorOrReadMended)
{
    for (const char* name : { "session_splitwords_invalid_utf8.xml", "session_readhex32_truncated_utf8.xml",
                              "session_xml_header_pi_overread.xml" })
    {
        SCOPED_TRACE (name);
        const auto bytes = fuzz::inputBytes (regression (name));
        EXPECT_FALSE (utf8::toText (bytes.getData(), bytes.getSize()).has_value());
        // Even past the door, the pre-check reads no broken text.
        EXPECT_EQ (parseXmlText (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize())),
                   nullptr);
    }

    // The exponent is too large for any number: the cleaner drops the value, as it drops
    // every value that reads as infinite.
    const auto xml = parseXmlText (textOf (fuzz::inputBytes (regression ("session_cleaner_exponent_overflow.xml"))));
    ASSERT_NE (xml, nullptr);
    auto tree = juce::ValueTree::fromXml (*xml);
    // Shows that the value got as far as the tree, so that its absence after cleaning is the
    // cleaner's work and not the parser's.
    ASSERT_TRUE (tree.hasProperty ("snap"));
    cleanSessionTree (tree);
    EXPECT_FALSE (tree.hasProperty ("snap"));
    // The cleaner removes the one bad value and leaves its neighbours on the same tree.
    EXPECT_TRUE (tree.hasProperty ("version"));
}

TEST_F (Regressions, OutsideJsonThatBypassedTheGuardIsRefused)
{
    for (const char* name : { "outside_json_minus_quote_desync_deep_nesting.json.gz",
                              "outside_json_minus_quote_desync_int64_overflow.json",
                              "outside_json_nul_after_minus_int64_overflow.json", "outside_json_exponent_overflow.json" })
    {
        SCOPED_TRACE (name);
        const auto bytes = fuzz::inputBytes (regression (name));
        juce::var parsed;
        EXPECT_FALSE (parseOutsideJson (textOf (bytes), 32, parsed));
    }
}

// The JSON itself is accepted, and it is parseManifest that deals with the numbers: the confidence
// ends at 1 and the gain at -60 dB.
TEST_F (Regressions, ManifestNumbersOutOfRangeAreHeldInRange)
{
    juce::var parsed;
    ASSERT_TRUE (parseOutsideJson (textOf (fuzz::inputBytes (regression ("outside_json_manifest_number_texts.json"))), 32, parsed));
    PackManifest manifest;
    ASSERT_TRUE (parseManifest (parsed, manifest));
    ASSERT_EQ (manifest.samples.size(), 1u);
    EXPECT_EQ (manifest.samples[0].conf, 1.0f);
    EXPECT_EQ (manifest.samples[0].gainDb, -60.0f);
    // The length is the exception: it comes through as infinite or NaN, so code that uses it can't
    // count on a finite number.
    EXPECT_FALSE (std::isfinite (manifest.samples[0].lengthSeconds));
}

TEST_F (Regressions, PacksWithHostileManifestsOrCoversOpenSafely)
{
    // One PackFile serves all the opens, so this also checks that a refused pack doesn't keep the
    // same object from opening the next one.
    PackFile pack;
    EXPECT_FALSE (pack.open (writeInput (root.root().getChildFile ("deep.pack"), "pack_manifest_guard_bypass_deep_nesting.pack.gz")));

    for (const char* name : { "pack_cover_png_bad_crc.pack", "pack_cover_png_error_fuzzer.pack", "pack_cover_jpeg_fpe.pack" })
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (pack.open (writeInput (root.root().getChildFile (name), name)));
        // The damaged picture is still there as bytes. Only turning it into cover text fails, and
        // that must not cost the user the rest of the pack.
        EXPECT_FALSE (pack.chunk (packformat::coverChunk).isEmpty());
        EXPECT_TRUE (catalogue::coverText (pack.chunk (packformat::coverChunk)).isEmpty()) << "the cover is unreadable";
    }
}

TEST_F (Regressions, StartUpFilesThatCrashedAreReadAsMissing)
{
    // The input is unpacked on the way, so the store finds plain JSON under its usual name. It has
    // to be in place before load() runs.
    writeInput (dataFile ("Saved sounds.json"), "saved_sounds_guard_bypass_deep_nesting.json.gz");
    SavedSounds saved (dataFile ("Saved sounds.json"));
    saved.load();
    EXPECT_TRUE (saved.sounds.isEmpty());

    for (const char* name : { "appsettings_deep_nesting.json.gz", "appsettings_int64_overflow.json" })
    {
        SCOPED_TRACE (name);
        writeInput (settingsFile(), name);
        const auto s = AppSettings::load();
        // Compared with a newly built AppSettings and not with fixed values, so the test still
        // holds when a default changes.
        EXPECT_EQ (s.lastUpdateCheck, AppSettings().lastUpdateCheck);
        EXPECT_EQ (s.crashConsent, AppSettings().crashConsent);
    }
}

TEST_F (Regressions, GrooveBankWithAnOverlongIdIsRefused)
{
    const auto bytes = fuzz::inputBytes (regression ("groovebank_overlong_utf8_id.grvs"));
    std::vector<GroovePreset> presets;
    EXPECT_FALSE (readGrooveBank (bytes.getData(), bytes.getSize(), presets));
}

TEST_F (Regressions, MidiFilesWithImpossibleTimesAreRefusedOrTheirNotesDropped)
{
    DuskerProcessor p;
    fieldsOf (p).pattern.bars = 2;
    // A witness for the refused import: exactly one hit at step 3, which must still be there
    // afterwards. It relies on a new processor having at least one lane.
    fieldsOf (p).pattern.lanes[0].steps[3].assign (1, Hit {});
    p.patternChanged();
    const auto smpte = p.importMidiFile (writeInput (root.root().getChildFile ("smpte.mid"), "midi_smpte_zero_ticks_nan_position.mid"));
    EXPECT_FALSE (smpte.ok);
    EXPECT_EQ (smpte.caption, "NOT A MIDI FILE");
    EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[3].size(), 1u);

    // The one kick lies past four bars: it sets four and finds no step.
    const auto far = p.importMidiFile (writeInput (root.root().getChildFile ("far.mid"), "midi_far_note_int_overflow.mid"));
    ASSERT_TRUE (far.ok) << far.caption;
    EXPECT_EQ (fieldsOf (p).pattern.bars, 4);
    // 4 bars of 16 steps make the 64 steps checked. The hit set at step 3 above must be gone too:
    // an import that succeeds replaces the old notes, even when none of its own can be placed.
    for (const auto& lane : fieldsOf (p).pattern.lanes)
        for (int s = 0; s < 64; ++s)
            EXPECT_TRUE (lane.steps[(size_t) s].empty()) << lane.name << " step " << s;
}

TEST_F (Regressions, SeedsTheProgramWroteReadBack)
{
    const auto corpus = fuzzFolder().getChildFile ("corpus");
    for (const char* name : { "seed.pack", "jpeg-cover.pack" })
    {
        SCOPED_TRACE (name);
        PackFile pack;
        ASSERT_TRUE (pack.open (corpus.getChildFile ("pack").getChildFile (name)));
        // One pack has a PNG cover and the other a JPEG one. Both must come out as plain Base64 of
        // an image, with no prefix, or the conversion below fails.
        const auto cover = catalogue::coverText (pack.chunk (packformat::coverChunk));
        juce::MemoryOutputStream jpeg;
        ASSERT_TRUE (juce::Base64::convertFromBase64 (jpeg, cover));
        const auto image = juce::ImageFileFormat::loadFrom (jpeg.getData(), jpeg.getDataSize());
        // An image that could not be decoded has width 0, so this also stops the test before a
        // pixel is read from it.
        ASSERT_EQ (image.getWidth(), 24);
        // The picture's orange edge and blue middle survive both decoders.
        EXPECT_GT (image.getPixelAt (0, 0).getRed(), 180);
        // (10, 8) is the centre of the ellipse that the seed maker draws. Its dark blue has a blue
        // value of 139, and the orange at 0.8 opacity over black has a red of 204, so the limits
        // of 80 and 180 leave room for JPEG loss.
        EXPECT_GT (image.getPixelAt (10, 8).getBlue(), 80);
    }
    const auto bank = fuzz::inputBytes (corpus.getChildFile ("groovebank/bank.grvs"));
    std::vector<GroovePreset> presets;
    EXPECT_TRUE (readGrooveBank (bank.getData(), bank.getSize(), presets));
    // The seed maker's grooves() holds a single preset; change both together.
    EXPECT_EQ (presets.size(), 1u);
}
