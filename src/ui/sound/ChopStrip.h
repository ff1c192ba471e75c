/*
 * Keeps one mode value plus the current break, its rows and its columns, and derives everything on
 * screen from them. The mode methods change that state, the bounds methods compute rectangles from
 * it on each call, and hitTarget turns a point into a Target that hoverText can put into words.
 * Since no rectangle is stored, a change of width, text, mode or animation value moves the keys
 * and their hit areas together. Rows hold the individual cuts, while columns group them by drum
 * kind and remember a pick, so the two vectors have to change in step.
 */
#pragma once
// The panel in which a drum break becomes sounds: it shows the break being read, its waveform
// with grid and cut marks, one column per drum kind with the cut each column uses, a trim view,
// and the record views. It never loads, reads or plays audio itself: every outside effect goes
// through a callback the editor installs, and the editor drives its modes. Message thread only.
#include "analysis/LoopChopper.h"
#include "analysis/LoopImport.h"
#include "processor/ChopBank.h"
#include "ui/toolkit/Motion.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace dusker
{
// True when the path ends in an audio extension the strip reads.
bool hasBreakAudioExtension (const juce::String& path);
// True when a path is not a folder and has an audio extension the strip reads.
bool containsAudioFile (const juce::StringArray& paths);

// What the strip's source row shows: the input's name, whether it listens and its level, and
// whether the phone is the source (a value the workbench fills in, which chooses the source).
struct ChopStripInput
{
    juce::String caption;
    bool ready = false;
    float level = 0.0f;
    bool phone = false;
};

// As a FileDragAndDropTarget the strip is offered file drags directly by JUCE, next to the
// ordinary mouse events it gets as a Component. Both paths meet in the layout code, where
// filesOver changes the status text and hides the source keys.
class ChopStrip : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    // Decides which keys can be hit. Reading, chopped and problem offer the clear key, chopped
    // adds the play, tempo, kit and lane keys, phoneWait and readyToRecord offer back and the
    // input chooser, and recording offers stop. The close key answers in all of them, so a new
    // mode needs its own branch in hitTarget to offer anything more.
    enum Mode : int
    {
        idle = 0,
        reading = 1,
        chopped = 2,
        problem = 3,
        phoneWait = 4,
        recording = 5,
        readyToRecord = 6
    };

    static constexpr int maxRows = 40;
    static constexpr int maxPasses = 8;
    static constexpr int peakCount = 96;

    struct ChopRow
    {
        int kind = 0;
        int detectedKind = 0;
        bool kindChosen = false;
        bool named = false;
        juce::String name;
        int number = 0;
        // Current cut edges in samples, on the same scale as the waveform's visible range, so
        // xForSample can place the trim handles straight from them.
        int start = 0, end = 0;
        // The edges to compare the current ones with: while both pairs match, the reset key
        // reports that the trim is unchanged. Moving start from 1000 to 1200 while analysedStart
        // stays at 1000 is enough to make it offer a reset.
        int analysedStart = 0, analysedEnd = 0;
        // Where the hit mark stands on the waveform. It is separate from start, so the mark and
        // the left trim handle can sit at different places.
        int hitSample = 0;
        // Sounds are held by shared pointer, so one stays alive for any other holder even after
        // this row is replaced or the vector is rebuilt.
        std::shared_ptr<SampleData> analysedSound;
        std::shared_ptr<SampleData> sound;
        std::vector<float> peaks;
        juce::String file;
        std::shared_ptr<SampleData> fileSound;
    };

    struct Column
    {
        int kind = 0;
        std::vector<int> chops;
        // A position within chops, not a row number. With three chops a pick of 2 means the third
        // dot of the column is the current sound, which is how hoverText tells CURRENT SOUND from
        // USE ALTERNATE SOUND.
        int pick = 0;
    };

    using InputSource = ChopStripInput;

    struct BreakGrid
    {
        double secondsPerStep = 0.0;
        double gridOffset = 0.0;
        double leadInSeconds = 0.0;
    };

    // Unscoped on purpose of use: the names convert to the int in Target::kind, which lets
    // hitTarget write results as short as { close } or { altChip, i, j }.
    enum TargetKind : int
    {
        none = 0, close = 1, clearKey = 2, playKey = 3, tempoKey = 4, useAsKitKey = 5, newLanesKey = 6,
        existingLanesKey = 7, browseKey = 8, wave = 9, hitMark = 10, column = 11, nameChip = 12,
        altChip = 13, trimKey = 14, startHandle = 15, endHandle = 16, insideTrim = 17, resetKey = 18,
        doneKey = 19, recordKey = 20, recordButton = 21, inputChooser = 22, backKey = 23, stopKey = 24,
        retryKey = 25
    };

    // What lies under a point. The meaning of index depends on kind: a row for hitMark, a column
    // for column, nameChip, trimKey and altChip, and -1 for the plain keys. Only altChip fills
    // sub, with the dot's position in that column, so check kind before using either number.
    struct Target
    {
        int kind = none;
        int index = -1;
        int sub = -1;
        // Compares all three numbers, so moving from one dot to the next in the same column counts
        // as a different target.
        bool operator== (const Target& o) const noexcept { return kind == o.kind && index == o.index && sub == o.sub; }
        bool operator!= (const Target& o) const noexcept { return ! (*this == o); }
    };

    using Loop = std::shared_ptr<const analysis::LoopImport::Clip>;
    using BankPtr = std::shared_ptr<const ChopBank::Bank>;

    ChopStrip();
    ~ChopStrip() override;

    // Callbacks, installed by the editor; each is tested for emptiness before it is called.
    std::function<void()> onClose, onClear, onBrowse, onRecord, onWaitForPhone, onStartRecording, onBack,
        onStopRecording, onPauseBreak, onAddAsNewLanes, onUseInExistingLanes;
    std::function<void (juce::Rectangle<int>)> onUseAsKit, onTempoMenu, onChooseInput;
    std::function<void (int row, juce::Rectangle<int> chip)> onChopMenu;
    std::function<void (const juce::File&)> onBreakFileDropped;
    std::function<void (const juce::StringArray&, bool over)> onFileDragHover;
    std::function<void (const juce::StringArray&, juce::Point<int>)> onFileDragMove;
    std::function<bool (const juce::StringArray&, juce::Point<int>)> onFilesDropped;
    std::function<void (int bankIndex, float gain)> onAudition;
    std::function<void (double fromSeconds)> onPlayBreak;
    std::function<bool()> isBreakPlayingQuery;
    std::function<double()> breakPosition;
    std::function<void (BankPtr)> onBank;
    std::function<void (juce::String)> onHoverText;
    std::function<void (int row)> onDragChop;
    std::function<juce::Image()> backdropSource;

    // Mode changes (ChopStrip.cpp).
    void clear();
    void reset (Mode recordMode, const juce::String& caption);
    void showProblem (const juce::String& breakTitle, const juce::String& headline, const juce::String& advice, int source);
    void showRecorded (const juce::String& name, bool keepLoop);
    void startRecording (const juce::String& caption, double longestSeconds);
    void showChops (const chop::Result& result, Loop loop, const juce::String& caption, double bpm, BreakGrid grid);
    void setResult (Loop loop);
    void setPicks (const std::vector<int>& preferred);
    void setInputSource (const InputSource& source);
    void setChopFile (int row, const juce::String& path);
    juce::File chopFile (int row) const;
    // Callers rely on null for a row that does not exist: hitTarget indexes rows with trimChop
    // right after a non-null answer, and hoverText tests the pointer before reading the edges.
    const ChopRow* chop (int row) const;
    std::vector<int> kitChopOrder() const;
    void publishBank();
    void flashColumn (int column);
    // The column number outlives the flash, so the remaining time decides: once flashMs is down to
    // 0 this answers -1 whatever flashedColumn still holds.
    int flashingColumn() const noexcept { return flashMs > 0 ? flashedColumn : -1; }
    void closeTrim();
    void setOpen (bool open);
    // The opening slide and the settling end at once (toggles at their targets, clock stopped).
    void endAnimations();
    void advance (int dtMs);
    void setRecordingMeter (std::vector<float> levels, double seconds);
    void setPhoneOpen (bool open);
    void showLaneConfirmation (bool existing);
    void renameChop (int row, const juce::String& name);
    void setChopKind (int row, int kind);
    void pickChop (int row);
    bool setChopEdge (int row, bool startEdge, int sample);
    void commitTrim (int row);
    void resetTrim();
    void openTrim (int row);

    // Queries.
    Mode currentMode() const noexcept { return mode; }
    const juce::String& titleText() const noexcept { return title; }
    juce::String displayTitle() const;
    double tempo() const noexcept { return bpm; }
    const BreakGrid& breakGrid() const noexcept { return grid; }
    // This and the similar getters return references to the strip's own data, not copies. Element
    // references taken from them stop being valid once the vector is rebuilt, so do not keep them
    // across a mode change.
    const std::vector<ChopRow>& chopRows() const noexcept { return rows; }
    const std::vector<Column>& chopColumns() const noexcept { return columns; }
    // Copying the returned pointer keeps the clip alive beyond the strip's own use of it, and the
    // const clip type stops holders from altering it through that pointer.
    const Loop& loopClip() const noexcept { return loop; }
    int problemSourceKind() const noexcept { return problemSource; }
    const juce::String& headline() const noexcept { return problemHeadline; }
    const juce::String& advice() const noexcept { return problemAdvice; }
    juce::String chopLabel (int row) const;
    int columnOfChop (int row) const;
    int pickedChop (int column) const;
    juce::String columnLabel (int column) const;
    bool isBreakPlaying() const;
    bool isTrimOpen() const noexcept { return trimOpen; }
    int trimmedChop() const noexcept { return trimChop; }
    float trimZoom() const noexcept { return zoom; }
    bool isInteractive() const noexcept { return interactive; }
    float openness() const noexcept { return openAmount.value; }
    double maxRecordLength() const noexcept { return maxRecordSeconds; }
    // Stores the number as given, with no clamping and no repaint.
    void setMaxRecordLength (double seconds) noexcept { maxRecordSeconds = seconds; }
    double recordedLength() const noexcept { return recordedSeconds; }
    const std::vector<float>& recordingLevels() const noexcept { return levelHistory; }
    const InputSource& input() const noexcept { return inputSource; }
    const Target& hoverTarget() const noexcept { return hover; }
    bool areFilesOver() const noexcept { return filesOver; }
    int laneConfirmation() const noexcept { return laneConfirmationMs; }
    int revealAge() const noexcept { return revealMs; }
    libmotion::Clock& clock() noexcept { return motion; }
    // The shown sample range of the waveform: the whole break, or the trim view's range.
    std::pair<double, double> visibleRange() const;
    double visibleSpan() const;

    // Thumbnails and drag images.
    static std::vector<float> rowPeaks (const SampleData* sound);
    juce::Image chopDragImage (int row, float scale) const;
    // The decorative wave of the empty strip: 348 values.
    static std::vector<float> makeIdleShape();

    // Layout (ChopStripLayout.cpp); strip coordinates.
    static int keyWidth (const juce::String& text);
    juce::Rectangle<float> waveArea() const;
    juce::Rectangle<float> columnRect (int column) const;
    juce::Rectangle<int> closeKeyBounds() const;
    juce::Rectangle<int> clearKeyBounds() const;
    juce::Rectangle<int> playKeyBounds() const;
    juce::Rectangle<int> titleBounds() const;
    int tempoKeyWidth() const;
    juce::Rectangle<int> tempoKeyBounds() const;
    juce::Rectangle<int> useAsKitBounds() const;
    juce::Rectangle<int> newLanesBounds() const;
    juce::Rectangle<int> existingLanesBounds() const;
    juce::Rectangle<float> nameChipBounds (int column) const;
    juce::Rectangle<float> dotBounds (int column, int position) const;
    juce::Rectangle<float> trimKeyBounds (int column) const;
    juce::Rectangle<int> doneKeyBounds() const;
    juce::Rectangle<int> resetKeyBounds() const;
    juce::Rectangle<int> stopKeyBounds() const;
    juce::Rectangle<int> inputChooserBounds() const;
    juce::Rectangle<float> recordButtonBounds() const;
    // Rectangles that do not apply to the current state stay at zero size. Users must treat an
    // empty rectangle as an absent key, as hitTarget does before it enlarges them.
    struct SourceKeys
    {
        juce::Rectangle<int> status, browse, record, advice, retry;
    };
    SourceKeys sourceKeyBounds() const;
    juce::String statusText() const;
    juce::String retryText() const;
    // Blend factor for the trim layout. At 0 the wave is 29 pixels high above columns of 54, at 1
    // it is 61 above columns of 22, and values between give the frames of the transition.
    float trimReveal() const noexcept;
    double sampleAtX (float x) const;
    float xForSample (double sample) const;
    Target hitTarget (juce::Point<float> p) const;
    juce::String hoverText (const Target& t) const;

    // Painting (ChopStripPaint.cpp).
    void paint (juce::Graphics&) override;

    // Pointer and drops (ChopStripPointer.cpp).
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    // JUCE asks this first, and a false answer keeps the other file drag calls from reaching the
    // strip for that drag.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void leaveMode();
    void resetPointer();
    void rebuildRows (const chop::Result& result);
    void auditionColumn (int column);
    void stepPick (int column, bool previous);
    bool tick (float dtMs);

    void paintHeader (juce::Graphics&);
    void paintPlay (juce::Graphics&);
    void paintRecorderHead (juce::Graphics&);
    void paintTakeKeys (juce::Graphics&);
    void paintBody (juce::Graphics&);
    void paintSourceKeys (juce::Graphics&);
    void paintReady (juce::Graphics&);
    void paintRecording (juce::Graphics&);
    void paintWave (juce::Graphics&);
    void paintIdleWave (juce::Graphics&);
    void paintPlaceholders (juce::Graphics&);
    void paintPickRanges (juce::Graphics&);
    void paintHitMarks (juce::Graphics&);
    void paintPlayhead (juce::Graphics&);
    void paintTrimOverlay (juce::Graphics&);
    void paintColumn (juce::Graphics&, int column);
    void paintRowWave (juce::Graphics&, const ChopRow& row, juce::Rectangle<float> area, juce::Colour colour) const;

    Mode mode = idle;
    bool interactive = true;
    // openAmount is what openness reports; settle stretches the wave area in reading mode from 29
    // pixels at 0 to 89 at 1.
    libmotion::Toggle openAmount, settle;
    juce::Image backdrop;
    libmotion::Clock motion;

    juce::String title, problemHeadline, problemAdvice;
    // Chooses the retry wording: 1 speaks of recording again, 2 of waiting for another take, and
    // any other value of choosing a file.
    int problemSource = 0;
    InputSource inputSource;
    bool phoneOpen = false;
    std::vector<float> levelHistory;
    double recordedSeconds = 0.0, maxRecordSeconds = 20.0;
    // Shown rounded on the tempo key, so its number of digits affects the key's width and, through
    // that, the room left for the title.
    double bpm = 0.0;
    BreakGrid grid;
    Loop loop;
    std::vector<float> envelope;
    float envelopePeak = 1.0e-6f;
    std::vector<float> idleShape;
    std::vector<ChopRow> rows;
    std::vector<Column> columns;

    Target hover;
    int pressedChop = -1, draggedChop = -1, trimDrag = -1;
    juce::Point<int> pressPosition;
    int flashedColumn = -1, flashMs = 0, revealMs = 900;
    int laneConfirmationMs = 0;
    bool updatedExisting = false, filesOver = false, playing = false;
    double pausedAt = -1.0;
    float readingPhase = 0.0f;
    // Works together with trimChop: the handles and the reset and done keys can be hit only while
    // this is true and trimChop names an existing row.
    bool trimOpen = false;
    int trimChop = -1;
    float zoom = 1.0f;
    double zoomCentre = 0.0;
    Glide trimGlide { 0.0f, 0.0f, 0.2f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChopStrip)
};
} // namespace dusker
