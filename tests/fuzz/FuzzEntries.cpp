#include "FuzzEntries.h"

#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/DeviceIdentity.h"
#include "core/SessionReader.h"
#include "core/SessionState.h"
#include "core/Utf8Check.h"
#include "grooves/GrooveBank.h"
#include "library/CataloguePack.h"
#include "library/LibraryService.h"
#include "core/OutsideJson.h"
#include "library/PackFile.h"
#include "library/PackFormat.h"
#include "library/PictureDecoding.h"
#include "library/UserKit.h"
#include "mix/MixPreset.h"
#include "mix/MixPresetStore.h"
#include "processor/DuskerProcessor.h"
#include "processor/SavedSounds.h"
#include "processor/SoundIdentities.h"
#include "core/XmlText.h"

#include <cstdlib>

namespace dusker::fuzz
{
namespace
{
// A folder of this process for the readers that take files.
juce::File scratch()
{
    static const juce::TemporaryFile folder ("tolva-fuzz");
    folder.getFile().createDirectory();
    return folder.getFile();
}

juce::File write (const juce::File& file, const std::uint8_t* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
    return file;
}

// A reader that writes what it read must read it back: a round trip that loses text fails loudly.
void require (bool condition)
{
    if (! condition)
        std::abort();
}

void readPackBytes (const std::uint8_t* data, size_t size, bool samples)
{
    PackFile pack;
    if (! pack.open (write (scratch().getChildFile ("fuzz.pack"), data, size)))
        return;
    if (samples)
    {
        int tried = 0;
        for (const auto& sample : pack.getManifest().samples)
            if (++tried <= 4)
                pack.loadSample (sample.id);
        return;
    }
    catalogue::coverText (pack.chunk (packformat::coverChunk));
    const auto artwork = pack.chunk (packformat::artworkChunk);
    decodePicture (artwork.getData(), artwork.getSize(), 50000000);
    const auto grooves = pack.chunk (packformat::groovesChunk);
    std::vector<GroovePreset> presets;
    readGrooveBank (grooves.getData(), grooves.getSize(), presets);
}

void readPack (const std::uint8_t* data, size_t size) { readPackBytes (data, size, false); }
void readPackSamples (const std::uint8_t* data, size_t size) { readPackBytes (data, size, true); }

void readSessionXml (const std::uint8_t* data, size_t size)
{
    const auto text = utf8::toText (data, size);
    if (! text.has_value())
        return;
    if (const auto xml = parseXmlText (*text))
    {
        SessionState state;
        readSession (juce::ValueTree::fromXml (*xml), state);
    }
}

void readHostState (const std::uint8_t* data, size_t size)
{
    // One instance for the whole run, as a host keeps one; never destroyed, since JUCE may
    // already be shut down when statics go.
    static auto* processor = new DuskerProcessor();
    processor->setStateInformation (data, (int) std::min<size_t> (size, (size_t) std::numeric_limits<int>::max()));
}

void readOutsideJson (const std::uint8_t* data, size_t size)
{
    const auto text = utf8::toText (data, size);
    juce::var parsed;
    if (! text.has_value() || ! parseOutsideJson (*text, 32, parsed))
        return;
    // What the guard lets through then meets the readers of parsed values.
    jsonInt64 (parsed);
    PackManifest manifest;
    parseManifest (parsed, manifest);
    mixpreset::Preset preset;
    mixpreset::Preset::fromJson (parsed, preset);
    catalogue::Pack pack;
    catalogue::parsePack (parsed, pack);
}

void readUserKit (const std::uint8_t* data, size_t size)
{
    const auto folder = scratch().getChildFile ("kit");
    write (folder.getChildFile ("kit.tolvakit"), data, size);
    UserKit kit;
    UserKit::loadFolder (folder, kit, false);
}

void readGrooves (const std::uint8_t* data, size_t size)
{
    std::vector<GroovePreset> presets;
    if (! readGrooveBank (data, size, presets))
        return;
    const auto written = writeGrooveBank (presets);
    std::vector<GroovePreset> again;
    require (readGrooveBank (written.getData(), written.getSize(), again) && again.size() == presets.size());
}

void readMixPresets (const std::uint8_t* data, size_t size)
{
    mixpreset::Store store (write (scratch().getChildFile ("Mix presets.json"), data, size));
    store.load();
}

void readSettings (const std::uint8_t* data, size_t size)
{
    write (settingsFile(), data, size);
    AppSettings::load();
}

// The stores of the data folder that every instance reads.
void readStores (const std::uint8_t* data, size_t size)
{
    SavedSounds (write (dataFile ("Saved sounds.json"), data, size)).load();
    readSoundIdentities (write (dataFile ("Sound identities.json"), data, size));
    write (dataFile ("tolva.devid"), data, size);
    readOrCreateDeviceId();
    const auto libraryFolder = scratch().getChildFile ("library");
    write (libraryFolder.getChildFile ("store.json"), data, size);
    std::vector<catalogue::Pack> packs;
    makeFolderLibrary (libraryFolder.getFullPathName(), 0)->fetchCatalogue (packs);
}
} // namespace

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all {
        { "pack", readPack },
        { "packsamples", readPackSamples },
        { "session", readSessionXml },
        { "state", readHostState },
        { "outsidejson", readOutsideJson },
        { "userkit", readUserKit },
        { "groovebank", readGrooves },
        { "mixpresets", readMixPresets },
        { "appsettings", readSettings },
        { "stores", readStores },
    };
    return all;
}

const Entry* findEntry (const juce::String& name)
{
    for (const auto& e : entries())
        if (name == e.name)
            return &e;
    return nullptr;
}

const Entry* entryForRegression (const juce::File& input)
{
    const auto reader = input.getFileName().upToFirstOccurrenceOf ("_", false, false);
    static const std::pair<const char*, const char*> aliases[] = { { "outside", "outsidejson" }, { "saved", "stores" } };
    for (const auto& [prefix, entry] : aliases)
        if (reader == prefix)
            return findEntry (entry);
    return findEntry (reader);
}

juce::MemoryBlock inputBytes (const juce::File& input)
{
    juce::MemoryBlock bytes;
    if (! input.hasFileExtension ("gz"))
    {
        input.loadFileAsData (bytes);
        return bytes;
    }
    juce::FileInputStream file (input);
    juce::GZIPDecompressorInputStream unpacked (&file, false, juce::GZIPDecompressorInputStream::gzipFormat);
    juce::MemoryOutputStream out (bytes, false);
    out.writeFromInputStream (unpacked, -1);
    return bytes;
}
} // namespace dusker::fuzz
