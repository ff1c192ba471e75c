#pragma once
// The editor's break flow: the "Chop a break" key, the chop strip over the generator band, the
// loop import worker that reads a dropped or chosen break, the outcome shown on the strip, the
// chops put on lanes or saved as a kit, and breaks recorded through the kit builder's capture.
#include "analysis/LoopImport.h"
#include "kitbuilder/KitBuilderService.h"
#include "ui/sound/ChopStrip.h"
#include "ui/takes/KitNamer.h"

namespace dusker
{
class EditorShell;
class DuskerProcessor;

// The top bar's "Chop a break" key; lit while the strip is open.
class ChopKey final : public juce::Component
{
public:
    std::function<void()> onClick;
    std::function<bool()> isLit;
    std::function<void (juce::String)> onHover;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    bool hover = false;
};

// The breaks folder: "Breaks" in the data root; and the next free "Break NN" name in it.
juce::File breaksFolder();
juce::String newBreakName (const juce::File& folder);

// What the strip says about a reading that gave no chops (headline and hint), or nothing when
// the reading has chops to show.
struct BreakOutcome
{
    bool showChops = false;
    juce::String headline, hint;
};
BreakOutcome breakOutcome (const analysis::LoopImport::Reading& reading, bool hasAudio, int source);

// The tempo menu's choices for a read tempo: half, as heard, double; a forced tempo outside
// 30..300 BPM is not read.
struct TempoChoice
{
    juce::String label;
    double factor = 1.0;
    double bpm = 0.0;
    bool readable = false;
};
std::vector<TempoChoice> tempoChoices (double bpm);

class EditorBreak
{
public:
    EditorBreak (EditorShell& editor, DuskerProcessor& processor);
    ~EditorBreak();

    // Adds the key, the strip and the kit namer to the editor and wires them.
    void attach();
    void layout (juce::Rectangle<int> chopKeyBounds, juce::Rectangle<int> machineBand);
    void tick (int dtMs);
    // Escape: the trim view first, then the strip itself.
    bool escape();

    void pressChopKey();
    void setChopStripOpen (bool open);
    bool isChopStripOpen() const noexcept { return open; }

    // Reading a break.
    void importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip);
    void startBreakAnalysis (const analysis::AnalyzeOptions& options, bool keepWave);
    void takeReading (const analysis::LoopImport::Reading& reading);
    void takeAudio (std::shared_ptr<const analysis::LoopImport::Clip> clip);
    void reportBreakProblem();
    void clearBreak();
    void browseForRecord();
    // An audio file dropped on the window over the top band or the open strip becomes the break.
    bool takeWindowDrop (const juce::StringArray& files, juce::Point<int> position);
    juce::String breakName() const;
    // A file dragged over the top band opens the strip by itself; the drag leaving the band, or
    // ending without a drop on the strip, closes what it opened.
    void followFileDrag (juce::Point<int> position);
    void endFileDrag();
    bool isOpenedByDrag() const noexcept { return openedByDrag; }

    // The column menu: the sound's drum part, and renaming it.
    void showColumnMenu (int row, juce::Rectangle<int> chip);
    void renameColumn (int row, juce::Rectangle<int> chip);

    // The tempo menu.
    void showBreakTempoMenu (juce::Rectangle<int> key);
    void chooseTempo (double factor);

    // Chops on lanes and as a kit.
    void dragChop (int row);
    void useChopOnLane (int chop, int lane);
    void addChopPicksAsLanes (bool replaceMatching);
    void nameBreakKit (juce::Rectangle<int> key);
    juce::String suggestedKitName() const;
    bool saveChopsAsKit (const juce::String& name);

    // Recording a break through the kit builder's capture (EditorBreakRecording.cpp).
    void openBreakRecorder (bool phone);
    void recordBreak();
    void stopBreakRecording();
    void cancelBreakRecording();
    void pollBreakRecording();
    void landBreak (const kit::Recorder::Take& take, const juce::String& name);
    static kit::Recorder::Options breakRecorderOptions();
    // Tests hand in a capture of their own (a fake input device); else the kit builder's mic
    // or the host's input.
    std::function<std::unique_ptr<kit::CaptureSource>()> captureSource;

    ChopStrip& strip() noexcept { return chopStrip; }
    ChopKey& key() noexcept { return chopKey; }
    KitNamer& kitNamer() noexcept { return namer; }
    analysis::LoopImport& loopImport() noexcept { return loops; }
    const analysis::LoopImport::Reading& reading() const noexcept { return heldReading; }
    bool isReadingHeld() const noexcept { return readingHeld; }
    const juce::File& currentBreakFile() const noexcept { return breakFile; }
    int source() const noexcept { return breakSource; }
    const juce::String& dragInstance() const noexcept { return instance; }
    // Tests answer the file chooser themselves.
    std::function<void (std::function<void (juce::File)>)> chooseFile;

private:
    void wireStrip();
    void playBreak (double fromSeconds);
    juce::Point<int> stripOrigin() const;
    // A new break starts: the old one's file, name and reading are dropped.
    void forgetBreak (int source, const juce::String& name);
    juce::String captureLabel();
    std::unique_ptr<kit::CaptureSource> makeCaptureSource();
    bool recordsBreak (kit::KitBuilderService& builder) const;

    EditorShell& editor;
    DuskerProcessor& dusker;
    ChopStrip chopStrip;
    ChopKey chopKey;
    KitNamer namer;
    analysis::LoopImport loops;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::String instance;

    juce::File breakFile;
    juce::String givenBreakName;
    int breakSource = 0;
    analysis::LoopImport::Reading heldReading;
    bool readingHeld = false;
    bool open = false;
    bool openedByDrag = false;
    juce::String recordCaption;
    bool recordingBreak = false;
    // New lanes scroll into view once the strip's confirmation has shown; stepped by the tick,
    // so nothing is left pending when the editor goes.
    int scrollLane = -1;
    int scrollInMs = 0;
};
} // namespace dusker
