/*
 * Divides the bar into six segments from left to right: five have widths set by constants and
 * measured text, and the master segment takes what is left. Within a segment the keys are cut from
 * the left, and one that finds no room becomes an empty rectangle, which the hit tests never match
 * and the painting skips. The other functions work on the finished rectangles, turning a point
 * into hover bits or a drag target and a change of hover into the areas to repaint.
 */
#include "ui/chrome/TransportLayout.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
int widthOf (const juce::String& text)
{
    return fonts::textWidth (fonts::untracked (16.0f, 600), text);
}

// Hands out a control's pixels from the left; every take but the last is followed by a gap.
struct Taker
{
    juce::Rectangle<int> area;
    // Initialised from area, so area has to stay declared before it.
    int x = area.getX();

    // Width and gap are both cut to the room left, so x never passes the right edge. In a 50 px
    // area the first take (32) gets 32 px and a gap of 8, the second gets the last 10, and a third
    // is empty.
    juce::Rectangle<int> take (int n, bool gapAfter = true)
    {
        const int w = juce::jlimit (0, juce::jmax (0, area.getRight() - x), n);
        juce::Rectangle<int> r (x, area.getY(), w, area.getHeight());
        x += w;
        if (gapAfter)
            x += juce::jlimit (0, juce::jmax (0, area.getRight() - x), 8);
        return w > 0 ? r : juce::Rectangle<int>();
    }
    juce::Rectangle<int> rest() const
    {
        const int w = juce::jmax (0, area.getRight() - x);
        return w > 0 ? juce::Rectangle<int> (x, area.getY(), w, area.getHeight()) : juce::Rectangle<int>();
    }
};
} // namespace

TransportLayout layoutTransportBar (juce::Rectangle<int> bar)
{
    TransportLayout t;
    const int left = bar.getX() + 16, top = bar.getY() + 6;
    const int innerW = juce::jmax (bar.getWidth() - 32, 0), innerH = juce::jmax (bar.getHeight() - 12, 0);
    const int w240 = widthOf ("240"), wBpm = widthOf ("BPM"), wClick = widthOf ("CLICK");
    // Content widths without the 8 px padding on either side. Each fixed sum mirrors the takes
    // below: 112 is three 32 px keys with two gaps of 8, and the 48 in s[2] is the 24 px speed
    // box, the 8 px inside the tempo field and two gaps. Change a take and its sum together.
    int s[6];
    s[0] = 112;
    s[1] = widthOf ("SYNC") + 30;
    s[2] = w240 + wBpm + (wClick + 16) + 48;
    s[3] = 72;
    s[5] = 88;
    // Computed last, from all the others; 96 is the padding of six segments. The segments thus add
    // up to innerW, which keeps EXPORT at the right end. In a narrow bar this goes negative, and
    // the content width below is clamped to 0.
    s[4] = innerW - 96 - (s[0] + s[1] + s[2] + s[3] + s[5]);

    juce::Rectangle<int> c[6];
    int x0 = left;
    for (int i = 0; i < 6; ++i)
    {
        t.segments.add ({ x0, top, s[i] + 16, innerH });
        c[i] = { x0 + 8, top + innerH / 2 - 16, juce::jmax (0, s[i]), 32 };
        if (i >= 1)
            t.dividers.add (x0);
        x0 += s[i] + 16;
    }

    Taker c0 { c[0] };
    t.playKey = c0.take (32);
    t.stopKey = c0.take (32);
    t.recordKey = c0.take (32, false);

    t.syncToggle = c[1].isEmpty() ? juce::Rectangle<int>() : c[1];

    Taker c2 { c[2] };
    t.tempoField = c2.take (w240 + wBpm + 8);
    // Lies inside tempoField instead of being taken after it. It has room for 240, the top of the
    // drag range.
    t.tempoNumber = juce::Rectangle<int> (c[2].getX(), c[2].getY(), w240, c[2].getHeight());
    t.speedBox = c2.take (24);
    t.clickPill = c2.take (wClick + 16, false);

    Taker c3 { c[3] };
    t.undoKey = c3.take (32);
    t.redoKey = c3.take (32, false);

    t.masterSegment = c[4].isEmpty() ? juce::Rectangle<int>() : c[4];
    Taker c4 { c[4] };
    // The order of the takes is the order of survival: as the segment narrows the meter shrinks
    // first, then the knob goes, then the label.
    t.fxToggle = c4.take (widthOf ("FX") + 30);
    t.muteKey = c4.take (widthOf ("MUTE") + 16);
    const int wBalance = widthOf ("BALANCE");
    t.balanceArea = c4.take (wBalance + 40);
    if (! t.balanceArea.isEmpty())
    {
        auto area = t.balanceArea;
        t.balanceLabel = area.removeFromLeft (juce::jmin (wBalance, area.getWidth()));
        area.removeFromLeft (juce::jmin (8, area.getWidth()));
        t.balanceSlider = area.isEmpty() ? juce::Rectangle<int>() : area;
    }
    t.masterLabel = c4.take (juce::jmax (widthOf ("MASTER"), widthOf ("-24.0 dB")));
    t.masterKnob = c4.take (32);
    t.meterArea = c4.rest();
    if (! t.meterArea.isEmpty())
        t.meterBar = { t.meterArea.getX(), c[4].getY() + (c[4].getHeight() - 8) / 2, t.meterArea.getWidth(), 8 };

    t.exportKey = c[5].isEmpty() ? juce::Rectangle<int>() : c[5];
    return t;
}

// The union also covers the gap between label and knob, so hover and drag do not drop out on the
// way across.
juce::Rectangle<int> masterControlArea (const TransportLayout& t)
{
    if (t.masterLabel.isEmpty())
        return t.masterKnob;
    if (t.masterKnob.isEmpty())
        return t.masterLabel;
    return t.masterLabel.getUnion (t.masterKnob);
}

int chromeHoverAt (const ChromeRegions& r, juce::Point<int> p, bool standalone, bool syncTempo)
{
    const auto& t = r.transport;
    int mask = 0;
    const auto add = [&] (juce::Rectangle<int> area, int bit, bool condition = true) {
        if (condition && holds (area, p))
            mask |= bit;
    };
    add (r.settingsKey, chromebit::settings);
    add (t.undoKey, chromebit::undo);
    add (t.redoKey, chromebit::redo);
    add (t.playKey, chromebit::play);
    add (t.recordKey, chromebit::record);
    // The sync switch and speed box win over the tempo field, and the field reports no hover while
    // the host sets the tempo.
    add (t.tempoField, chromebit::tempo,
         ! holds (t.syncToggle, p) && ! holds (t.speedBox, p) && ! tempoFollowsHost (standalone, syncTempo));
    add (t.speedBox, chromebit::speed);
    add (t.muteKey, chromebit::mute);
    add (t.fxToggle, chromebit::fx);
    add (t.meterArea, chromebit::meter);
    add (r.midiOutKey, chromebit::midiOut);
    add (r.doneKey, chromebit::done);
    add (r.patternTab, chromebit::pageTab);
    add (r.mixerTab, chromebit::pageTab);
    add (r.stepsTab, chromebit::stepsTab);
    add (r.padsTab, chromebit::padsTab);
    add (t.stopKey, chromebit::stop);
    add (t.syncToggle, chromebit::sync, ! standalone);
    add (t.clickPill, chromebit::click);
    add (masterControlArea (t), chromebit::master);
    add (t.balanceArea, chromebit::master);
    return mask;
}

ChromeRepaint chromeRepaintFor (int oldMask, int newMask) noexcept
{
    ChromeRepaint r;
    if (oldMask == newMask)
        return r;
    // Old and new bits together, so the region being left is repainted as well as the one entered:
    // play to settings gives 0x880, which marks both the transport bar and the top bar.
    const int u = oldMask | newMask;
    using namespace chromebit;
    r.topBar = (u & (settings | pageTab)) != 0;
    r.transportBar = (u & (undo | redo | play | record | tempo | speed | mute | fx | meter | midiOut | done | stop
                           | sync | click | master)) != 0;
    r.recordStrip = (u & (midiOut | done | stepsTab | padsTab)) != 0;
    return r;
}

juce::Rectangle<int> bandHoverRepaintArea (juce::Rectangle<int> transportBar, juce::Rectangle<int> recordStrip,
                                           juce::Rectangle<int> varyKey)
{
    juce::Rectangle<int> area;
    for (auto r : { transportBar, recordStrip, varyKey })
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    return area;
}

juce::Rectangle<int> exportSheetBounds (juce::Rectangle<int> exportSegment, int sheetHeight)
{
    // A segment with right edge 1200 and top 700 puts a sheet 200 px high at x 900, y 500. A
    // negative height counts as 0.
    const int h = juce::jmax (0, sheetHeight);
    return { exportSegment.getRight() - 300, exportSegment.getY() - h, 300, h };
}

int dragTargetAt (const TransportLayout& t, juce::Rectangle<int> swingControl, juce::Rectangle<int> looseControl,
                  juce::Point<int> p)
{
    if (holds (swingControl, p))
        return dragtarget::swing;
    if (holds (looseControl, p))
        return dragtarget::loose;
    if (holds (masterControlArea (t), p))
        return dragtarget::masterGain;
    if (holds (t.balanceArea, p))
        return dragtarget::balance;
    // The tempo field is not tested here, so a point on it gives none.
    return dragtarget::none;
}
} // namespace dusker
