// Where every key, the waveform area and the kind columns of the chop strip sit, and the one hit
// test that painting, hover help and presses all share.
#include "ui/sound/ChopStrip.h"

#include "ui/toolkit/Fonts.h"

#include <cmath>

namespace dusker
{
namespace
{
// Returns whole pixels, so widths built from it keep the integer rectangles free of fractions.
int textW (const juce::Font& f, const juce::String& s)
{
    return fonts::textWidth (f, s);
}

// Puts a key on the shared header line, from y 10 to 32, leaving callers to work out just the
// horizontal part.
juce::Rectangle<int> header (int x, int w)
{
    return { x, 10, w, 22 };
}

// Tests the unrounded point. JUCE rectangles include their left and top edges but not the right
// and bottom ones, so two keys that touch never both claim a point.
bool inside (juce::Rectangle<int> r, juce::Point<float> p)
{
    return r.toFloat().contains (p);
}
} // namespace

int ChopStrip::keyWidth (const juce::String& text)
{
    // Adds 43 pixels to the text for the rest of the key, so a 40 pixel label gives a key of 83.
    return (int) std::ceil (textW (fonts::bold (12.0f), text) + 43.0);
}

// hitTarget repeats these numbers instead of calling this method, so change both together. At
// width 900 the key covers x 852 to 876.
juce::Rectangle<int> ChopStrip::closeKeyBounds() const
{
    return { getWidth() - 48, 9, 24, 24 };
}

// Anchor of the right-hand chain: new lanes, use as kit and, in chopped mode, clear each hang 8
// pixels left of the key before. At width 900 with a key of 200 this one spans 644 to 844 and the
// next ends at 636. A longer label here therefore pushes the others left and shrinks the title.
juce::Rectangle<int> ChopStrip::existingLanesBounds() const
{
    const int w = keyWidth ("USE IN EXISTING LANES");
    return header (getWidth() - w - 56, w);
}

juce::Rectangle<int> ChopStrip::newLanesBounds() const
{
    const int w = keyWidth ("ADD ALL AS NEW LANES");
    return header (existingLanesBounds().getX() - 8 - w, w);
}

juce::Rectangle<int> ChopStrip::useAsKitBounds() const
{
    const int w = keyWidth ("USE AS KIT");
    return header (newLanesBounds().getX() - 8 - w, w);
}

juce::Rectangle<int> ChopStrip::clearKeyBounds() const
{
    const int w = (int) std::ceil (textW (fonts::bold (12.0f), "CLEAR") + 26.0);
    // Outside chopped mode the kit and lane keys are absent, so clear moves into the free place
    // beside the close key.
    const int right = mode == chopped ? useAsKitBounds().getX() - 8 : getWidth() - 56;
    return header (right - w, w);
}

// Takes the wider of the two labels, so the title and tempo key to its right stay put when
// playback starts or pauses.
juce::Rectangle<int> ChopStrip::playKeyBounds() const
{
    return header (24, juce::jmax (keyWidth ("PAUSE"), keyWidth ("PLAY")));
}

// Must not depend on titleBounds: the title reserves this width and the tempo key is then placed
// after the title, so asking for the bounds here would recurse without end.
int ChopStrip::tempoKeyWidth() const
{
    return (int) std::ceil (textW (fonts::bold (12.0f), juce::String (juce::roundToInt (bpm)) + " BPM") + 38.0);
}

juce::Rectangle<int> ChopStrip::titleBounds() const
{
    const bool record = mode == phoneWait || mode == recording || mode == readyToRecord;
    // In the recorder modes the title starts at 60 to clear the back key, which takes x 24 to 48.
    const int x = mode == chopped ? playKeyBounds().getRight() + 12 : (record ? 60 : 24);
    const int room = mode == chopped ? tempoKeyWidth() + 12 : 220;
    // The largest title width that leaves room for the tempo key and a 24 pixel gap before clear.
    // With x 112, clear at 500 and a tempo key of 90, room is 102 and r is 262, so a 300 pixel
    // title is cut to 262 and the tempo key ends at 476. The floor of 0 keeps the limits of jlimit
    // in order on a narrow strip.
    const int r = juce::jmax (0, clearKeyBounds().getX() - x - 24 - room);
    const int w = juce::jlimit (0, r, (int) std::ceil (textW (fonts::display (20.0f), displayTitle())));
    return header (x, w);
}

juce::Rectangle<int> ChopStrip::tempoKeyBounds() const
{
    return header (titleBounds().getRight() + 12, tempoKeyWidth());
}

// In chopped mode the bottom edge moves from 68 to 100 as the trim view opens. The columns below
// move by the same 32 pixels, which holds the gap at 6 throughout, so the two figures must stay
// equal.
juce::Rectangle<float> ChopStrip::waveArea() const
{
    float h = 89.0f;
    if (mode == reading)
        h = 29.0f + 60.0f * settle.value;
    else if (mode == chopped)
        h = 29.0f + 32.0f * trimReveal();
    return { 24.0f, 39.0f, (float) getWidth() - 48.0f, h };
}

juce::Rectangle<float> ChopStrip::columnRect (int column) const
{
    // Other modes have no real columns to count, so five places are laid out for them.
    const int n = mode == chopped ? (int) columns.size() : 5;
    const float g = n < 2 ? 0.0f : 8.0f * (float) (n - 1);
    const float inner = (float) getWidth() - 48.0f;
    // Shares the width left after the 8 pixel gaps, up to 345 per column, and the next line
    // centres the block. At width 1000 two columns would get 472 each, are capped at 345 and start
    // at x 151. Counting at least one column avoids a division by zero when a break gave none.
    const float c = juce::jmin ((inner - g) / (float) juce::jmax (n, 1), 345.0f);
    const float x0 = 24.0f + (inner - (c * (float) n + g)) / 2.0f;
    const float e = trimReveal();
    // Top and height change by opposite amounts, so the bottom edge stays at 128 while the column
    // shrinks.
    return { x0 + (c + 8.0f) * (float) column, 74.0f + 32.0f * e, c, 54.0f - 32.0f * e };
}

juce::Rectangle<float> ChopStrip::nameChipBounds (int column) const
{
    const auto r = columnRect (column);
    const float e = trimReveal();
    const float label = (float) textW (fonts::tracked (10.0f, 800), columnLabel (column));
    // The 90 pixels held back are 34 on the left and at least 56 on the right, so a long label is
    // cut off before it fills the column. In a column of 200 the chip is at most 110 wide.
    return { r.getX() + 34.0f, r.getY() + 6.0f - 2.0f * e, juce::jmin (r.getWidth() - 90.0f, label + 14.0f), 16.0f };
}

juce::Rectangle<float> ChopStrip::dotBounds (int column, int position) const
{
    const auto r = columnRect (column);
    // A column number without a real column counts as having no dots instead of being used to
    // index the vector.
    const int m = column >= 0 && column < (int) columns.size() ? (int) columns[(size_t) column].chops.size() : 0;
    const float e = trimReveal();
    const float x0 = r.getX() + 12.0f + 13.0f * (float) position;
    // Each dot slides between two layouts. Closed, the dots run from the left at height 42; open,
    // they are right-aligned at 7.5, since the column is then just 22 high. With three dots and a
    // right edge of 400 the open positions are 355, 368 and 381.
    const float x1 = r.getRight() - 19.0f - 13.0f * (float) (m - position - 1);
    const float y0 = r.getY() + 42.0f, y1 = r.getY() + 7.5f;
    return { x0 + (x1 - x0) * e, y0 + (y1 - y0) * e, 9.0f, 9.0f };
}

// Sits 40 pixels down, which fits the full 54 pixel column but not a shrunken one. That is why
// hitTarget stops accepting it halfway through the opening.
juce::Rectangle<float> ChopStrip::trimKeyBounds (int column) const
{
    const auto r = columnRect (column);
    const float w = (float) textW (fonts::tracked (10.0f, 800), "TRIM") + 16.0f;
    return { r.getRight() - 10.0f - w, r.getY() + 40.0f, w, 13.0f };
}

// Placed from the wave area's top right corner, so it lies over the waveform and has to be
// hit-tested before it.
juce::Rectangle<int> ChopStrip::doneKeyBounds() const
{
    const auto a = waveArea();
    const int w = keyWidth ("DONE");
    return { (int) a.getRight() - 8 - w, (int) a.getY() + 7, w, 22 };
}

juce::Rectangle<int> ChopStrip::resetKeyBounds() const
{
    const auto done = doneKeyBounds();
    const int w = keyWidth ("RESET");
    return { done.getX() - 6 - w, done.getY(), w, 22 };
}

juce::Rectangle<int> ChopStrip::stopKeyBounds() const
{
    const int w = keyWidth ("STOP");
    return header (getWidth() - w - 56, w);
}

juce::Rectangle<int> ChopStrip::inputChooserBounds() const
{
    // In the modes that offer the chooser the wave area reaches from y 39 to 128, so this lies
    // inside it and grows with the caption.
    return { 32, 108, textW (fonts::untracked (11.0f, 600), inputSource.caption) + 30, 18 };
}

juce::Rectangle<float> ChopStrip::recordButtonBounds() const
{
    // Centred on the strip: half of the width less 48, plus 5 and half the button, is exactly half
    // the width. hitTarget uses a 50 pixel square round the same centre, 6 pixels more on each
    // side.
    return { ((float) getWidth() - 48.0f) / 2.0f + 5.0f, 53.5f, 38.0f, 38.0f };
}

juce::String ChopStrip::statusText() const
{
    // A drag in progress takes precedence, even over a problem headline.
    if (filesOver)
        return "RELEASE TO CHOP";
    if (mode == problem)
        return problemHeadline.isNotEmpty() ? problemHeadline.toUpperCase() : juce::String ("NOTHING TO CUT IN IT");
    return "DROP A BREAK HERE";
}

juce::String ChopStrip::retryText() const
{
    // The text goes through CharPointer_UTF8 because its last character is not ASCII, which a
    // plain literal passed to juce::String has to be.
    return problemSource == 1 ? "RECORD AGAIN" : juce::String (juce::CharPointer_UTF8 ("TRY ANOTHER\xe2\x80\xa6"));
}

ChopStrip::SourceKeys ChopStrip::sourceKeyBounds() const
{
    SourceKeys k;
    const auto a = waveArea();
    const int cx = (int) a.getCentreX(), my = (int) a.getCentreY();
    const int ts = (int) std::ceil (textW (fonts::tracked (15.0f, 700), statusText()) + 2.0);
    // Returning early leaves the browse, record and retry rectangles empty, so none of them can be
    // hit while files hover.
    if (filesOver)
    {
        k.status = { cx - ts / 2, my - 10, ts, 20 };
        return k;
    }
    if (mode == idle)
    {
        k.status = { cx - ts / 2, 42, ts, 20 };
        const auto f = fonts::bold (12.0f);
        // Both keys get the wider label's width, which keeps them symmetrical 5 pixels either side
        // of the centre.
        const int w = juce::jmax (textW (f, juce::CharPointer_UTF8 ("BROWSE\xe2\x80\xa6")),
                                  textW (f, juce::CharPointer_UTF8 ("RECORD\xe2\x80\xa6"))) + 28;
        k.browse = { cx - 5 - w, 74, w, 25 };
        k.record = { cx + 5, 74, w, 25 };
    }
    else if (mode == problem)
    {
        k.status = { cx - ts / 2, my - 35, ts, 20 };
        const int aw = textW (fonts::boldCaption (10.0f), problemAdvice.toUpperCase()) + 2;
        k.advice = { cx - aw / 2, k.status.getBottom() + 2, aw, 12 };
        const int rw = textW (fonts::bold (12.0f), retryText()) + 26;
        // Stacked from the centre: with the 89 pixel wave area the headline starts at y 48, the
        // advice at 70 and this key at 94, ending at 119 inside the area.
        k.retry = { cx - rw / 2, k.advice.getY() + 24, rw, 25 };
    }
    return k;
}

// Inverse of xForSample, using the same 4 pixel inset. At strip width 1056 the usable wave is 1000
// pixels from x 28, so over a range of 0 to 100000 the point x 528 gives sample 50000. Points
// outside the wave give samples outside the range, so callers must limit the result themselves.
double ChopStrip::sampleAtX (float x) const
{
    const auto [lo, hi] = visibleRange();
    const auto a = waveArea();
    return (x - (a.getX() + 4.0f)) / juce::jmax (a.getWidth() - 8.0f, 1.0f) * (hi - lo) + lo;
}

float ChopStrip::xForSample (double sample) const
{
    const auto [lo, hi] = visibleRange();
    const auto a = waveArea();
    // Treats the range as at least one sample long, so an empty range does not divide by zero.
    return a.getX() + 4.0f + (float) ((sample - lo) / juce::jmax (hi - lo, 1.0)) * juce::jmax (a.getWidth() - 8.0f, 1.0f);
}

// The first match wins, so small or overlaid targets must be tested before the area that holds
// them. A result without index or sub leaves those at -1.
ChopStrip::Target ChopStrip::hitTarget (juce::Point<float> p) const
{
    const int ix = (int) p.x, iy = (int) p.y;
    const auto area = waveArea();
    if (ix >= getWidth() - 48 && ix < getWidth() - 24 && iy >= 9 && iy <= 32)
        return { close };
    if ((mode == reading || mode == chopped || mode == problem) && inside (clearKeyBounds(), p))
        return { clearKey };
    // The whole wave area stops the recording, not just the key.
    if (mode == recording)
        return { inside (stopKeyBounds(), p) || area.contains (p) ? stopKey : none };
    if (mode == phoneWait || mode == readyToRecord)
    {
        if (ix >= 24 && ix < 48 && iy >= 9 && iy <= 32)
            return { backKey };
        const float x0 = ((float) getWidth() - 48.0f) * 0.5f + 24.0f - 25.0f;
        if (mode == readyToRecord && juce::Rectangle<float> (x0, 47.5f, 50.0f, 50.0f).contains (p))
            return { recordButton };
        if (inside (inputChooserBounds(), p))
            return { inputChooser };
        return { area.contains (p) ? wave : none };
    }
    // A miss here falls through to the trim view and columns further down, unlike the other mode
    // blocks, which return.
    if (mode == chopped)
    {
        if (inside (playKeyBounds(), p))
            return { playKey };
        if (inside (tempoKeyBounds(), p))
            return { tempoKey };
        if (inside (useAsKitBounds(), p))
            return { useAsKitKey };
        if (inside (newLanesBounds(), p))
            return { newLanesKey };
        if (inside (existingLanesBounds(), p))
            return { existingLanesKey };
    }
    if (mode == idle || mode == problem)
    {
        const auto k = sourceKeyBounds();
        // Enlarges a key by 5 pixels sideways and 4 up and down. Browse and record are 10 apart,
        // so their enlarged areas meet without overlapping. The size test matters because an
        // absent key, empty at 0, 0, would otherwise become a 10 by 8 target in the strip's
        // corner.
        const auto grown = [&] (juce::Rectangle<int> r)
        { return r.getWidth() > 0 && r.getHeight() > 0 && inside ({ r.getX() - 5, r.getY() - 4, r.getWidth() + 10, r.getHeight() + 8 }, p); };
        if (grown (k.browse))
            return { browseKey };
        if (grown (k.record))
            return { recordKey };
        if (grown (k.retry))
            return { retryKey };
        return { area.contains (p) ? wave : none };
    }
    if (mode == chopped)
    {
        if (trimOpen && chop (trimChop) != nullptr)
        {
            if (inside (resetKeyBounds(), p))
                return { resetKey };
            if (inside (doneKeyBounds(), p))
                return { doneKey };
            if (area.contains (p))
            {
                const auto& r = rows[(size_t) trimChop];
                const float xs = xForSample (r.start), xe = xForSample (r.end);
                const float ds = std::abs (p.x - xs), de = std::abs (p.x - xe);
                // Takes the nearer handle within 7 pixels, and start on a tie. With edges at 100
                // and 106, a point at 103 takes start and one at 104 takes end.
                if (juce::jmin (ds, de) <= 7.0f)
                    return { de < ds ? endHandle : startHandle };
                if (p.x > xs && p.x < xe)
                    return { insideTrim };
                return { wave };
            }
        }
        for (int i = 0; i < (int) columns.size(); ++i)
        {
            if (! columnRect (i).contains (p))
                continue;
            for (int j = 0; j < (int) columns[(size_t) i].chops.size(); ++j)
            {
                const auto d = dotBounds (i, j);
                // A 9 pixel dot grows to 14 while dots stand 13 apart when closed, so neighbours
                // share one pixel and the earlier dot gets it.
                if (juce::Rectangle<float> (d.getX() - 2.5f, d.getY() - 2.5f, juce::jmax (d.getWidth() + 5.0f, 0.0f), d.getHeight() + 5.0f).contains (p))
                    return { altChip, i, j };
            }
            if (trimReveal() < 0.5f && trimKeyBounds (i).expanded (3.0f, 2.0f).contains (p))
                return { trimKey, i };
            if (nameChipBounds (i).expanded (2.0f).contains (p))
                return { nameChip, i };
            return { column, i };
        }
        if (! trimOpen && area.contains (p))
        {
            int best = -1;
            // Finds the nearest hit mark less than 6 pixels away, by x alone, so any height in the
            // wave will do. With marks at 200 and 208, a point at 205 picks the second; equal
            // distances keep the earlier row.
            float bestDistance = 6.0f;
            for (int r = 0; r < (int) rows.size(); ++r)
            {
                const float d = std::abs (p.x - xForSample (rows[(size_t) r].hitSample));
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = r;
                }
            }
            return best >= 0 ? Target { hitMark, best } : Target { wave };
        }
        return {};
    }
    if (mode == reading && area.contains (p))
        return { wave };
    return {};
}

juce::String ChopStrip::hoverText (const Target& t) const
{
    switch (t.kind)
    {
        case close: return "CLOSE CHOP A BREAK";
        case clearKey: return "CLEAR THIS BREAK AND ITS CHOPPED SOUNDS";
        case playKey: return isBreakPlaying() ? "PAUSE BREAK" : "PLAY BREAK";
        case tempoKey: return "HALF OR DOUBLE TEMPO";
        case useAsKitKey: return "SAVE AND USE THESE SOUNDS AS A KIT";
        case newLanesKey: return "ADD SOUNDS AS NEW LANES";
        case existingLanesKey: return "REPLACE MATCHING DRUM SOUNDS, KEEP NOTES; NEW DRUMS GET EMPTY LANES";
        case browseKey: return "CHOOSE A FILE TO CHOP";
        case wave:
        case insideTrim:
            if (mode == chopped)
                return trimOpen ? "PREVIEW TRIMMED SOUND" : "PLAY BREAK FROM HERE";
            return "DROP AN AUDIO FILE";
        case hitMark: return "SELECT HIT / DRAG TO LANE";
        case column: return "PREVIEW / DRAG TO LANE";
        case nameChip: return "NAME & CLASSIFY SOUND";
        case altChip:
            // Checks the column number first, because a target may have been taken before the
            // columns changed.
            return t.index >= 0 && t.index < (int) columns.size() && columns[(size_t) t.index].pick == t.sub
                       ? "CURRENT SOUND" : "USE ALTERNATE SOUND";
        case trimKey: return "TRIM CHOPPED SOUND";
        case startHandle: return "TRIM SOUND START";
        case endHandle: return "TRIM SOUND END";
        case resetKey:
        {
            const auto* r = chop (trimChop);
            return r != nullptr && (r->start != r->analysedStart || r->end != r->analysedEnd) ? "RESET SOUND TRIM" : "TRIM IS UNCHANGED";
        }
        case doneKey: return "FINISH TRIMMING";
        case recordKey: return "RECORD FROM A MIC OR YOUR PHONE";
        case recordButton: return "RECORD A BREAK";
        case inputChooser: return "CHOOSE THE MIC";
        case backKey: return "BACK";
        case stopKey: return "STOP AND CHOP IT";
        case retryKey:
            return problemSource == 1 ? "RECORD ANOTHER TAKE" : problemSource == 2 ? "WAIT FOR ANOTHER TAKE" : "CHOOSE A FILE TO CHOP";
        default: return {};
    }
}
} // namespace dusker
