/*
 * Holds the state of a strip that takes a loop from recording to chops, sorts the chops into one
 * column per kind with one pick each, and hands their sounds out through onBank. Each change of
 * mode closes the trim, resets the pointer and republishes, and outside chopped mode the published
 * bank is null. Columns refer to rows by index, so rows are built first and columns after them.
 * Trimming moves a row's edges at once, but its sound is cut again only on commit. Time comes in
 * two ways: tick moves the open and settle transitions, while advance runs the trim glide, flashes
 * and other timers.
 */
#include "ui/sound/ChopStrip.h"

#include "core/RoleTables.h"

#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
juce::String kindLabel (int kind)
{
    return roleLabel ((Role) juce::jlimit (0, roleCount - 1, kind)).toUpperCase();
}

float smoothstep (float t) noexcept
{
    t = juce::jlimit (0.0f, 1.0f, t);
    return (3.0f - 2.0f * t) * t * t;
}
} // namespace

// Judges by name alone and ignores case, so "LOOP.WAV" passes. The file is not opened, and a path
// with no extension fails.
bool hasBreakAudioExtension (const juce::String& path)
{
    static const juce::StringArray extensions { "wav", "wave", "aif", "aiff", "flac", "mp3", "m4a", "caf", "ogg" };
    return extensions.contains (juce::File (path).getFileExtension().trimCharactersAtStart ("."), true);
}

bool containsAudioFile (const juce::StringArray& paths)
{
    for (const auto& p : paths)
        if (! juce::File (p).isDirectory() && hasBreakAudioExtension (p))
            return true;
    return false;
}

ChopStrip::ChopStrip()
    : motion (*this, [this] (float dt) { return tick (dt); })
{
    idleShape = makeIdleShape();
    setInterceptsMouseClicks (true, true);
}

ChopStrip::~ChopStrip() = default;

// Draws 16 decaying hits over 348 points, about 22 points each. The sine term varies the starting
// height of each hit between 0.55 and 0.90, and the floor of 0.04 keeps the tails visible.
std::vector<float> ChopStrip::makeIdleShape()
{
    std::vector<float> shape (348);
    for (size_t i = 0; i < shape.size(); ++i)
    {
        const double a = (double) i / 348.0 * 16.0;
        const double k = std::floor (a);
        const double s = std::sin (1.7 * k);
        const double v = (0.55 + 0.35 * s * s) * std::exp (-5.0 * (a - k));
        shape[i] = (float) std::max (v, 0.04);
    }
    return shape;
}

// Folds the first two channels to mono, or uses a mono channel twice, and keeps the loudest value
// per slot. Each slot reads at least one sample, so a sound shorter than peakCount leaves no gaps.
// After scaling to the loudest slot, the power of 0.6 lifts quiet parts: 0.25 becomes about 0.44.
std::vector<float> ChopStrip::rowPeaks (const SampleData* sound)
{
    std::vector<float> peaks ((size_t) peakCount, 0.0f);
    if (sound == nullptr || sound->buffer.getNumSamples() <= 0 || sound->buffer.getNumChannels() <= 0)
        return peaks;
    const auto& b = sound->buffer;
    const int n = b.getNumSamples();
    const float* l = b.getReadPointer (0);
    const float* r = b.getReadPointer (juce::jmin (1, b.getNumChannels() - 1));
    float top = 0.0f;
    for (int c = 0; c < peakCount; ++c)
    {
        const int from = (int) ((juce::int64) c * n / peakCount);
        const int to = juce::jmin (n, juce::jmax (from + 1, (int) ((juce::int64) (c + 1) * n / peakCount)));
        float m = 0.0f;
        for (int s = from; s < to; ++s)
            m = juce::jmax (m, std::abs ((l[s] + r[s]) * 0.5f));
        peaks[(size_t) c] = m;
        top = juce::jmax (top, m);
    }
    const float scale = juce::jmax (1.0e-6f, top);
    for (auto& p : peaks)
        p = std::pow (p / scale, 0.6f);
    return peaks;
}

// Setting both value and target closes the trim without a glide, since the rows it was showing may
// be about to go.
void ChopStrip::leaveMode()
{
    trimOpen = false;
    trimChop = -1;
    trimGlide.value = trimGlide.target = 0.0f;
    trimDrag = -1;
    pausedAt = -1.0;
}

void ChopStrip::resetPointer()
{
    hover = {};
    pressedChop = draggedChop = trimDrag = -1;
}

void ChopStrip::clear()
{
    leaveMode();
    settle = {};
    mode = idle;
    title = problemHeadline = problemAdvice = {};
    rows.clear();
    columns.clear();
    setResult (nullptr);
    resetPointer();
    publishBank();
    repaint();
}

void ChopStrip::reset (Mode recordMode, const juce::String& caption)
{
    leaveMode();
    settle = {};
    mode = recordMode == phoneWait ? phoneWait : readyToRecord;
    title = caption;
    problemHeadline = problemAdvice = {};
    rows.clear();
    columns.clear();
    setResult (nullptr);
    levelHistory.clear();
    recordedSeconds = 0.0;
    resetPointer();
    publishBank();
    repaint();
}

void ChopStrip::showProblem (const juce::String& breakTitle, const juce::String& headline, const juce::String& adviceLine, int source)
{
    leaveMode();
    settle = {};
    mode = problem;
    title = breakTitle;
    problemHeadline = headline;
    problemAdvice = adviceLine;
    problemSource = source;
    rows.clear();
    columns.clear();
    resetPointer();
    publishBank();
    repaint();
}

void ChopStrip::showRecorded (const juce::String& name, bool keepLoop)
{
    // Must be read before mode is overwritten below. Only a take that comes from one of the
    // recording modes starts settle at 1 and lets it run down to 0.
    const bool fromRecord = mode == phoneWait || mode == recording || mode == readyToRecord;
    leaveMode();
    settle = {};
    if (fromRecord)
    {
        settle.value = 1.0f;
        settle.set (false);
        motion.start();
    }
    mode = reading;
    title = name;
    problemHeadline = problemAdvice = {};
    rows.clear();
    columns.clear();
    if (! keepLoop)
        setResult (nullptr);
    resetPointer();
    readingPhase = 0.0f;
    publishBank();
    repaint();
}

void ChopStrip::startRecording (const juce::String& caption, double longestSeconds)
{
    leaveMode();
    settle = {};
    mode = recording;
    title = caption;
    rows.clear();
    columns.clear();
    setResult (nullptr);
    maxRecordSeconds = juce::jmax (longestSeconds, 1.0);
    levelHistory.clear();
    recordedSeconds = 0.0;
    resetPointer();
    publishBank();
    repaint();
}

// The order matters: rebuildRows needs the new loop's sample rate, and setPicks needs the new
// rows. Columns are emptied first because setPicks would otherwise carry over old picks, whose row
// numbers now mean other chops.
void ChopStrip::showChops (const chop::Result& result, Loop newLoop, const juce::String& caption, double newBpm, BreakGrid newGrid)
{
    leaveMode();
    settle = {};
    mode = chopped;
    laneConfirmationMs = 0;
    title = caption;
    bpm = newBpm;
    grid = newGrid;
    // Without a usable grid, a step is a sixteenth note taken from the tempo: 120 bpm gives 0.125
    // seconds.
    if (grid.secondsPerStep <= 0.0 && bpm > 0.0)
        grid.secondsPerStep = 60.0 / bpm * 0.25;
    setResult (std::move (newLoop));
    resetPointer();
    rebuildRows (result);
    columns.clear();
    setPicks ({});
    revealMs = 0;
    publishBank();
    repaint();
}

// Takes the first chop of each group, then the second of each, and so on, so that reaching maxRows
// drops later repeats before it drops whole kinds. Groups of three and one give A1, B1, A2, A3.
// The loop ends at the first pass that finds no chop with a sound.
void ChopStrip::rebuildRows (const chop::Result& result)
{
    rows.clear();
    const double rate = loop != nullptr ? loop->sampleRate : 44100.0;
    for (int p = 0; p < maxPasses; ++p)
    {
        bool productive = false;
        for (const auto& group : result.groups)
        {
            if ((int) group.chops.size() <= p || group.chops[(size_t) p].sound == nullptr)
                continue;
            productive = true;
            if ((int) rows.size() >= maxRows)
                continue;
            const auto& cut = group.chops[(size_t) p];
            ChopRow row;
            row.kind = row.detectedKind = group.kind;
            row.name = kindLabel (group.kind) + " " + juce::String (p + 1);
            row.number = p;
            row.hitSample = (int) std::llround (cut.timeSec * rate);
            if (cut.endSample > cut.startSample)
            {
                row.start = cut.startSample;
                row.end = cut.endSample;
            }
            else
            {
                // A cut without a usable range is placed at its hit time and given the length of
                // its own sound.
                row.start = row.hitSample;
                row.end = row.start + cut.sound->buffer.getNumSamples();
            }
            row.analysedStart = row.start;
            row.analysedEnd = row.end;
            row.analysedSound = row.sound = cut.sound;
            row.peaks = rowPeaks (row.sound.get());
            rows.push_back (std::move (row));
        }
        if (! productive)
            break;
    }
}

void ChopStrip::setResult (Loop newLoop)
{
    loop = std::move (newLoop);
    envelope.clear();
    // A tiny value rather than zero, so that the peak can be divided by even when the loop is
    // silent or absent.
    envelopePeak = 1.0e-6f;
    if (loop == nullptr || loop->audio.getNumSamples() <= 0 || loop->audio.getNumChannels() <= 0)
        return;
    const auto& a = loop->audio;
    const float* l = a.getReadPointer (0);
    const float* r = a.getReadPointer (juce::jmin (1, a.getNumChannels() - 1));
    envelope.resize ((size_t) a.getNumSamples());
    for (int s = 0; s < a.getNumSamples(); ++s)
    {
        envelope[(size_t) s] = std::abs ((l[s] + r[s]) * 0.5f);
        envelopePeak = juce::jmax (envelopePeak, envelope[(size_t) s]);
    }
}

// Rebuilds the columns from the kinds of the rows, leaving out kinds with no chop. A preferred row
// wins its column, then the row picked before, then the first in the list. Earlier picks are
// remembered as row indices because positions inside a column shift when a chop changes kind. The
// pick of each column built here is valid, which publishBank relies on.
void ChopStrip::setPicks (const std::vector<int>& preferred)
{
    std::vector<int> before;
    for (const auto& c : columns)
        if (c.pick >= 0 && c.pick < (int) c.chops.size())
            before.push_back (c.chops[(size_t) c.pick]);
    const auto holds = [] (const std::vector<int>& list, int v) { return std::find (list.begin(), list.end(), v) != list.end(); };

    columns.clear();
    for (int kind = 0; kind < roleCount; ++kind)
    {
        Column c;
        c.kind = kind;
        for (int i = 0; i < (int) rows.size(); ++i)
            if (rows[(size_t) i].kind == kind)
                c.chops.push_back (i);
        if (c.chops.empty())
            continue;
        std::stable_sort (c.chops.begin(), c.chops.end(),
                          [this] (int a, int b) { return rows[(size_t) a].number < rows[(size_t) b].number; });
        int pick = -1;
        for (int j = 0; j < (int) c.chops.size() && pick < 0; ++j)
            if (holds (preferred, c.chops[(size_t) j]))
                pick = j;
        for (int j = 0; j < (int) c.chops.size() && pick < 0; ++j)
            if (holds (before, c.chops[(size_t) j]))
                pick = j;
        c.pick = juce::jmax (pick, 0);
        columns.push_back (std::move (c));
    }
}

// The level is compared with the last one stored, not the last one received, so a slow drift still
// gets through once it adds up to 0.002.
void ChopStrip::setInputSource (const InputSource& source)
{
    if (source.caption == inputSource.caption && source.ready == inputSource.ready && source.phone == inputSource.phone
        && std::abs (source.level - inputSource.level) < 0.002f)
        return;
    inputSource = source;
    if (mode == phoneWait || mode == readyToRecord)
        repaint();
}

// The sound is remembered along with the path, so chopFile can tell when a trim has replaced it
// and stop offering a file that no longer matches.
void ChopStrip::setChopFile (int row, const juce::String& path)
{
    if (row < 0 || row >= (int) rows.size())
        return;
    rows[(size_t) row].file = path;
    rows[(size_t) row].fileSound = rows[(size_t) row].sound;
}

juce::File ChopStrip::chopFile (int row) const
{
    const auto* r = chop (row);
    if (r == nullptr || r->file.isEmpty() || r->fileSound != r->sound)
        return {};
    const juce::File f (r->file);
    return f.existsAsFile() ? f : juce::File();
}

const ChopStrip::ChopRow* ChopStrip::chop (int row) const
{
    return row >= 0 && row < (int) rows.size() ? &rows[(size_t) row] : nullptr;
}

// Lists the picks in column order, then the remaining chops, each row once. Columns holding rows
// {0, 2} with 2 picked and {1} give 2, 1, 0.
std::vector<int> ChopStrip::kitChopOrder() const
{
    std::vector<int> order;
    std::vector<bool> taken (rows.size(), false);
    const auto add = [&] (int row)
    {
        if (row >= 0 && row < (int) rows.size() && ! taken[(size_t) row])
        {
            taken[(size_t) row] = true;
            order.push_back (row);
        }
    };
    for (int c = 0; c < (int) columns.size(); ++c)
        add (pickedChop (c));
    for (const auto& c : columns)
        for (int row : c.chops)
            add (row);
    return order;
}

// The picks come first, so a column's number is also its slot in the bank. All rows follow in row
// order, picks included, so row r sits at numPicks + r: three columns and five rows fill slots 0
// to 2 and 3 to 7. Whatever exceeds maxSounds is left out. Any change to picks or sounds has to
// end here to be heard.
void ChopStrip::publishBank()
{
    if (! onBank)
        return;
    if (mode != chopped || columns.empty())
    {
        onBank (nullptr);
        return;
    }
    auto bank = std::make_shared<ChopBank::Bank>();
    int used = 0;
    for (int c = 0; c < (int) columns.size() && used < ChopBank::maxSounds; ++c)
        bank->sounds[(size_t) used++] = rows[(size_t) pickedChop (c)].sound;
    bank->numPicks = used;
    for (size_t r = 0; r < rows.size() && used < ChopBank::maxSounds; ++r)
        bank->sounds[(size_t) used++] = rows[r].sound;
    bank->numSounds = used;
    onBank (std::move (bank));
}

void ChopStrip::flashColumn (int column)
{
    if (column < 0 || column >= (int) columns.size())
        return;
    flashedColumn = column;
    flashMs = 260;
    repaint();
}

// trimChop is kept while the view glides back, because visibleRange needs that row until the end;
// advance clears it once the glide has settled.
void ChopStrip::closeTrim()
{
    if (! trimOpen)
        return;
    trimOpen = false;
    trimGlide.target = 0.0f;
    trimDrag = -1;
    repaint();
}

void ChopStrip::setOpen (bool open)
{
    if (backdropSource)
        backdrop = backdropSource();
    interactive = open;
    openAmount.set (open);
    motion.start();
    repaint();
    // Shown on closing too, so that the closing transition can be seen.
    setVisible (true);
    if (open)
    {
        publishBank();
        return;
    }
    closeTrim();
    if (isBreakPlaying())
    {
        // The position is asked for before the pause callback runs, while the break is still
        // playing.
        pausedAt = breakPosition ? breakPosition() : -1.0;
        if (onPauseBreak)
            onPauseBreak();
    }
}

void ChopStrip::endAnimations()
{
    for (auto* t : { &openAmount, &settle })
    {
        t->running = false;
        t->value = t->target ? 1.0f : 0.0f;
    }
    motion.stop();
    setVisible (openAmount.target);
    repaint();
}

bool ChopStrip::tick (float dtMs)
{
    const bool opening = openAmount.step (dtMs, 340.0f, 300.0f);
    const bool settling = settle.step (dtMs, 340.0f, 300.0f);
    repaint();
    return opening || settling;
}

void ChopStrip::advance (int dtMs)
{
    // A long stall counts as one second at most, and a call with zero or negative time still moves
    // the timers by a millisecond.
    dtMs = juce::jlimit (1, 1000, dtMs);
    if (mode == reading)
    {
        readingPhase = (float) std::fmod (readingPhase + dtMs / 1300.0, 1.0);
        repaint();
    }
    const bool nowPlaying = isBreakPlaying();
    if (nowPlaying != playing)
    {
        playing = nowPlaying;
        repaint();
    }
    if (flashMs > 0 || laneConfirmationMs > 0)
    {
        flashMs = juce::jmax (0, flashMs - dtMs);
        laneConfirmationMs = juce::jmax (0, laneConfirmationMs - dtMs);
        repaint();
    }
    if (revealMs < 900)
    {
        revealMs = juce::jmin (900, revealMs + dtMs);
        repaint();
    }
    if (trimGlide.value != trimGlide.target)
    {
        // Each call covers a fixed share of the remaining distance, which by itself would only
        // creep toward the target, so the last 0.0001 is snapped. Until the values are equal,
        // trimChop is not released.
        trimGlide.value += (trimGlide.target - trimGlide.value) * trimGlide.rate;
        if (std::abs (trimGlide.target - trimGlide.value) < 1.0e-4f)
            trimGlide.value = trimGlide.target;
        repaint();
    }
    else if (! trimOpen)
        trimChop = -1;
}

void ChopStrip::setRecordingMeter (std::vector<float> levels, double seconds)
{
    if (mode != recording)
        return;
    levelHistory = std::move (levels);
    recordedSeconds = juce::jmax (0.0, seconds);
    repaint();
}

void ChopStrip::setPhoneOpen (bool open)
{
    const bool changed = open != phoneOpen;
    phoneOpen = open;
    if (changed && mode == phoneWait)
        repaint();
}

void ChopStrip::showLaneConfirmation (bool existing)
{
    updatedExisting = existing;
    laneConfirmationMs = 1100;
    repaint();
}

void ChopStrip::renameChop (int row, const juce::String& name)
{
    if (row < 0 || row >= (int) rows.size())
        return;
    rows[(size_t) row].name = name;
    rows[(size_t) row].named = true;
    repaint();
}

// An unnamed chop swaps the kind at the front of its name and keeps its number; a name given
// through renameChop is left alone. Passing the row to setPicks makes it the pick of its new
// column, while other columns keep theirs where they can.
void ChopStrip::setChopKind (int row, int kind)
{
    if (row < 0 || row >= (int) rows.size() || kind < 0 || kind >= roleCount)
        return;
    auto& r = rows[(size_t) row];
    if (! r.named)
    {
        const auto old = kindLabel (r.kind);
        r.name = r.name.startsWith (old) ? kindLabel (kind) + r.name.substring (old.length()) : kindLabel (kind);
    }
    r.kind = kind;
    r.kindChosen = true;
    setPicks ({ row });
    publishBank();
    repaint();
}

void ChopStrip::pickChop (int row)
{
    const int c = columnOfChop (row);
    if (c < 0)
        return;
    auto& col = columns[(size_t) c];
    // pick is a position in the column's list, not a row index: in a column of rows {1, 4, 6},
    // picking row 4 stores 1.
    const auto at = (int) (std::find (col.chops.begin(), col.chops.end(), row) - col.chops.begin());
    if (at == col.pick)
        return;
    col.pick = at;
    publishBank();
    repaint();
}

void ChopStrip::stepPick (int column, bool previous)
{
    if (column < 0 || column >= (int) columns.size())
        return;
    auto& col = columns[(size_t) column];
    const int n = (int) col.chops.size();
    if (n < 2)
        return;
    // Adding n - 1 steps back without going negative: from 0 in a column of three it wraps to 2.
    // The bank is published before the audition so that the column's slot already holds the new
    // pick.
    col.pick = (col.pick + (previous ? n - 1 : 1)) % n;
    publishBank();
    repaint();
    auditionColumn (column);
    if (trimOpen)
        openTrim (col.chops[(size_t) col.pick]);
}

// Moves only the edge; the sound and its peaks stay as they were until commitTrim. A chop keeps at
// least 12 ms or 256 samples, whichever is longer: 529 samples at 44100 Hz, so with the end at
// 10000 the start stops at 9471. Near the ends of the loop, the loop's bounds win over that
// minimum.
bool ChopStrip::setChopEdge (int row, bool startEdge, int sample)
{
    if (loop == nullptr || row < 0 || row >= (int) rows.size())
        return false;
    auto& r = rows[(size_t) row];
    const int length = loop->audio.getNumSamples();
    const int m = juce::jmax (256, (int) (loop->sampleRate * 0.012));
    if (startEdge)
        r.start = sample < 0 ? 0 : juce::jmin (sample, juce::jmax (r.end - m, 0));
    else
    {
        const int lower = juce::jmin (r.start + m, length);
        r.end = sample < lower ? lower : juce::jmin (sample, length);
    }
    repaint();
    return true;
}

void ChopStrip::commitTrim (int row)
{
    if (loop == nullptr || row < 0 || row >= (int) rows.size())
        return;
    auto& r = rows[(size_t) row];
    // Edges back at their analysed places restore the analysed sound itself instead of a new cut,
    // so a file saved for it matches again in chopFile. If the recut returns nothing, the previous
    // sound stays.
    if (r.start == r.analysedStart && r.end == r.analysedEnd)
        r.sound = r.analysedSound;
    else if (auto cut = chop::recutWithNoise (loop->audio, loop->sampleRate, r.start, r.end, chop::Options {}))
    {
        cut->name = kindLabel (r.kind);
        r.sound = std::move (cut);
    }
    r.peaks = rowPeaks (r.sound.get());
    publishBank();
    repaint();
}

void ChopStrip::resetTrim()
{
    if (trimChop < 0 || trimChop >= (int) rows.size())
        return;
    auto& r = rows[(size_t) trimChop];
    if (r.start == r.analysedStart && r.end == r.analysedEnd)
        return;
    r.start = r.analysedStart;
    r.end = r.analysedEnd;
    r.sound = r.analysedSound;
    r.peaks = rowPeaks (r.sound.get());
    publishBank();
    repaint();
}

void ChopStrip::openTrim (int row)
{
    if (row < 0 || row >= (int) rows.size() || loop == nullptr || (trimOpen && trimChop == row))
        return;
    trimChop = row;
    trimOpen = true;
    zoom = 1.0f;
    trimGlide.target = 1.0f;
    trimDrag = -1;
    // Centred on the analysed range, not the current edges, so the view holds still while an edge
    // is dragged.
    zoomCentre = (rows[(size_t) row].analysedStart + rows[(size_t) row].analysedEnd) * 0.5;
    repaint();
}

// Shows three times the analysed length, at least 1024 samples before zoom, and never more than
// the loop: a chop of 8000 samples gives 24000, or 12000 at zoom 2.
double ChopStrip::visibleSpan() const
{
    const auto* r = chop (trimChop);
    const double total = juce::jmax (1, loop != nullptr ? loop->audio.getNumSamples() : 0);
    if (r == nullptr)
        return total;
    return juce::jmin (total, juce::jmax (1024.0, (double) (r->analysedEnd - r->analysedStart) * 3.0) / (double) zoom);
}

// Blends from the whole loop to the trim window as the glide runs. With 100000 samples, a span of
// 24000 and the centre at 50000, the window is 38000 to 62000, and halfway there it is 19000 to
// 81000.
std::pair<double, double> ChopStrip::visibleRange() const
{
    const double total = juce::jmax (1, loop != nullptr ? loop->audio.getNumSamples() : 0);
    if (chop (trimChop) == nullptr)
        return { 0.0, total };
    const double span = visibleSpan();
    const double first = juce::jlimit (0.0, juce::jmax (total - span, 0.0), zoomCentre - span / 2.0);
    const double e = trimReveal();
    return { e * first, total + e * (first + span - total) };
}

float ChopStrip::trimReveal() const noexcept
{
    return smoothstep (trimGlide.value);
}

juce::String ChopStrip::displayTitle() const
{
    const auto t = title.replaceCharacter ('_', ' ').trim().toUpperCase();
    return t.isEmpty() ? juce::String ("A RECORD") : t;
}

juce::String ChopStrip::chopLabel (int row) const
{
    const auto* r = chop (row);
    if (r == nullptr)
        return {};
    return r->named ? r->name.toUpperCase() : kindLabel (r->kind);
}

int ChopStrip::columnOfChop (int row) const
{
    for (int c = 0; c < (int) columns.size(); ++c)
        if (std::find (columns[(size_t) c].chops.begin(), columns[(size_t) c].chops.end(), row) != columns[(size_t) c].chops.end())
            return c;
    return -1;
}

int ChopStrip::pickedChop (int column) const
{
    if (column < 0 || column >= (int) columns.size())
        return -1;
    const auto& c = columns[(size_t) column];
    return c.pick >= 0 && c.pick < (int) c.chops.size() ? c.chops[(size_t) c.pick] : -1;
}

// A column takes the name of its pick only if that chop was renamed, so the label can change with
// the pick.
juce::String ChopStrip::columnLabel (int column) const
{
    if (column < 0 || column >= (int) columns.size())
        return {};
    const auto* r = chop (pickedChop (column));
    return r != nullptr && r->named ? r->name.toUpperCase() : kindLabel (columns[(size_t) column].kind);
}

bool ChopStrip::isBreakPlaying() const
{
    return isBreakPlayingQuery ? isBreakPlayingQuery() : false;
}

void ChopStrip::auditionColumn (int column)
{
    if (column < 0 || column >= (int) columns.size())
        return;
    if (onAudition)
        onAudition (column, 1.0f);
    flashedColumn = column;
    flashMs = 260;
    repaint();
}
} // namespace dusker
