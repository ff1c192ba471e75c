#include "FuzzEntries.h"
#include "MessageLoop.h"

#include "analysis/ExternalAudioProbe.h"
#include "analysis/LoopImport.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/CrashRecords.h"
#include "diagnostics/Redaction.h"
#include "diagnostics/SessionLog.h"
#include "export/SavedTakes.h"
#include "export/TakePackOpen.h"
#include "export/TakePackShelf.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitPrinter.h"
#include "kitbuilder/KitProject.h"
#include "mix/automix/Archive.h"
#include "mix/automix/AutoMixResult.h"
#include "online/BackendClient.h"
#include "online/InboxService.h"
#include "online/LibrarySync.h"
#include "online/PhoneRegistry.h"

#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/DeviceIdentity.h"
#include "core/SessionReader.h"
#include "core/SessionState.h"
#include "core/SettingsFile.h"
#include "core/TreeXml.h"
#include "core/Utf8Check.h"
#include "core/XmlText.h"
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
#include "processor/LibraryShelf.h"
#include "processor/SavedSounds.h"
#include "processor/SoundIdentities.h"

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

// One instance for the whole run, as a host keeps one; never destroyed, since JUCE may
// already be shut down when statics go.
DuskerProcessor& processor()
{
    static auto* instance = new DuskerProcessor();
    return *instance;
}

// The host gives back a project's state; the mixer then asks for the kept automatic mix.
void readHostState (const std::uint8_t* data, size_t size)
{
    processor().setStateInformation (data, (int) std::min<size_t> (size, (size_t) std::numeric_limits<int>::max()));
    processor().currentAutoMixResult();
}

// A MIDI file dropped on a lane: read and, when it holds drum notes, laid over the loop.
void readMidiFile (const std::uint8_t* data, size_t size)
{
    processor().importMidiFile (write (scratch().getChildFile ("fuzz.mid"), data, size));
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

// The standalone program's settings file as the program starts on it: read or set aside, then
// each value asked for as XML, as JUCE's standalone asks for the audio setup, then saved.
void readStandaloneSettings (const std::uint8_t* data, size_t size)
{
    const auto folder = scratch().getChildFile ("standalone");
    {
        SettingsFile settings (write (folder.getChildFile ("Tolva.settings"), data, size));
        for (const auto& key : settings.getAllProperties().getAllKeys())
            settings.getXmlValue (key);
        settings.setValue ("windowX", 1);
        settings.saveIfNeeded();
    }
    folder.deleteRecursively();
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
    // The library page reads the shelf, and a kit used trims its times.
    LibraryShelf shelf (write (dataFile ("Library shelf.json"), data, size));
    shelf.noteKitUsed ("fuzz", 1);
}

// The readers that take several kinds of file: the first byte picks one, the rest is the file.
struct Selected
{
    int reader;
    const std::uint8_t* data;
    size_t size;
};

Selected select (const std::uint8_t* data, size_t size, int readers)
{
    if (size == 0)
        return { 0, data, 0 };
    return { data[0] % readers, data + 1, size - 1 };
}

// A file name not used before in this run: readers that keep what they decoded while a file
// looks unchanged must see every input as a new file.
juce::File freshFile (const juce::String& stem, const juce::String& extension)
{
    static int counter = 0;
    return scratch().getChildFile (stem + juce::String (++counter % 1000000) + extension);
}

// A received take pack: the quick test, the unpacking, then the shelf that keeps it.
void readTakePack (const std::uint8_t* data, size_t size)
{
    const auto zip = write (scratch().getChildFile ("fuzz.zip"), data, size);
    takepack::looksLikeTakePack (zip);
    const auto shelfFolder = scratch().getChildFile ("Take packs");
    auto opened = takepack::openPack (zip, shelfFolder.getChildFile (".incoming"), 16 * 1024 * 1024);
    if (opened.result.failed())
        return;
    takepack::Shelf shelf (shelfFolder);
    const auto kept = shelf.keep (std::move (opened));
    shelf.refresh();
    if (const auto* pack = shelf.find (kept.id))
        for (int i = 0; i < (int) pack->takes.size() && i < 4; ++i)
            takes::readState (pack->takeStateFile (i));
    // Removing through the recycle bin would pile every kept pack up there.
    shelfFolder.deleteRecursively();
}

// Saved takes and presets (".ds9"), a take pack's manifest, and the shelf's "packs.json".
void readTakeFiles (const std::uint8_t* data, size_t size)
{
    const auto in = select (data, size, 3);
    if (in.reader == 0)
    {
        static auto* processor = new DuskerProcessor();
        const auto state = takes::readState (write (scratch().getChildFile ("take.ds9"), in.data, in.size));
        Take take;
        if (state.isValid())
            processor->readTake (state, take);
        takes::listSaved (scratch());
    }
    else if (in.reader == 1)
    {
        takepack::Manifest manifest;
        if (const auto text = utf8::toText (in.data, in.size))
            takepack::parseManifestText (*text, manifest);
        const auto folder = scratch().getChildFile ("pack");
        write (folder.getChildFile (takepack::manifestMember), in.data, in.size);
        takepack::readPackFolder (folder, manifest);
    }
    else
    {
        const auto folder = scratch().getChildFile ("shelf");
        write (folder.getChildFile ("packs.json"), in.data, in.size);
        takepack::Shelf (folder).refresh();
    }
}

// A kit folder's "build.xml", the kit builder's "mic.json" and a sound dropped on it.
void readKitBuilderFiles (const std::uint8_t* data, size_t size)
{
    const auto in = select (data, size, 3);
    const auto folder = scratch().getChildFile ("kitbuilder");
    if (in.reader == 0)
    {
        const auto file = write (folder.getChildFile ("build.xml"), in.data, in.size);
        kit::BuiltKitPeek peek;
        kit::peekBuiltKit (file, peek);
        if (const auto xml = kit::readKitXml (file))
        {
            kit::KitProject project;
            kit::KitProject::fromValueTree (treexml::read (*xml), project, folder);
        }
        return;
    }
    if (in.reader == 2)
    {
        kit::readAudioFile (write (freshFile ("drop", ".wav"), in.data, in.size));
        return;
    }
    write (folder.getChildFile ("mic.json"), in.data, in.size);
    kit::KitBuilderSetup setup;
    setup.startTimer = false;
    kit::KitBuilderService service (folder, {}, setup);
}

// The automatic mix's saved analysis, as host state and saved takes carry it: the input is the
// archive, packed here as the program packs it, so that the reader gets past the inflation.
void readAutoMixAnalysis (const std::uint8_t* data, size_t size)
{
    automix::restoreResult (automix::packAnalysis (data, size));
}

// The backend's replies and the online services' own stores.
void readOnline (const std::uint8_t* data, size_t size)
{
    const auto in = select (data, size, 4);
    const auto folder = scratch().getChildFile ("online");
    if (in.reader == 0)
    {
        const auto reply = online::parseReply (juce::MemoryBlock (in.data, in.size));
        if (const auto* items = reply["items"].getArray())
            for (const auto& item : *items)
            {
                InboxService::Item inboxItem;
                InboxService::Item::fromJson (item, inboxItem);
                InboxService::Kit::fromJson (item);
                readPartId (item);
                catalogue::Pack pack;
                catalogue::parsePack (item, pack);
            }
    }
    else if (in.reader == 1)
    {
        const auto file = write (folder.getChildFile ("Phone registry.json"), in.data, in.size);
        PhoneRegistry (file, folder.getChildFile ("Phone")).load();
    }
    else
    {
        // The library sync reads its records and its catalogue cache as it starts.
        write (folder.getChildFile (in.reader == 2 ? "Library sync.json" : "Library catalogue 2.json"), in.data, in.size);
        auto service = makeFolderLibrary (folder.getChildFile ("library").getFullPathName(), 0);
        LibrarySync::Options options;
        options.dataFolder = folder;
        auto sync = std::make_unique<LibrarySync> (*service, options);
        sync->recordsChanged();
        stopLibrarySync (sync, service);
        folder.deleteRecursively();
    }
}

// What the diagnostics read back: the session log, crash notes, the systems' crash records and
// the redaction of what a report sends.
void readDiagnostics (const std::uint8_t* data, size_t size)
{
    const auto in = select (data, size, 4);
    const auto text = utf8::decodeText (in.data, in.size).value_or (juce::String());
    if (in.reader == 0)
        diagnostics::parseSessionLog (text, [] (int) { return false; }, true);
    else if (in.reader == 1)
        diagnostics::readCrashNote (text);
    else if (in.reader == 2)
    {
        diagnostics::OwnImages own;
        own.names.add ("Tolva");
        diagnostics::parseIpsTime (text);
        diagnostics::readIpsReport (text, own);
        diagnostics::readWerReport (text, own);
        const auto folder = scratch().getChildFile ("reports");
        write (folder.getChildFile ("Tolva-2026-01-01-000000.ips"), in.data, in.size);
        write (folder.getChildFile ("Report.wer"), in.data, in.size);
        diagnostics::scanOsCrashLogs (0, 0, own, { folder });
    }
    else
        diagnostics::redact (text);
}

// A dropped audio file through the loop import (decode, loop reading, chopping) and through the
// probe that classifies it while it is dragged.
void readAudio (const std::uint8_t* data, size_t size)
{
    static auto* loops = new analysis::LoopImport();
    static auto* probe = new ExternalAudioProbe();
    static const char* const extensions[] = { ".wav", ".aif", ".flac", ".ogg" };
    const auto in = select (data, size, 4);
    const auto file = write (freshFile ("audio", extensions[in.reader]), in.data, in.size);

    bool read = false;
    loops->onReading = [&read] (const analysis::LoopImport::Reading&) { read = true; };
    loops->request (file, {}, {});
    testsupport::runMessageLoopUntil ([&read] { return read; }, 10000);
    loops->cancel();

    probe->request (file);
    for (const auto end = juce::Time::getMillisecondCounter() + 10000; probe->isAwaiting() && juce::Time::getMillisecondCounter() < end;)
        if (! probe->takeReady().has_value())
            juce::Thread::sleep (1);
    probe->clear();
    file.deleteFile();
}

// Pictures from outside (covers, artwork) through the guarded decoders.
void readPicture (const std::uint8_t* data, size_t size)
{
    decodePicture (data, size, 50000000);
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
        { "settingsfile", readStandaloneSettings },
        { "stores", readStores },
        { "takepack", readTakePack },
        { "takefiles", readTakeFiles },
        { "kitbuilder", readKitBuilderFiles },
        { "automix", readAutoMixAnalysis },
        { "online", readOnline },
        { "diagnostics", readDiagnostics },
        { "audio", readAudio },
        { "picture", readPicture },
        { "midi", readMidiFile },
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
    static const std::pair<const char*, const char*> aliases[] = {
        { "outside", "outsidejson" }, { "saved", "stores" }, { "take", "takefiles" }, { "wav", "audio" }
    };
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
