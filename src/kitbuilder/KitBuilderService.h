#pragma once
// The one object behind the kit workbench: the kit project being built, kept in its folder
// under "Built Kits" with undo and redo, fed by recorded takes and dropped files, printed
// sound by sound on the printer thread and handed to the library once printed. Message
// thread only, apart from the raw sample cache the printer shares.
#include "kitbuilder/CaptureSource.h"
#include "kitbuilder/ChopSession.h"
#include "kitbuilder/KitPrinter.h"
#include "kitbuilder/KitProject.h"
#include "kitbuilder/Recorder.h"
#include "kitbuilder/platform/KitFolderLock.h"
#include "library/UserKit.h"
#include <deque>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>
#include <map>
#include <optional>

namespace dusker
{
struct KitBuilderHooks
{
    std::function<bool (const UserKit&)> onKitReady;
    std::function<void (const juce::String& kitId, const juce::String& soundId, const juce::File& file,
                        std::shared_ptr<SampleData> sample)> onSoundPrinted;
};
} // namespace dusker

namespace dusker::kit
{
// What the owner gives besides the hooks: the renderer of built sounds (it lives above this
// layer), and the millisecond clock (tests step it by hand).
struct KitBuilderSetup
{
    SoundRenderer render;
    std::function<juce::uint32()> clock;
    bool startTimer = true; // the poll runs only while there is work (see KitBuilderService::wake)
};

struct HeldCapture
{
    Recorder::Take take;
    juce::String name;
    int purpose = 0;
};

juce::File soundFile (const BuiltSound& sound, const juce::File& kitFolder);

class KitBuilderService : private juce::Timer
{
public:
    using Printer = kit::Printer;

    struct UndoStep
    {
        juce::ValueTree tree;
        juce::String label;
    };

    static constexpr int maxUndoSteps = 64;

    KitBuilderService (const juce::File& rootFolder, KitBuilderHooks hooks, KitBuilderSetup setup);
    ~KitBuilderService() override;

    void timerCallback() override;
    // Whether the poll has anything to watch: a source, a take, prints, a save or a publish.
    bool hasWork() const;
    bool isPolling() const noexcept { return isTimerRunning(); }

    // Projects, saving and undo.
    void openLatest();
    bool open (const juce::String& id);
    void startNew (const std::function<bool (const juce::String&)>& isNameTaken);
    void resetProject();
    std::vector<std::pair<juce::String, juce::String>> listBuiltKits() const;
    bool deleteKit (const juce::String& id);
    void save();
    void saveIfDirty();
    void edit (const juce::String& label, const std::function<void (KitProject&)>& change,
               const juce::StringArray& touched, bool publish);
    bool undo();
    bool redo();
    void beginGesture();
    void endGesture();
    void markChanged (bool publish);
    juce::File kitFolder() const;
    juce::File folderOf (const juce::String& id) const;

    // Capture control and microphone settings.
    juce::String listen (std::unique_ptr<CaptureSource> source);
    void stopListening();
    void setListening (bool on);
    void setMicInput (const juce::String& name, int channel);
    void usePhoneSource (bool on);
    void useDawSource (bool on);
    bool startCapture (const juce::File& folder, const juce::String& name, const Recorder::Options& options, int purpose);
    void cancelCapture (int purpose);
    bool recordInto (const juce::String& soundId, int layer, const Recorder::Options& options);
    void stopRecording();
    // Moves the held take of that purpose out to the editor.
    std::optional<HeldCapture> takeHeldCapture (int purpose);
    void loadMicSettings();
    void saveMicSettings() const;

    // Sounds from takes, files and drops.
    juce::File storeRaw (const SampleData& sample, const juce::String& name);
    juce::String addTake();
    juce::String addTakeFrom (const juce::File& file, const juce::String& name);
    juce::StringArray dropFiles (const juce::StringArray& paths, const juce::String& columnId,
                                 const juce::String& soundId, int layer);

    // Chop sessions.
    int detectChops (const juce::String& soundId, int layer);
    void setChopIncluded (int index, bool on);
    bool moveChop (int index, int start, int end);
    int addChop (int from, int to);
    bool removeChop (int index);
    float chopPeak (int index) const;
    // Chops become sounds of the take, the first in the take's own place: how many sounds it made.
    int applyChops (std::vector<int> indexes);
    int applyIncludedChops();
    juce::StringArray fileChops (std::vector<int> indexes, const juce::String& columnId, int position,
                                 const juce::String& soundId);
    Sample chopAudio (int from, int to) const;
    juce::String categoryForAudio (const SampleData& sample) const;
    const ChopSession& getChopSession() const noexcept { return chopSession; }
    // Ends the chop session; the kit and its sounds stay as they are.
    void clear();

    // Artwork and publishing.
    juce::File artworkFile() const;
    juce::Result chooseArtwork (const juce::File& picture);
    void clearArtwork();
    static juce::Result storeArtwork (const juce::Image& image, const juce::File& folder, juce::String& outName);
    static UserKit toUserKit (const KitProject& project, const juce::File& kitFolder);
    UserKit currentUserKit() const;
    void publish (int maxWaitMs);

    // Printing and sound audio.
    void markForPrint (const juce::String& soundId);
    void schedulePrints (bool force);
    void collectPrints();
    bool isPrinting() const;
    void finishPending (int maxWaitMs);
    Sample rawSample (const juce::File& file);
    Sample layerSample (const BuiltSound& sound, int layer);
    Sample printedSample (const juce::String& soundId);
    Sample soundSample (const juce::String& soundId);
    // The sound as its lane makes it, only as the printer made it: null while its print is still
    // to come (and then asked for when it was not).
    Sample processedSound (const juce::String& soundId);
    void refreshNormGains (BuiltSound& sound);
    juce::File soundFile (const BuiltSound& sound) const { return kit::soundFile (sound, kitFolder()); }
    RenderInput makeRenderInput (const BuiltSound& sound) const;

    // Read access for the workbench.
    const KitProject& getProject() const noexcept { return project; }
    KitProject& getProject() noexcept { return project; }
    std::uint64_t getRevision() const noexcept { return revision; }
    std::uint64_t getHistoryVersion() const noexcept { return historyVersion; }
    bool canUndo() const noexcept { return ! undoSteps.empty(); }
    bool canRedo() const noexcept { return ! redoSteps.empty(); }
    const std::deque<UndoStep>& getUndoSteps() const noexcept { return undoSteps; }
    bool isRecorderBusy() const noexcept { return recorderBusy; }
    bool isDirty() const noexcept { return dirty; }
    const juce::String& getNotice() const noexcept { return notice; }
    // Hands the pending caption out once.
    juce::String takeNotice() { return std::exchange (notice, {}); }
    // The sound a running or armed take goes into; empty for a capture or when idle.
    const juce::String& getRecordTarget() const noexcept { return recordTargetId; }
    Recorder& getRecorder() noexcept { return recorder; }
    bool isListening() const noexcept { return source != nullptr; }
    juce::String sourceLabel() const { return source != nullptr ? source->getLabel() : juce::String(); }
    bool micIsListening() const noexcept { return micListening; }
    const juce::String& getMicInput() const noexcept { return micInput; }
    int getMicChannel() const noexcept { return micChannel; }
    bool usesPhone() const noexcept { return usePhone; }
    bool usesDaw() const noexcept { return useDaw; }
    const juce::File& getRootFolder() const noexcept { return rootFolder; }
    bool holdsLockOfOpenKit() const noexcept { return folderLock.isHeld(); }

    // Read by the audio callback once a block: the output should stay silent while a take is
    // recorded from the host's input, so the kit does not record itself.
    std::atomic<bool> askForSilence { false };

    static inline const juce::String nothingHeard { juce::CharPointer_UTF8 ("NOTHING HEARD — TRY AGAIN") };
    static inline const juce::String takeNotSaved { juce::CharPointer_UTF8 ("COULDN'T SAVE THE TAKE") };
    static inline const juce::String noMicHere { juce::CharPointer_UTF8 ("NO MIC HERE — DROP A FILE") };
    static inline const juce::String noSounds { juce::CharPointer_UTF8 ("NO SOUNDS TOLVA CAN PLAY") };
    static inline const juce::String tooLong { juce::CharPointer_UTF8 ("TOO LONG FOR A ONE-SHOT") };
    static inline const juce::String takeLostAudio { juce::CharPointer_UTF8 ("THE TAKE LOST SOME AUDIO") };
    static inline const juce::String targetGone { juce::CharPointer_UTF8 ("THAT SOUND WAS DELETED — THE TAKE IS IN TAKES") };
    static inline const juce::String kitOpenElsewhere { juce::CharPointer_UTF8 ("THAT KIT IS OPEN IN ANOTHER TOLVA") };
    static inline const juce::String soundChanged { juce::CharPointer_UTF8 ("THE SOUND CHANGED — DETECT CHOPS AGAIN") };
    static inline const juce::String chopsNotSaved { juce::CharPointer_UTF8 ("COULDN'T SAVE THE CHOPS") };
    static inline const juce::String kitNotSaved { juce::CharPointer_UTF8 ("COULDN'T SAVE THE KIT — TRYING AGAIN") };

private:
    // The print or memory render of the sound as it is now, without making one.
    Sample currentPrint (const BuiltSound& sound);
    juce::uint32 now() const;
    // Starts the poll for work just given; it stops itself once nothing is left.
    void wake();
    void land (Recorder::Take take);
    void afterRestore();
    bool restoreStep (std::deque<UndoStep>& from, std::deque<UndoStep>& to);
    void clearPrintState (bool withFileJobs);
    void writeLatest (const juce::String& id) const;
    bool saveCurrent();
    void idleSave();
    void updateSilenceFlag();
    bool isInsideRoot (const juce::File& f) const;
    void layRaw (BuiltSound& sound, int layer, const juce::File& stored, const juce::String& label);
    bool chopSessionIsStale() const;
    std::vector<int> validChops (std::vector<int> indexes) const;
    // Stores the chops' pieces as raw files named "TAKE nn" from the next take number; empty,
    // with every file of this call removed again, when one cannot be written.
    std::vector<std::pair<juce::File, juce::String>> storeChops (const std::vector<int>& indexes);

    juce::File rootFolder;
    KitBuilderHooks hooks;
    KitBuilderSetup setup;
    KitProject project;
    std::deque<UndoStep> undoSteps, redoSteps;
    int gestureDepth = 0;
    bool gestureSnapshotTaken = false;
    std::uint64_t historyVersion = 0;
    std::uint64_t revision = 1;
    bool dirty = false, publishPending = false, onDisk = false;
    juce::uint32 lastChangeMs = 0;
    KitFolderLock folderLock;
    Recorder recorder;
    std::unique_ptr<CaptureSource> source;
    bool micListening = true;
    juce::String micInput;
    int micChannel = 0;
    bool usePhone = false, useDaw = false;
    juce::String recordTargetId;
    int recordTargetLayer = 0;
    bool captureActive = false;
    int capturePurpose = 0;
    juce::String captureName;
    std::optional<HeldCapture> heldCapture;
    bool recorderBusy = false;
    ChopSession chopSession;
    int detectionCount = 0;
    juce::String notice;
    std::unique_ptr<Printer> printer;

    std::map<juce::String, juce::uint32> pendingPrints;
    std::map<juce::String, std::int64_t> fileJobOfSound;
    std::map<juce::String, Sample> printedSamples;
    std::map<juce::String, std::pair<std::int64_t, Sample>> previews;
    std::map<juce::String, std::int64_t> printedFingerprints;
    std::int64_t printJobCounter = 0;
    std::map<juce::String, float> normPeakCache;
    juce::CriticalSection rawCacheLock;
    std::map<juce::String, Sample> rawSampleCache;

    JUCE_DECLARE_NON_COPYABLE (KitBuilderService)
};
} // namespace dusker::kit
