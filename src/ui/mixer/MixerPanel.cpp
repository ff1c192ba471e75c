/*
 * Lays out the strips, turns fader and knob positions into values and back, finds what lies under
 * a point, and drives the meters. Strips are rebuilt as a whole by layoutStrips, with the master
 * strip last, and hit tests and meter repaints read those rectangles. Edits write to the pattern's
 * lane or to the master copy and then call out. Levels and duck values arrive through setters that
 * wake the meters; ticks then let them settle until they are at rest. A channel of -1 is the
 * master, while a strip index of -1 is no strip.
 */
#include "ui/mixer/MixerPanel.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"
#include "processor/LaneNames.h"
#include <cmath>

namespace dusker
{
namespace
{
constexpr float zeroSnap = 1.0e-5f;

// The master-section kinds read their switch from the master settings.
const bool* masterSwitch (const MasterSettings& m, int module) noexcept
{
    switch (module)
    {
        case module::reverb: return &m.reverbOn;
        case module::age: return &m.ageOn;
        case module::glue: return &m.glueOn;
        case module::tape: return &m.tapeOn;
        case module::limit: return &m.limiterOn;
        default: return nullptr;
    }
}

// Offsets are fixed from the strip's top or bottom; only the fader and meter stretch with h.
// Rectangles a strip does not have, such as the master's soloKey or a lane's deckRow, stay empty
// and so contain no point.
MixerPanel::StripLayout stripLayout (int x, int y, int w, int h, bool isMaster)
{
    MixerPanel::StripLayout s;
    s.bounds = { x, y, w, h };
    s.accent = { x + 1, y, w - 2, 3 };
    s.nameBox = { x + 4, y + 6, w - 8, 24 };
    for (int i = 0; i < 7; ++i)
        s.slots[(size_t) i] = { x + 8, y + 54 + 20 * i, w - 16, 18 };
    s.chainArea = { x + 8, y + 54, w - 16, 138 };
    s.fxKey = { x + 8, y + 31, 44, 16 };
    s.clearKey = { x + w - 26, y + 31, 18, 16 };
    if (isMaster)
        s.deckRow = { x + 8, y + 204, w - 16, 23 };
    else
        s.duckRow = { x + 8, y + 204, w - 16, 19 };
    s.knob = { x + w / 2 - 15, y + 235, 30, 30 };
    s.panReadout = { x, y + 266, w, 14 };
    if (isMaster)
        s.muteKey = { x + w / 2 - 30, y + 285, 60, 18 };
    else
    {
        s.muteKey = { x + w / 2 - 28, y + 285, 24, 18 };
        s.soloKey = { x + w / 2 + 4, y + 285, 24, 18 };
    }
    s.fader = { x + (w - 100) / 2 + 20, y + 314, 30, h - 362 };
    s.meter = { x + (w - 100) / 2 + 64, y + 314, 7, h - 362 };
    if (isMaster)
    {
        s.levelLabel = { x + 6, y + h - 20, 32, 16 };
        s.peakLabel = { x + 40, y + h - 20, w - 46, 16 };
    }
    else
        s.levelLabel = { x + 6, y + h - 20, w - 12, 16 };
    return s;
}
} // namespace

MixerPanel::MixerPanel()
{
    setOpaque (true);
}

// The pattern is borrowed, so it must stay alive until another call replaces it; null leaves only
// the master strip.
void MixerPanel::setPattern (PatternModel* p)
{
    pattern = p;
    layoutStrips();
    repaint();
}

void MixerPanel::setMasterState (const MasterSettings& m, const juce::StringArray& lookNames, int look)
{
    master = m;
    looks = lookNames;
    currentLook = look;
    repaint();
}

void MixerPanel::setSelectedChannel (int channel)
{
    selectedChannel = channel;
    repaint();
}

void MixerPanel::clearHint()
{
    lastHint.clear();
    repaint();
}

void MixerPanel::setScroll (int pixels)
{
    scroll = juce::jlimit (0, maxScroll, pixels);
    layoutStrips();
    repaint();
}

void MixerPanel::resized()
{
    layoutStrips();
}

// Clears the shown marks, so each meter is asked for in full once after a new layout. Below 700 by
// 480 there are no strips at all, which is why repaintMeters and stripAt test for empty before
// they use the last one.
void MixerPanel::layoutStrips()
{
    strips.clear();
    marksShown = {};
    lanesArea = masterArea = scrollTrack = bottomBand = {};
    const auto b = getLocalBounds();
    const int W = b.getWidth(), H = b.getHeight();
    if (W < 700 || H < 480)
    {
        maxScroll = scroll = 0;
        return;
    }
    const int mx = b.getX() + W - 132;
    masterArea = { mx, 8, 108, H - 16 };
    lanesArea = { 24, 8, mx - 40, H - 16 };
    bottomBand = { 24, H - 30, W - 48, 22 };
    const int n = pattern != nullptr ? juce::jmin ((int) pattern->lanes.size(), maxLanes) : 0;
    // The last lane strip ends at 116 * n + 16 and lanesArea at mx - 16; the difference is the
    // overflow. With W = 1000 and 12 lanes, mx is 868 and the scroll range 556.
    const int overflow = n * 116 - mx + 32;
    maxScroll = juce::jmax (0, overflow);
    scroll = juce::jlimit (0, maxScroll, scroll);
    if (overflow > 0)
        scrollTrack = { 24, H - 5, mx - 40, 3 };
    for (int i = 0; i < n; ++i)
        strips.push_back (stripLayout (24 + 116 * i - scroll, 8, 108, H - 16, false));
    strips.push_back (stripLayout (masterArea.getX(), masterArea.getY(), masterArea.getWidth(), masterArea.getHeight(), true));
}

int MixerPanel::channelOfStrip (int strip) const noexcept
{
    return strip == (int) strips.size() - 1 ? -1 : strip;
}

// Keep the returned pointer no longer than the current call, since a change to the lanes vector
// can leave it dangling. Lanes past maxLanes are treated as absent.
Lane* MixerPanel::laneAt (int channel) const
{
    if (pattern == nullptr || channel < 0 || channel >= juce::jmin ((int) pattern->lanes.size(), maxLanes))
        return nullptr;
    return &pattern->lanes[(size_t) channel];
}

Lane* MixerPanel::channelLane (int channel) const
{
    if (channel == -1)
        return pattern != nullptr ? &pattern->master : nullptr;
    return laneAt (channel);
}

// The lower quarter of the travel covers -100 to -24 dB and the rest -24 to +6 dB, so the same
// move changes the level less in the upper part. 0 dB sits at 24 / 30 * 0.75 + 0.25 = 0.85.
// laneFaderDb is the inverse and must keep the same break at 0.25.
float MixerPanel::laneFaderValue (float db) noexcept
{
    const float v = db < -24.0f ? (db + 100.0f) * 0.25f / 76.0f : (db + 24.0f) / 30.0f * 0.75f + 0.25f;
    return juce::jlimit (0.0f, 1.0f, v);
}

float MixerPanel::laneFaderDb (float v) noexcept
{
    const float db = v < 0.25f ? v * 4.0f * 76.0f - 100.0f : (v - 0.25f) / 0.75f * 30.0f - 24.0f;
    return std::abs (db) < zeroSnap ? 0.0f : db;
}

float MixerPanel::controlValue (const ControlRef& c) const
{
    if (! c.valid())
        return 0.0f;
    // The master's gain runs evenly from -24 to +6 dB, so 0 dB is at 0.8, not 0.85 as on a lane.
    // Its pan is already stored as 0 to 1, while a lane's -1 to 1 is mapped below.
    if (c.channel == -1)
        return c.isLevel ? juce::jlimit (0.0f, 1.0f, (master.masterGain + 24.0f) / 30.0f) : master.masterPan;
    const auto* lane = laneAt (c.channel);
    if (lane == nullptr)
        return 0.0f;
    return c.isLevel ? laneFaderValue (lane->level) : juce::jlimit (0.0f, 1.0f, (lane->pan + 1.0f) * 0.5f);
}

// Lane edits go straight into the pattern and end in onChanged; master edits go to the local copy
// and end in onMasterParameter, which gets dB for the gain and 0 to 1 for the pan.
void MixerPanel::setControlValue (const ControlRef& c, float v)
{
    if (! c.valid())
        return;
    v = juce::jlimit (0.0f, 1.0f, v);
    if (c.channel == -1)
    {
        if (c.isLevel)
        {
            float db = v * 30.0f - 24.0f;
            if (std::abs (db) < zeroSnap)
                db = 0.0f;
            master.masterGain = db;
            if (onMasterParameter)
                onMasterParameter ("masterGain", db);
        }
        else if (c.knob == 0)
        {
            master.masterPan = v;
            if (onMasterParameter)
                onMasterParameter ("masterPan", v);
        }
        repaint();
        return;
    }
    auto* lane = laneAt (c.channel);
    if (lane == nullptr || (! c.isLevel && c.knob != 0))
        return;
    if (c.isLevel)
        lane->level = laneFaderDb (v);
    else
        lane->pan = 2.0f * v - 1.0f;
    if (onChanged)
        onChanged();
    repaint();
}

juce::String MixerPanel::levelText (float db)
{
    if (std::abs (db) < zeroSnap)
        return "0.0";
    if (db <= -100.0f)
        return juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));
    return (db > 0.0f ? "+" : "") + juce::String (db, 1);
}

juce::String MixerPanel::panText (float p)
{
    if (std::abs (p) < 0.01f)
        return "CENTRE";
    return juce::String (p < 0.0f ? "L " : "R ") + juce::String (juce::roundToInt (std::abs (p) * 100.0f));
}

juce::String MixerPanel::readout (const ControlRef& c) const
{
    if (! c.valid())
        return {};
    if (c.isLevel)
    {
        if (c.channel == -1)
            return levelText (master.masterGain);
        const auto* lane = laneAt (c.channel);
        return lane != nullptr ? levelText (lane->level) : juce::String();
    }
    if (c.knob == 0)
    {
        if (c.channel == -1)
            return panText (2.0f * master.masterPan - 1.0f);
        const auto* lane = laneAt (c.channel);
        return lane != nullptr ? panText (lane->pan) : juce::String();
    }
    return juce::String (juce::roundToInt (controlValue (c) * 100.0f)) + "%";
}

juce::String MixerPanel::channelName (int channel) const
{
    // Uses laneAt, so -1 and also a lane that is gone give the master's name.
    if (const auto* lane = laneAt (channel))
        return laneNameWithNumber (*lane).toUpperCase();
    return masterLaneName;
}

// The order decides: off beats percussion, and percussion beats the deck's kind. deckHint tests in
// the same order, so label and hint agree.
juce::String MixerPanel::deckLabel() const
{
    if (! deckOn)
        return "DECK OFF";
    if (deckPercussion)
        return "CLEAN";
    switch (deckKind)
    {
        case 1: return "TAPE";
        case 2: return "12-BIT";
        case 3: return "VINYL";
        default: return "CLEAN";
    }
}

juce::String MixerPanel::deckHint() const
{
    if (! deckOn)
        return "PUT THE DECK BACK ON";
    if (deckPercussion)
        return "NO DECK FOR PERCUSSION";
    const auto style = deckStyleName.toUpperCase();
    if (deckKind != 0)
        return style.isNotEmpty() ? "TAKE " + style + "'S DECK OFF" : juce::String ("TAKE THE DECK OFF");
    return style.isNotEmpty() ? style + " PLAYS CLEAN" : juce::String ("KEEP ROLLS CLEAN");
}

bool MixerPanel::moduleOn (int channel, int module) const
{
    if (channel == -1)
        if (const auto* on = masterSwitch (master, module))
            return *on;
    auto* lane = channelLane (channel);
    if (lane == nullptr || ! module::isValidId (module))
        return false;
    return moduleOnFlag (lane->modules, module);
}

bool MixerPanel::hasEffects (int channel) const
{
    const auto* lane = channelLane (channel);
    if (lane == nullptr)
        return false;
    for (auto id : moduleSlots (lane->modules))
        if (id != module::emptySeat && countsAsInserted (lane->modules, id))
            return true;
    return false;
}

int MixerPanel::stripAt (juce::Point<int> p) const
{
    if (strips.empty())
        return -1;
    const int m = (int) strips.size() - 1;
    const auto& ms = strips[(size_t) m];
    // The master is tested first because lane strips can reach under it when they do not all fit;
    // for the same reason they count only inside lanesArea.
    if (ms.bounds.contains (p) || ms.levelLabel.contains (p) || ms.peakLabel.contains (p))
        return m;
    if (! lanesArea.contains (p))
        return -1;
    for (int i = 0; i < m; ++i)
        if (strips[(size_t) i].bounds.contains (p) || strips[(size_t) i].levelLabel.contains (p))
            return i;
    return -1;
}

MixerPanel::ControlRef MixerPanel::controlAt (juce::Point<int> p) const
{
    for (int i = 0; i < (int) strips.size(); ++i)
    {
        const auto& s = strips[(size_t) i];
        const bool isMaster = i == (int) strips.size() - 1;
        if (! (s.bounds.contains (p) || s.levelLabel.contains (p)) || (! isMaster && ! lanesArea.contains (p)))
            continue;
        const int channel = isMaster ? -1 : i;
        if (s.knob.contains (p))
            return { channel, 0, false };
        if (s.fader.expanded (6, 9).contains (p) || s.levelLabel.contains (p))
            return { channel, -1, true };
    }
    return {};
}

// 1.0 is 0 dB and 0.5 about -6.0; zero, negative values and NaN give -120 without reaching the
// logarithm.
float MixerPanel::toDb (float level) noexcept
{
    return level > 0.0f ? juce::jmax (-120.0f, 20.0f * std::log10 (level)) : -120.0f;
}

float MixerPanel::peakDb (int lane) const noexcept
{
    return lane >= 0 && lane < maxLanes ? lanePeak[(size_t) lane].db : -120.0f;
}

juce::String MixerPanel::masterPeakText() const
{
    if (masterLevel >= 1.0f || windowPeak >= 0.0f)
        return "CLIP";
    if (windowPeak <= -60.0f)
        return "OUT";
    return juce::String (windowPeak, 1);
}

void MixerPanel::setMeterLevels (const float* levels, int count, float masterLvl)
{
    // Must come first: it adds the time spent at rest to the old peaks. Done later, it would age a
    // peak set below and end its hold early.
    wakeMeters();
    // Silent meters that stay silent need no new frame.
    bool moved = ! juce::approximatelyEqual (masterLvl, masterLevel);
    for (int i = 0; i < maxLanes; ++i)
    {
        const float l = i < count && levels != nullptr ? levels[i] : 0.0f;
        moved = moved || ! juce::approximatelyEqual (l, laneLevel[(size_t) i]);
        laneLevel[(size_t) i] = l;
        const float db = toDb (l);
        // An equal level also restarts the hold, so a steady signal's peak stays put.
        if (db >= lanePeak[(size_t) i].db)
            lanePeak[(size_t) i] = { db, 0 };
    }
    masterLevel = masterLvl;
    const float db = toDb (masterLvl);
    if (db >= masterPeak.db)
        masterPeak = { db, 0 };
    // windowMax gathers the window in progress, while windowPeak is what the readout shows: it
    // rises at once but drops only when advancePeakWindow closes a window of at least 2000 ms.
    windowMax = juce::jmax (windowMax, db);
    windowPeak = juce::jmax (windowPeak, db);
    if (moved)
        repaintMeters();
}

void MixerPanel::repaintMeters()
{
    if (strips.empty())
        return;
    // Each meter asks for the rows its bar's top and its peak mark left and reached, and a
    // meter that looks as it did asks for nothing.
    juce::RectangleList<int> asked;
    for (int i = 0; i < (int) strips.size(); ++i)
    {
        const int channel = channelOfStrip (i);
        const auto marks = meterMarks (channel);
        const bool isMaster = channel == -1;
        const auto slot = (size_t) (isMaster ? maxLanes : i);
        if (marksShown[slot] && marks == shownMarks[slot])
            continue;
        const auto& meter = strips[(size_t) i].meter;
        const auto visible = isMaster ? meter : meter.getIntersection (lanesArea);
        if (marksShown[slot])
            addMeterChange (asked, meter, shownMarks[slot], marks, visible);
        else
            asked.add (visible);
        shownMarks[slot] = marks;
        marksShown[slot] = true;
    }
    const bool clip = masterLevel >= 1.0f;
    // Two tests, because the peak can move without changing the text: -12.34 and -12.31 both read
    // -12.3, and the label is then left alone.
    if (windowPeak != shownWindowPeak || clip != shownPeakClip)
    {
        shownWindowPeak = windowPeak;
        shownPeakClip = clip;
        if (const auto text = masterPeakText(); text != shownPeakText)
        {
            shownPeakText = text;
            asked.add (strips.back().peakLabel);
        }
    }
    for (auto r : asked)
        repaint (r);
    meterDirty.add (asked);
}

void MixerPanel::addMeterChange (juce::RectangleList<int>& dirty, juce::Rectangle<int> meter, const MeterMarks& was,
                                 const MeterMarks& now, juce::Rectangle<int> visible)
{
    const auto m = meter.toFloat();
    // Rounds outwards so that partly covered rows are included, then cuts to the visible part so
    // that a scrolled strip dirties nothing beyond lanesArea.
    auto rows = [&] (float y0, float y1)
    {
        const auto r = juce::Rectangle<float> (m.getX(), juce::jmin (y0, y1), m.getWidth(), std::abs (y1 - y0));
        dirty.add (r.getSmallestIntegerContainer().getIntersection (visible));
    };
    auto barTop = [&m] (float share) { return m.getBottom() - share * m.getHeight(); };
    // A change of clip colour touches the whole bar, so everything below the higher top is asked
    // for; otherwise only the rows between the two tops differ.
    if (was.clipped != now.clipped)
        rows (barTop (juce::jmax (was.bar, now.bar)), m.getBottom());
    else if (was.bar != now.bar)
        rows (barTop (was.bar), barTop (now.bar));
    if (was.peak != now.peak)
        for (float share : { was.peak, now.peak })
            if (share >= 0.0f)
            {
                const float y = juce::jmax (m.getY(), barTop (share) - 1.0f);
                rows (y, y + 1.5f);
            }
}

void MixerPanel::setDuckActivity (const float* values, int count)
{
    wakeMeters();
    for (int i = 0; i < maxLanes; ++i)
        duckTarget[(size_t) i] = i < count && values != nullptr ? values[i] : 0.0f;
    repaint();
}

// At rest each peak already sits on its level, so only the ages need catching up. After 1500 ms of
// rest a peak is past its 1000 ms hold and starts to fall on the next step once the level drops.
void MixerPanel::wakeMeters() noexcept
{
    if (! metersAtRest)
        return;
    for (auto& p : lanePeak)
        p.ageMs = juce::jmin (p.ageMs + restMs, maxHoldMs);
    masterPeak.ageMs = juce::jmin (masterPeak.ageMs + restMs, maxHoldMs);
    restMs = 0;
    metersAtRest = false;
}

void MixerPanel::stepMeters (int dt)
{
    ++meterSteps;
    bool moved = false, rest = true;
    for (int i = 0; i < maxLanes; ++i)
    {
        const float t = juce::jlimit (0.0f, 1.0f, duckTarget[(size_t) i]);
        auto& s = duckShown[(size_t) i];
        // A rising light jumps to its target; a falling one covers 22% of the gap per step: from
        // 1.0 towards 0 it goes to 0.78, then about 0.61. The snap below closes the last small
        // gap, because rest needs exact equality.
        const float candidate = t > s ? t : s + (t - s) * 0.22f;
        if (std::abs (candidate - s) > 0.002f)
        {
            s = candidate;
            moved = true;
        }
        else
            s = t;
        rest = rest && s == t;
    }
    bool fell = false;
    auto decay = [dt, &fell, &rest] (PeakHold& p, float floorDb)
    {
        const int a0 = p.ageMs, a1 = juce::jmin (a0 + dt, maxHoldMs);
        p.ageMs = a1;
        // Only time past the 1000 ms hold counts, at 24 dB per second. A step from age 900 to 1100
        // falls for 100 ms, which is 2.4 dB.
        const float fall = (float) (juce::jmax (a1 - 1000, 0) - juce::jmax (a0 - 1000, 0)) * 24.0f / 1000.0f;
        const float next = juce::jmax (p.db - fall, floorDb);
        // Below the meter's floor a falling peak is not drawn.
        fell = fell || (next < p.db && p.db > -60.0f);
        p.db = next;
        rest = rest && next == floorDb;
    };
    for (int i = 0; i < maxLanes; ++i)
        decay (lanePeak[(size_t) i], toDb (laneLevel[(size_t) i]));
    decay (masterPeak, toDb (masterLevel));
    advancePeakWindow (dt);
    // From here ticks take the short path through restMeters until a setter calls wakeMeters.
    metersAtRest = rest;
    if (fell)
        repaintMeters();
    if (moved)
        repaint (lanesArea);
}

void MixerPanel::hint (const juce::String& text)
{
    lastHint = text;
    if (onHint)
        onHint (text);
}
} // namespace dusker
