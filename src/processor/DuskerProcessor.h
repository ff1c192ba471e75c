#pragma once
// The audio processor that the host (or the standalone wrapper) creates: owns the session
// model and every long-lived service of one Tolva instance. Its operations run on the message
// thread unless they say otherwise; the audio thread sees the session only through snapshots.
#include "core/SessionState.h"
#include "core/SharedTakes.h"
#include "diagnostics/CrashWatch.h"
#include "core/GroovePreset.h"
#include "kitbuilder/HostTap.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitImport.h"
#include "library/LibraryIndex.h"
#include "library/SoundBank.h"
#include "mix/automix/AutoMixResult.h"
#include "mix/automix/AutoMixTask.h"
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include "online/PhoneDrops.h"
#include "online/PhoneInbox.h"
#include "processor/AmbianceBeds.h"
#include "online/LibrarySync.h"
#include "processor/AuditionWord.h"
#include "processor/BusLayout.h"
#include "processor/ChopNoteTarget.h"
#include "processor/EditScope.h"
#include "processor/GenerateRoll.h"
#include "processor/IdentityWorker.h"
#include "processor/KeptAutoMix.h"
#include "processor/LaneSoundResult.h"
#include "processor/LaneTraitsFor.h"
#include "processor/LibraryFolderMove.h"
#include "processor/LiveRecorder.h"
#include "processor/Metronome.h"
#include "processor/MidiExport.h"
#include "processor/MidiLearn.h"
#include "processor/MixCapture.h"
#include "processor/OutputGate.h"
#include "processor/OutputMeters.h"
#include "processor/OutputRamp.h"
#include "processor/PadInput.h"
#include "processor/PlayFeel.h"
#include "processor/PercussionPicks.h"
#include "processor/PreviewPlayer.h"
#include "processor/RollPicks.h"
#include "processor/RollScope.h"
#include "core/StyleKey.h"
#include "processor/SamplePreview.h"
#include "processor/SavedSounds.h"
#include "processor/SequencerClock.h"
#include "processor/SharedPadReverb.h"
#include "processor/SnapshotHandover.h"
#include "processor/SoundPlacing.h"
#include "processor/UndoHistory.h"
#include "processor/engine/ColourFx.h"
#include "processor/engine/Engine.h"
#include "processor/engine/ExportJob.h"
#include "export/ExportService.h"
#include "export/TakePackBuilder.h"
#include "export/TakePackShelf.h"
#include "processor/HostStateMemory.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

namespace dusker
{
class KnownTakes;
class TakeTexts;
// The "value" of the parameter state's child with the id; set only when the child exists.
void setStateParameter (juce::ValueTree parameterState, const juce::String& id, float value);
float stateParameter (const juce::ValueTree& parameterState, const juce::String& id, float fallback);

// The Packs folder of the data root, where dropped packs are copied; empty without a data root.
juce::File packsFolder();
// The editor's drop test: an existing file named ".pack".
bool isPackFile (const juce::File& file);

struct ImportPackResult
{
    juce::Result result = juce::Result::ok();
    juce::String packId, packName;
    juce::String displayName; // upper case: the only kit's name, else the pack's
    bool replaced = false;    // an imported pack of the same id was replaced
};

// The data root's Samples folder (copies of dropped sounds) and Chops folder (kept chops and
// "MY CHOPS.pack"); empty without a data root, not created here.
juce::File samplesFolder();
juce::File chopsFolder();
// An extension the rack accepts for a dropped sound.
bool isAudioFileName (const juce::File& file);
// Where a dropped file is kept while imported sounds are copied: the file itself when it lies
// in the samples folder, else a fresh copy there under a free name ("name.ext", "name2.ext",
// ..., "_" before the number when the name ends in a digit). Empty when the folder cannot be
// made or the copy fails.
juce::File keepInSamplesFolder (const juce::File& file);

// One chop offered by the chop strip: its audio, the role it was filed under, its file if any.
struct ChopPick
{
    std::shared_ptr<SampleData> sound;
    Role role = Role::kick;
    juce::File file;
};

// The data root's "Built Kits" and "Kits/Covers" folders (not created).
juce::File builtKitsFolder();
juce::File kitCoversFolder();
// A phone sound's kind from the part it was recorded as, else classified again.
void applyPhoneCategory (UserSample& sample, const juce::String& categoryId);

class DuskerProcessor;
// Take n of the pack as it was stored, sounds unresolved; false when it cannot be read.
bool loadSavedTake (const DuskerProcessor& p, const takepack::Pack& pack, int index, Take& out);

class DuskerProcessor : public juce::AudioProcessor,
                        public juce::VST3ClientExtensions,
                        private juce::AsyncUpdater
{
public:
    DuskerProcessor();
    // Starts with the factory packs of the given folder instead of the plug-in's own.
    explicit DuskerProcessor (const juce::File& factoryContent);
    ~DuskerProcessor() override;

    const juce::String getName() const override { return "TOLVA"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override { return 4.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts' program scans refuse an empty name.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    // Announces "Record In" as an auxiliary input, which hosts offer as a sidechain.
    bool getPluginHasMainInput() const override { return false; }

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Host state.
    juce::ValueTree makeStateTree();
    // How the tree is held: a shared one is read through a copy; nothing else holds an owned
    // one, so its session may be cleaned in place; a cleaned one was read through
    // SessionCleaningFilter, with its lanes' steps and modules read ahead (LaneReadAhead), and is
    // read as it is.
    enum class StateTreeHold { shared, owned, cleaned };
    bool loadStateTree (const juce::ValueTree& tree, bool keepLayout, bool fromHost,
                        StateTreeHold hold = StateTreeHold::shared);
    // shared, where the reading of a host's block gave them: the session's takes as shared values.
    void openSession (SessionState session, bool fromHost, SharedTakes shared = {});
    static juce::ValueTree sanitizeParameterState (const juce::ValueTree& state);
    void restoreParameters (const juce::ValueTree& state);
    bool isPackInUse (const juce::String& packId) const;

    // Takes (ProcessorTakes.cpp).
    void storeCurrentTake();
    void setTakeName (const juce::String& name);
    void setActiveTakeIndex (int index);
    // Only the take's mix: the take mix parameters and the pad reverb.
    void parameterSnapshot (Take& take) const;
    void applyTake (const Take& take);
    // A whole "DUSKER_STATE" tree for the take; invalid when the session cannot be read back.
    juce::ValueTree writeTake (const Take& take, const juce::String& name);
    // False, and out unchanged, when the tree has no readable session.
    bool readTake (const juce::ValueTree& state, Take& out) const;
    // Adopts the user kits the tree's session carries that the library does not know yet.
    void restoreSessionKits (const juce::ValueTree& state);

    // The generator's edits: the roll (ProcessorGenerate.cpp), the take row (ProcessorTakeRow.cpp)
    // and the roll's settings (ProcessorRollSettings.cpp); each names its own undo step.
    GenerateOutcome generate (const GenerateRequest& request, const GenerateSteps& steps);
    // Everything of the take into the live session (loop, mix, knobs, roll settings, tempo,
    // seeds, name) with index as the current take (-1: none); no undo step yet.
    void adoptTake (const Take& take, int index, bool ownTempo);
    void appendTake (const Take& take);
    // Takes the take out of the row; the take that was current is current no longer.
    void eraseTake (int index);
    // The row's last take went: an empty loop named "TAKE 1", one "DELETE DISC" step.
    void emptyDisc();
    void nameTake (int index, const juce::String& name);
    void moveTake (int from, int to);
    // Step page version (0 = A) becomes the loop's: one "VERSION …" step.
    void showVersion (int version);
    void setVaryPercent (int percent);
    // The take into the row at slot, with that take's number, or appended with a new number
    // (slot -1 or past the row); the index it took. Not yet loaded.
    int placeTakeInRow (Take& take, int slot);
    // The roll settings changed under label, one undo step.
    void changeRollRecipe (const juce::String& label, const std::function<void (RollSettings&)>& change);
    void setVarySounds (bool on);
    // The roll's deck on or off, and the live loop's colour with it.
    void setRollColour (bool on);
    // A kit the user chose onto the lanes; false when it did not load.
    bool chooseKitOnLanes (int kitIndex);

    // Take packs (ProcessorPackTakes.cpp): take n of a kept pack with its sounds resolved on
    // this machine; replaced receives how many layers got a sound from this library.
    bool openPackTake (const takepack::Pack& pack, int index, Take& out, int* replaced);
    int matchPackTakeSounds (Take& take, const juce::File& packFolder);
    // Loads the take render on a thread of its own and plays it; done(true) once it plays.
    void previewPackTake (const juce::File& file, std::function<void (bool)> done);
    void stopPackPreview();
    // A build request for the takes (ProcessorTakePackBuild.cpp), for the take-pack builder.
    std::shared_ptr<const takepack::BuildRequest> saveTakePack (const std::vector<Take>& chosen,
                                                                const juce::String& packName, const juce::String& by,
                                                                const juce::File& cover);
    juce::ValueTree packTakeState (const juce::ValueTree& state, std::vector<takepack::BuildSound>& sounds);
    void rewriteLanesForPack (PatternModel& pattern, const PackKit* kit, const juce::String& packId,
                              std::vector<takepack::BuildSound>& sounds);
    void makeTakeExportJob (ExportJob& job, const Take& take);
    float takeParameterValue (const Take& take, const char* id) const;
    void queueIdentityJobs();

    // Lane sounds and kits: what each lane plays, and their decoded generation.
    juce::String laneSampleId (const Lane& lane) const;
    juce::String lanePackId (const Lane& lane) const;
    SoundIdentity identifyLaneSound (const Lane& lane);
    // Lane n's; empty out of range or with layer A off.
    juce::String laneSampleIdAt (int n) const;
    juce::String lanePackIdAt (int n) const;
    // A sound of the lane's own that did not decode; a lane playing the kit's sound never is.
    bool laneSoundMissing (int n) const;
    bool isSamplePlayable (const juce::String& packId, const juce::String& sampleId);
    std::vector<LibraryIndex::SampleChoice> librarySoundsForRole (Role role);
    // The fitting sounds of the role, else all of its sounds but loops and melodic ones.
    std::vector<LibraryIndex::SampleChoice> soundChoicesForRole (Role role);
    // An external sound decoded elsewhere; the next commit reloads the lanes' sounds.
    bool cacheExternalSample (const juce::File& file, std::shared_ptr<SampleData> sound);
    bool loadedKitMatchesLanes() const;
    void reloadLaneSamples();
    bool loadPackKitForLanes (PackFile& pack, const juce::String& kit);
    void renameLanesFromKit();
    SoundBank::ResolveForeign foreignSampleResolver();
    SoundBank::IsKnownSample knownSampleCheck() const;
    void refreshHeardKinds();
    void applyMixToFreshLanes();
    void refreshLayerNormalisation();
    float regionPeak (const std::shared_ptr<SampleData>& sample, float start, float end);

    // The user's word on what a sound is (ProcessorSoundKind.cpp): kept in its user kit, or for
    // a pack sound in the shared identities store; lanes playing it take the kind's role.
    // False, with nothing changed, when the sound is unknown or the kind could not be kept.
    bool setSoundKind (const juce::String& id, const juce::String& sampleId, SoundKind kind);
    // A sound of a user kit takes a new name in its kit file, and lanes whose first layer plays it
    // take it as their lane name; false, with nothing changed, when the kit could not be saved.
    bool renameUserSound (const juce::String& kitId, const juce::String& sampleId, const juce::String& name);

    // Edits the pages make; each names the undo step it makes itself. Sounds put on lanes
    // (ProcessorPlacement.cpp): a refusal comes before anything changes and says why; the
    // rolls place sounds already drawn (the stack over layers A to C).
    PlacementOutcome placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement);
    PlacementOutcome loadSoundAsLayer (int lane, int layer, const juce::String& packId, const juce::String& sampleId,
                                       const juce::String& name);
    void rollLaneStack (int lane, const SampleChoices& drawn);
    void rollLaneLayer (int lane, int layer, const LibraryIndex::SampleChoice& sound);
    // The record options and the click (ProcessorRecordOptions.cpp), limited to their ranges.
    void setRecordStrength (int percent);
    void setRepeatRate (float steps);
    void setCountIn (int bars);
    void setClickDivision (int division);
    void setClickLevel (int percent);
    void setMidiChannel (int channel);
    void setVelocityCurve (int curve);
    void toggleClick();
    // Session settings (ProcessorSessionEdits.cpp): the playback speed ("PLAYBACK SPEED") and DAW
    // sync are undo steps, the pad map commits, the rest is saved with the next step.
    void setPlaybackSpeed (double timeMultiplier);
    void toggleSyncTempo();
    void setPadMap (int map);
    void setPageBars (int bars);
    void setRollNumber (int number);
    void setRollGenre (int genre);
    // A gesture's newest step goes when it repeats the one before (ProcessorEditorLink.cpp).
    void dropRepeatedGestureStep();

    // Lane editing (ProcessorLaneEditing.cpp), each one undo step: moving a lane keeps ducking
    // sources on the same lanes; clearing all empties the machine but keeps the master lane,
    // the feel and the current kit; clearing the sequencer keeps lanes and sounds.
    void moveLane (int from, int to);
    void clearAll();
    void clearSequencer();
    float laneDuckAmount (int n) const;

    // The current kit (ProcessorKits.cpp). loadKit makes row index of the library's kit list
    // current without committing; applyKitToLanes gives the lanes its sounds and commits.
    bool loadKit (int index);
    void applyKitToLanes (bool spareOwn);
    // Another kit of the scope, chosen by the seed; false when the scope holds the current kit.
    bool rollKit (const RollScope& scope, std::uint64_t seed);
    int currentKitIndex() const;
    // The kit the session names when this library has no pack or user kit of that id.
    juce::String unknownKitId() const;

    // Packs and user kits in the library (ProcessorPacks.cpp). Refusals carry the caption and
    // leave the library and the files as they were.
    int countLanesUsingPack (const juce::String& packId) const;
    juce::int64 libraryBytesOnDisk() const;
    juce::Result removeKitFromMySounds (const juce::String& kitId);
    juce::Result trashKit (const juce::String& kitId);
    juce::Result removeLibraryPack (const juce::String& packId);
    ImportPackResult importPack (const juce::File& file);
    void wireLibrarySync (std::unique_ptr<LibraryService> service);
    juce::Result installDownloadedPack (const catalogue::Pack& pack, const juce::File& file);
    bool syncLibraryPacks();
    // Plays a sound of a pack not installed when the library service holds a copy of the pack.
    bool previewCatalogueSound (const juce::String& packId, const juce::String& sampleId);
    // After a pack changed (empty: every pack): its measures forgotten, lanes reloaded, commit.
    void packsChanged (const juce::String& packId);
    // Layers playing a stand-in get their wanted sound back once the library has it.
    int restoreMatchedSounds();

    // Sounds of the user's own in the rack (ProcessorRack.cpp): each result carries the caption
    // the editor shows; a failure leaves the pattern as it was.
    LaneSoundResult placeSoundFile (Lane& lane, const juce::File& file);
    LaneSoundResult importSoundToLane (int index, const juce::File& file);
    LaneSoundResult addSoundAsLane (const juce::File& file, Role role, int index);
    LaneSoundResult saveSoundFile (const SampleData& sound, Role role, int index, const juce::String& source, juce::File* out);
    LaneSoundResult addSoundsAsLanes (const std::vector<ChopPick>& picks, const juce::String& source,
                                      std::vector<juce::File>* out, bool replace);

    // The chops kit (ProcessorChops.cpp): chop files in the Chops folder and "MY CHOPS.pack"
    // rebuilt from them. Empty files and false on failure.
    juce::File writeChopFile (const SampleData& sound, Role role, const juce::String& source);
    juce::File saveChop (const SampleData& sound, Role role, const juce::String& source);
    bool refreshChopsKit();
    void adoptChopsPack();

    // The phone kit and the built kits (ProcessorPhoneKits.cpp), kept in step with the phone
    // inbox; each returns what changed.
    bool refreshPhoneKit();
    bool isPhoneSoundOnLanes (const juce::String& sampleId) const;
    juce::StringArray refreshBuiltKits();
    // Looks once, in the background, for cover pictures in imported kits' folders.
    void adoptFolderCovers();
    void takeFolderCovers (const std::vector<std::pair<juce::String, juce::File>>& found);

    // Lane traits for the pattern generator (ProcessorLaneTraits.cpp), one per lane in lane
    // order; measures are kept by sound key ("file:" + path, or pack id + ":" + sample id).
    std::vector<LaneTraits> laneTraits (double bpm);

    // Sounds for rolls: what a roll may draw from (ProcessorRollSources.cpp), a new beat's
    // lanes (ProcessorComposeLanes.cpp) and the sound reroll (ProcessorRerollSounds.cpp).
    using RollScope = dusker::RollScope;
    juce::StringArray rollWithEntries (const juce::String& styleId) const;
    void setRollWithEntries (const juce::String& styleId, const juce::StringArray& entries);
    juce::StringArray kitsForGenre (const RollSettings& settings) const;
    juce::StringArray collectionSounds (const juce::String& collectionId);
    RollScope soundSourcesFor (const RollSettings& settings);
    int useCollectionOnLanes (const juce::String& name, const juce::StringArray& sounds);
    SampleChoices kindChoices (SoundKind kind, Role role, const SoundPolicy& policy);
    ComposeResult composeLanes (std::uint64_t seed, float amount, StyleKey style, const SoundPolicy& policy);
    bool dropComposed808Lanes();
    std::vector<int> rerollSounds (std::uint64_t seed, StyleKey style, const RollScope* scope);
    juce::String soundFileOf (const juce::String& packId, const juce::String& sampleId) const;
    CurrentSound currentLayerSound (const Lane& lane, int layer) const;
    bool isCurrentSound (const LibraryIndex::SampleChoice& choice, const CurrentSound& cur) const;
    void stepLaneSound (int lane, int direction, bool withinRole);
    void setLaneSound (int lane, const juce::String& packId, const juce::String& sampleId);
    // A percussion loop for the style (ProcessorPercussion.cpp); into target when given, else
    // the live loop. Writes no hits and does not commit.
    PercussionPicks generatePercussion (std::uint8_t style, std::uint64_t seed, float density, bool newSounds,
                                        PatternModel* target, double tempo, const RollScope* sources, std::int32_t bars);
    // Ambiance lanes and their beds (ProcessorAmbiance.cpp); beds are fitted on every commit
    // and refitted by the watch once a new tempo has settled.
    struct AmbianceRoll
    {
        bool added = false;
        juce::String label;
    };
    void fitAmbianceBeds();
    void refreshBandFingerprints();
    LaneSoundResult loadAmbianceFile (int lane, const juce::String& path, const juce::String& name);
    AmbianceRoll rollAmbiance (std::uint64_t seed, const RollScope& scope);
    bool checkAmbianceTempo (bool force);
    // Whether some ambiance lane holds a hit within the loop: only then does the watch run.
    bool ambianceBedsPlay() const;

    // The library folder, the phone send and the kit-chosen mark (ProcessorLibraryFolder.cpp,
    // ProcessorQueries.cpp): pointing the sync at another data folder rebuilds it with a new service;
    // kitChosen is set once the user, a session or the tour put a kit on the lanes, and while it is
    // clear the editor may place the first library kit by itself.
    void useLibraryFolder (const juce::File& dataFolder);
    // Starts moving the synced packs to another install folder: copied on a thread of their own,
    // then switched over on the message thread. A refusal comes at once; ok with nothing to move
    // when the folder is the current one. -1 while no move runs; the result once it ended, taken
    // once; the folder of the last move.
    juce::Result moveLibraryFolder (const juce::File& folder);
    float libraryMoveProgress() const { return libraryMove.running != nullptr ? libraryMove.running->progress() : -1.0f; }
    std::optional<juce::Result> takeLibraryMoveResult() { return std::exchange (libraryMove.result, std::nullopt); }
    juce::File libraryMoveFolder() const { return libraryMove.folder; }
    PhoneDrops::Sender::Status phoneDropsStatus() const;
    // Its revision alone, without the sender's lock (0 with no sender, as its empty status has).
    int phoneDropsRevision() const { return dropsSender != nullptr ? dropsSender->revision() : 0; }
    // The loop to the phone (ProcessorPhoneSend.cpp): false, doing nothing, without a connected
    // phone service, with no sound to render, or while an earlier send renders or uploads.
    bool sendLoopToPhone (const juce::String& name);
    // The sender's render of a job: a 24-bit WAV and the drop's audio fields; false on failure.
    static bool renderLoopForPhone (const ExportJob& job, const juce::File& file, InboxService::Drop& drop);

    // Editor queries (ProcessorQueries.cpp).
    bool hasActiveInput() const;
    bool layerHasSound (int lane, int layer) const;
    float duckRelease() const;

    // Edit commit and undo (EditCommit.cpp, ProcessorUndo.cpp). An edit from outside the
    // processor goes through `edit (label)`, which names its undo step when it commits.
    EditScope edit (juce::String label) { return { *this, std::move (label) }; }
    void patternChanged();
    void pushUndoStep();
    void undo();
    void redo();
    UndoSnapshot captureUndoState() const;
    void restoreUndoState (const UndoSnapshot& s);
    void republishState();
    void sessionChangedForHost();

    // Master section and play feel; masterSettings and playFeel are safe on any thread.
    MasterSettings masterSettings() const noexcept;
    void setMasterSettings (const MasterSettings& m);
    void findLiveValues();
    PlayFeel playFeel() const noexcept;
    void setPadReverb (const PadReverbSettings& settings);
    void publishAutoMixResult (std::shared_ptr<const automix::Result> result);

    // The window's edits, each committed under its undo step's name (ProcessorPatternEdits.cpp,
    // ProcessorMixEdits.cpp, ProcessorWindowSettings.cpp), message thread.
    bool rollLaneAlone (int lane, const RollRequest& request, std::uint64_t seed, const juce::String& label);
    void reshapeLoop (const RollRequest& request, std::uint64_t seed, const juce::String& label);
    std::vector<std::int32_t> remixLoop (const RollRequest& request, float amount, std::uint64_t seed, const juce::String& label);
    bool nameSoundKind (const juce::String& id, const juce::String& sampleId, SoundKind kind, const juce::String& label);
    void layBreakHits (int firstLane, const std::vector<GroovePreset>& grooves);
    bool moveUserKitFolder (const UserKit& kit);
    // A lane of each role the loop lacks, up to the lane limit, for a kit about to be placed;
    // the placing commits.
    void addLanesForRoles (const std::vector<Role>& roles);
    void duckUnderNothing (int lane);
    bool addEffect (int channel, int kind, int position, const char* masterSwitch);
    void dropPendingPreview() noexcept;
    void setEditorFade (bool on) noexcept;
    void setFavourites (const juce::StringArray& ids);
    void setUiScale (float scale) noexcept;
    void setCopyImportedSamples (bool on) noexcept;
    void markKitChosen() noexcept;
    void armControllerLearn (int slot) noexcept;
    void setSessionReplacedCall (std::function<void()> call);
    void setTakePackBuilderCall (std::function<void()> call);

    // Automatic mix (ProcessorAutoMix.cpp), message thread: starts a run of the current loop
    // on its own worker (a running one is cancelled first); the editor's tick polls it, and a
    // finished result is published and saved with the host state.
    bool startAutoMix (int character, float amount);
    void cancelAutoMix();
    bool autoMixRunning() const noexcept;
    float autoMixProgress() const noexcept;
    // Publishes a result that has arrived since the last poll; its caption or failure text.
    std::optional<juce::String> pollAutoMix();
    std::shared_ptr<const automix::Result> currentAutoMixResult() const;

    // A MIDI drum file as the loop (ProcessorMidiImport.cpp); one undo step "IMPORT " + name.
    LaneSoundResult importMidiFile (const juce::File& file);

    // Exports and the take bounce (ProcessorExports.cpp); each returns an empty file or list
    // when nothing could be written.
    std::uint64_t renderStateHash() const;
    // A bounce of the loop as it is now is ready, so the mix goes out without rendering again.
    bool matchesSavedState() const;
    // Offline rendering can start: the take bounce neither waits nor runs.
    bool renderIdle() const { return exportService == nullptr || exportService->isIdle(); }
    void makeExportJob (ExportJob& job) const;
    void scheduleTakeBounce();
    juce::File renderTakeAudio (bool withFx);
    juce::Array<juce::File> exportStems (bool withFx);
    juce::File exportLaneAudio (int lane, bool withFx);
    juce::File exportPatternMidi();
    juce::File writeMidiFile (int mode, int passes);
    juce::File writeLaneMidiFile (int lane);

    // Transport.
    void setPlaying (bool play);
    void seekTo (float steps);
    void setSyncTempo (bool follow, bool keepPlaying);
    double currentBpm() const;

    // The editor's link (ProcessorEditorLink.cpp): the interface registers how its window is
    // made, so the processor stays below it; the gesture mark folds a gesture's pushes into one
    // undo step; the focus word is a change counter (high 32 bits) over a focus code (low 32).
    using EditorFactory = juce::AudioProcessorEditor* (*) (DuskerProcessor&);
    static void setEditorFactory (EditorFactory factory) noexcept;
    bool isStandalone() const noexcept { return standalone; }
    bool followsHostTempo() const noexcept { return clock.followHost.load(); }
    void setEditGesture (bool on) noexcept;
    bool editGesture() const noexcept { return undoHistory.merge; }
    void hitPad (int lane, float velocity) noexcept;
    // The standalone program starts playing by itself once per processor.
    bool hasAutoStarted() const noexcept { return autoStarted; }
    void markAutoStarted() noexcept { autoStarted = true; }

    // MIDI learn (the processor's timer applies learned values; the editor reads the slot).
    int takeLearnedControllers() { return midiLearn.takeLearnedControllers (parameters); }
    // An open editor takes learned values on every tick, so the processor's own timer, there for
    // a host that shows no window, rests meanwhile instead of waking the message thread too.
    void setEditorTakesControllers (bool editorTakes);
    bool appliesControllersItself() const noexcept { return learnedControllerTimer.isTimerRunning(); }
    void setLearnedController (int slot, int controller) { midiLearn.setLearnedController (slot, controller); }

    // Tells the host, once, 400 ms after the first change of a burst.
    struct HostDirtyNotice : juce::Timer
    {
        void timerCallback() override
        {
            stopTimer();
            ++count;
            if (callback)
                callback();
        }
        std::function<void()> callback;
        int count = 0;
    };

    // Peaks of sound regions for the layer normalisation; weak, so retired kits still go.
    struct PeakEntry
    {
        std::weak_ptr<SampleData> sample;
        float start = 0.0f, end = 1.0f, peak = 0.0f;
    };
    // Online library (ProcessorOnline.cpp): the library service and its sync, made at start-up
    // (unconnected under a plug-in scanner or without a backend) and stopped within 150 ms at
    // teardown; complete phone kits are built through the kit builder's writer.
    LibrarySync* getLibrarySync() const { return librarySync.get(); }
    // The phone inbox this instance reads (the process-wide one), null without one.
    PhoneInbox* getPhoneInbox() const { return phoneInbox.get(); }

    // Live pads and recording; their settings are saved with the session (ProcessorRecording.cpp).
    void setRecording (bool on);
    // Places the hits recorded so far and commits them as "RECORD"; whether anything changed.
    bool mergeRecordedHits();
    // For the editor's timer: merges, then the lanes recorded into since the last call.
    std::vector<std::int32_t> collectRecordedHits();
    // For the editor's timer: the lane a MIDI note was just taught to (committed), or -1.
    int takeLearnedNote();

    // Kit builder (ProcessorKitBuilder.cpp): made on the first call and kept for the
    // processor's life; message thread only. The audio thread reads only the silence flag.
    kit::KitBuilderService& getKitBuilder();
    void releaseKitBuilder();
    bool kitBuilderAsksSilence() const noexcept;
    bool onBuiltKitReady (const UserKit& kit);
    void onBuiltSoundPrinted (const juce::String& kitId, const juce::String& soundId, const juce::File& file,
                              std::shared_ptr<SampleData> sample);
    // Dropped folders become kits (made on the first call; covers in "Kits/Covers").
    KitImport& getKitImport();

    // Audio side (ProcessorAudio.cpp): what the editor polls and the requests it makes.
    void requestAudition (int lane, bool restart) noexcept;
    // Every 250 ms, from construction: refits the beds once a tempo change has settled.
    struct AmbianceWatch : juce::Timer
    {
        explicit AmbianceWatch (DuskerProcessor& p) : owner (p) {}
        void timerCallback() override;
        static constexpr int periodMs = 250;
        DuskerProcessor& owner;
    };

    // What the window, the exports and the tests read of the model; an edit goes through the
    // operations above, each committed under its undo step's name.
    const PatternModel& getPattern() const noexcept { return pattern; }
    const std::vector<Take>& getTakes() const noexcept { return takes; }
    const juce::String& getTakeName() const noexcept { return takeName; }
    int getActiveTakeIndex() const noexcept { return activeTakeIndex; }
    const RollSettings& getRollRecipe() const noexcept { return rollRecipe; }
    const juce::String& getKitPackId() const noexcept { return kitPackId; }
    const juce::String& getKitId() const noexcept { return kitId; }
    int getPadMap() const noexcept { return padMap; }
    int getVaryPercent() const noexcept { return varyPercent; }
    int getRollNumber() const noexcept { return rollNumber; }
    bool getSyncTempo() const noexcept { return syncTempo; }
    bool getVarySounds() const noexcept { return varySounds; }
    bool getCopyImportedSamples() const noexcept { return copyImportedSamples; }
    const PadReverbSettings& getPadReverb() const noexcept { return padReverb; }
    float getUiScale() const noexcept { return uiScale; }
    const juce::StringArray& getFavourites() const noexcept { return favourites; }
    const std::vector<GroovePreset>& getGroovePresets() const noexcept { return groovePresets; }
    const RollPools& getRollPools() const noexcept { return rollPools; }
    const UndoHistory& getUndoHistory() const noexcept { return undoHistory; }
    std::uint64_t getEditCount() const noexcept { return editCount; }
    std::uint64_t getModelRevision() const noexcept { return modelRevision; }
    std::uint64_t getLastBounceHash() const noexcept { return lastBounceHash; }

    // Live values the audio thread keeps up, for the window's tick.
    const std::array<const std::atomic<float>*, 14>& getMasterValues() const noexcept { return masterValues; }
    const std::atomic<std::uint64_t>& getHumanizeSeed() const noexcept { return humanizeSeed; }
    const std::atomic<std::uint64_t>& getProbSeed() const noexcept { return probSeed; }
    const std::atomic<bool>& getHostRunning() const noexcept { return hostRunning; }
    const std::atomic<bool>& getOutputSilent() const noexcept { return outputSilent; }
    const std::atomic<bool>& getPlayRequest() const noexcept { return playRequest; }
    // What the meters follow, which the window sets (the focus word above).
    std::atomic<std::uint64_t>& getMeterFocusWord() noexcept { return meterFocusWord; }

    // The services the processor owns, each behind its own interface.
    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return parameters; }
    const juce::AudioProcessorValueTreeState& getParameterState() const noexcept { return parameters; }
    LibraryIndex& getLibrary() noexcept { return library; }
    const LibraryIndex& getLibrary() const noexcept { return library; }
    SoundBank& getSoundBank() noexcept { return soundBank; }
    const SoundBank& getSoundBank() const noexcept { return soundBank; }
    SavedSounds& getSavedSounds() noexcept { return savedSounds; }
    const SavedSounds& getSavedSounds() const noexcept { return savedSounds; }
    IdentityWorker& getIdentityWorker() noexcept { return identityWorker; }
    SequencerClock& getClock() noexcept { return clock; }
    const SequencerClock& getClock() const noexcept { return clock; }
    PadInput& getPadInput() noexcept { return padInput; }
    const PadInput& getPadInput() const noexcept { return padInput; }
    LiveRecorder& getRecorder() noexcept { return recorder; }
    const LiveRecorder& getRecorder() const noexcept { return recorder; }
    Metronome& getMetronome() noexcept { return metronome; }
    const Metronome& getMetronome() const noexcept { return metronome; }
    MidiLearn& getMidiLearn() noexcept { return midiLearn; }
    const MidiLearn& getMidiLearn() const noexcept { return midiLearn; }
    OutputMeters& getMeters() noexcept { return meters; }
    const OutputMeters& getMeters() const noexcept { return meters; }
    MixCapture& getMixCapture() noexcept { return mixCapture; }
    Engine& getEngine() noexcept { return engine; }
    const Engine& getEngine() const noexcept { return engine; }
    MasterFx& getMasterFx() noexcept { return masterFx; }
    PreviewPlayer& getAuditionPlayer() noexcept { return auditionPlayer; }
    const PreviewPlayer& getAuditionPlayer() const noexcept { return auditionPlayer; }
    SamplePreview& getSamplePreview() noexcept { return samplePreview; }
    const SamplePreview& getSamplePreview() const noexcept { return samplePreview; }
    ChopVoices& getChopVoices() noexcept { return chopVoices; }
    const ChopVoices& getChopVoices() const noexcept { return chopVoices; }
    kit::HostTap& getHostTap() noexcept { return hostTap; }
    const kit::HostTap& getHostTap() const noexcept { return hostTap; }
    takepack::Builder& getTakePackBuilder() noexcept { return takePackBuilder; }
    const takepack::Builder& getTakePackBuilder() const noexcept { return takePackBuilder; }
    takepack::Shelf& getTakePackShelf() noexcept { return takePackShelf; }
    const takepack::Shelf& getTakePackShelf() const noexcept { return takePackShelf; }
    // Null until made: the exports' service on the first render, the kit builder on the first
    // getKitBuilder().
    ExportService* getExportService() const noexcept { return exportService.get(); }
    kit::KitBuilderService* kitBuilderIfMade() const noexcept { return kitBuilder.get(); }

    // The live loop and the take row for the window's edit targets (ui/shared/EditTarget,
    // ui/mixer/MixTarget), which commit what they change under its undo step's name.
    PatternModel& patternToEdit() noexcept { return pattern; }
    std::vector<Take>& takesToEdit() noexcept { return takes; }
    // The roll's memory of what it drew for the role (RollPicks.h).
    void noteRollPicks (int role, const SampleChoices& picks, const CurrentSound& current,
                        const SampleChoices& candidates, const SampleChoices& unplayable);

    // Tests set up and look into the state through their own view of the fields.
    template <typename> friend struct ProcessorFields;

private:
    static BusesProperties makeBusesProperties();
    void handleAsyncUpdate() override;
    void setParameter (const char* id, float value);
    void refreshCachedSession();
    // withTakes false leaves the takes out (for what is written without them).
    SessionState sessionFromMembers (bool withTakes = true) const;
    bool isOpenSession (const SessionState& s) const;
    // The host block just saved or opened on the message thread; whether a block handed in is
    // that one with nothing moved since.
    void rememberHostState (const void* data, size_t size, const juce::ValueTree& parameterState);
    bool isRememberedHostState (const void* data, size_t size) const;
    SessionState headSession() const;  // the members without the takes, for writeSessionHead
    void fillLibrary (const juce::File& factoryContent);
    void fillJobFromLiveState (ExportJob& job) const;
    MidiFeel midiFeel() const;
    juce::File writeMidiFileOf (const PatternModel& source, const juce::String& stem, int mode, int passes);
    const SharedTakes& shareTakesAsTheyStand() const;
    void startOnlineServices();
    std::unique_ptr<LibraryService> makeLibraryService() const;
    void restartLibrarySync (std::unique_ptr<LibraryService> service, const juce::File& dataFolder);
    bool maySync (const juce::String& packId) const;
    void hookLibrarySync();
    void openUndoGroup();
    void finishLibraryMove (int failed);
    void adoptDroppedFolder (const juce::File& file);
    bool discardPackFile (const juce::File& file, bool deleteIt) const;
    void renderChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                      const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int n) noexcept;
    bool laneOutputsActive() const noexcept;
    void tapHostInput (const juce::AudioBuffer<float>& buffer, int n) noexcept;

    // The state, in the order it is made and torn down: a member may use those above it.
    juce::File packPreviewFile;
    std::uint64_t packPreviewToken = 0;
    takepack::Builder takePackBuilder;
    takepack::Shelf takePackShelf;
    // Free bytes on a folder's volume (0 unknown); tests stand in for a full disk.
    std::function<juce::int64 (const juce::File&)> freeSpace;
    int coverAdoptions = 0; // searches finished, for the editor and tests
    std::map<juce::String, SoundMeasure> soundMeasures;
    RollPools rollPools;
    AmbianceBeds ambianceBeds;
    bool kitChosen = false;
    // The master section's and the tempo's live parameter values, found once: the window reads
    // them on every tick and the audio thread on every block.
    std::array<const std::atomic<float>*, 14> masterValues {};
    const std::atomic<float>* bpmValue = nullptr;
    std::uint64_t bounceCount = 0;
    std::uint64_t lastBounceHash = 0;
    // Each parameter's live value, found once: the window hashes them all on every tick.
    std::vector<const std::atomic<float>*> hashedParameters;
    std::unique_ptr<ExportService> exportService;
    std::atomic<std::uint64_t> meterFocusWord { 0 };
    // Installed by the editor while it is open: the session was replaced as a whole.
    std::function<void()> onSessionReplaced;
    HostStateMemory hostStateMemory;
    // Each take's text from the last save and each take read from the last block, for the next.
    const std::unique_ptr<TakeTexts> takeTexts;
    const std::unique_ptr<KnownTakes> knownTakes;

    const bool standalone;
    std::shared_ptr<diagnostics::CrashWatch> crashWatch;
    HostDirtyNotice hostDirtyNotice;
    // The name of the next undo step: given with an edit (`edit (label)`) or set by the
    // processor's own operations just before they commit.
    friend class EditScope;
    juce::String undoLabel;
    bool autoStarted = false;

    juce::CriticalSection pendingLock;
    std::unique_ptr<SessionState> pendingSession;
    bool pendingFromHost = false;
    juce::ValueTree pendingTree;
    // A session handed in off the message thread is opened there; the host's call waits for
    // it, so the first block after it plays the new session.
    std::uint64_t sessionsHandedIn = 0, sessionsOpened = 0;
    juce::WaitableEvent sessionOpenSignal;

    // The session as of the last commit, undo step or opened session, for hosts that ask for
    // the state off the message thread: written to a tree only when such a host asks.
    // Its takes are the undo steps' shared values, so a take that did not change is not copied.
    struct CommittedSession
    {
        SessionState head; // without takes
        SharedTakes takes;
    };
    juce::CriticalSection cachedSessionLock;
    std::shared_ptr<const CommittedSession> cachedSession;
    // The takes as they stood at the last undo capture or host save, shared with the undo steps
    // and the cached session; message thread only.
    mutable SharedTakes sharedTakes;
    // Set where the takes are replaced whole (an opened session, an undo step) until the capture
    // that follows: only the current take, which meets the pattern, can differ from sharedTakes.
    mutable bool sharedButCurrent = false;
    UndoHistory undoHistory;
    bool applyingState = false;
    std::optional<UndoSnapshot> pendingSnapshot;
    std::uint64_t editCount = 0;
    // Raised by every commit and every undo step, also while an undo, a redo or an opened
    // session is applied (which the edit count leaves out): what the window shows of the
    // model has changed only when this has.
    std::uint64_t modelRevision = 0;
    bool copyImportedSamples = false;

    juce::AudioProcessorValueTreeState parameters;
    PatternModel pattern;
    SnapshotHandover snapshots;
    SequencerClock clock;
    SoundBank soundBank;
    bool reloadSamples = false;
    LibraryIndex library;
    IdentityWorker identityWorker;
    juce::File identitiesFile;
    SavedSounds savedSounds;
    std::vector<GroovePreset> groovePresets;
    juce::String kitPackId, kitId;
    std::vector<PeakEntry> peakCache;
    std::shared_ptr<PhoneInbox> phoneInbox;
    std::shared_ptr<PhoneDrops> phoneDrops;
    std::unique_ptr<PhoneDrops::Sender> dropsSender;
    std::unique_ptr<LibraryService> libraryService;
    std::unique_ptr<LibrarySync> librarySync;
    struct LibraryMoveJob
    {
        std::unique_ptr<LibraryFolderMove> running; // belongs to the sync it started on
        juce::File folder, partial;
        std::optional<juce::Result> result;
    } libraryMove;
    juce::String takeName { "TAKE 1" };
    juce::StringArray favourites;
    std::vector<Take> takes;
    int activeTakeIndex = -1;
    KeptAutoMix keptAutoMix;
    std::unique_ptr<automix::Task> autoMixTask;           // the run in progress, if any
    int rollNumber = 1;
    bool syncTempo = true;
    bool varySounds = true;
    RollWithMap rollWith;
    int varyPercent = 25;
    RollSettings rollRecipe;
    int padMap = 0;
    PadReverbSettings padReverb;
    float uiScale = 1.5f;
    int pageBars = 2;

    // Live pads and recording; their settings are saved with the session (ProcessorRecording.cpp).
    PadInput padInput;
    LiveRecorder recorder;

    Metronome metronome;
    std::atomic<bool> playRequest { false };
    std::atomic<bool> resetRequest { false };
    bool sessionOpened = false;
    std::atomic<std::uint64_t> humanizeSeed { defaultHumanizeSeed }; // read by the audio thread
    std::atomic<std::uint64_t> probSeed { defaultProbSeed };
    MidiLearn midiLearn;
    std::unique_ptr<kit::KitBuilderService> kitBuilder;
    std::unique_ptr<KitImport> kitImport;
    std::atomic<const std::atomic<bool>*> kitBuilderSilence { nullptr };
    std::atomic<bool> editorFade { false };   // asks the output to fade to silence
    std::atomic<bool> outputSilent { false }; // the fade has reached silence
    MixCapture mixCapture;                    // the automatic mix's listening pass
    std::atomic<bool> hostRunning { false };
    std::atomic<float> liveBpm { 92.0f };
    std::atomic<double> hostBpm { 0.0 };      // 0 when the host gave none
    AuditionWord auditionWord;
    OutputMeters meters;
    SharedPadReverb padReverbShared;
    Engine engine;
    MasterFx masterFx;
    LaneFx masterStrip;             // the master bus's dressing chain
    ColourFx colourStage;
    PreviewPlayer auditionPlayer;   // the chop strip's recordings and loops, the kit workbench
    PreviewPlayer packPreviewPlayer;
    SamplePreview samplePreview;
    ChopVoices chopVoices;
    kit::HostTap hostTap;           // the host's input, for the kit builder's capture

    OutputRamp outputRamp;
    OutputGate outputGate;
    std::array<juce::AudioBuffer<float>, snapshotlimit::lanes> laneOutputBuffers;
    std::array<juce::AudioBuffer<float>*, snapshotlimit::lanes> laneOutputPointers {};
    ChopNoteTarget chopNotes { chopVoices };
    juce::MidiBuffer chunkMidi;
    int preparedBlockSize = 0;
    // Applies learned controller values on the message thread while no editor takes them.
    struct LearnedControllerTimer : juce::Timer
    {
        explicit LearnedControllerTimer (DuskerProcessor& p) : owner (p) {}
        void timerCallback() override { owner.midiLearn.applyControllerValues (owner.parameters); }
        DuskerProcessor& owner;
    };
    LearnedControllerTimer learnedControllerTimer { *this };
    AmbianceWatch ambianceWatch { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (DuskerProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuskerProcessor)
};
} // namespace dusker
