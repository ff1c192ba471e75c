// The ambiance well: where an ambiance lane without a sound gets its first one. Idle it offers
// "BROWSE…" and "RECORD…"; armed it shows the mic with its level, a record key and a way back;
// recording it draws the level overview against a 20-second ruler with a STOP key.
#include "ui/sound/SoundBand.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/RecordKeys.h"
#include "ui/sound/PhonePrompt.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 };
const juce::Colour paper { 0xffefe6cf };
const juce::Colour red { 0xffe04a30 };
const juce::String browseText = juce::String::fromUTF8 ("BROWSE\xe2\x80\xa6");
const juce::String recordText = juce::String::fromUTF8 ("RECORD\xe2\x80\xa6");

// Nine pixels of padding on each side of the measured text.
int labelTabWidth (const juce::String& text)
{
    return (int) std::ceil (fonts::bold (12.0f).getStringWidthFloat (text)) + 18;
}

bool near (float a, float b) noexcept
{
    return juce::approximatelyEqual (a, b);
}
} // namespace

// Compares the whole state, including the list of levels, so setWellState repaints only for a
// visible or stored difference. A field added to WellState must be added here too, or a change in
// it alone would be dropped.
bool SoundBand::WellState::sameAs (const WellState& o) const noexcept
{
    return armed == o.armed && recording == o.recording && sourceReady == o.sourceReady && source == o.source
           && onPhone == o.onPhone && phoneOpen == o.phoneOpen
           && near (level, o.level) && near (seconds, o.seconds) && near (maxSeconds, o.maxSeconds) && levels == o.levels;
}

// statusCard asks this as well and leaves its card blank when it is true, so the two never draw
// over each other. A seated chop panel takes precedence over both the lane and its missing layers.
bool SoundBand::showsAmbianceWell() const noexcept
{
    return chopPanel == nullptr && laneShown && shown.ambiance && ! shown.anyLayer;
}

void SoundBand::setWellState (const WellState& s)
{
    if (s.sameAs (well))
        return;
    // Arming or recording swaps the keys under a pointer that may not have moved. The old hover
    // would then name a key that is gone, so it is dropped and the glow is sent back to zero. This
    // has to happen before the new state replaces the old one.
    if ((s.armed != well.armed || s.recording != well.recording) && hover.zone == wellKey)
    {
        hover = {};
        hoverGlide.target = 0.0f;
    }
    well = s;
    // Covers 454 to 764 by 475 to 610, the well with a margin around it.
    repaintEditorArea ({ 454, 475, 310, 135 });
}

// The one source of the well's geometry for all three states. A key that the current state doesn't
// have keeps an empty rectangle, and outside the ambiance well they are all empty.
SoundBand::WellRegions SoundBand::wellRegions() const
{
    WellRegions r;
    if (! showsAmbianceWell())
        return r;
    if (! well.armed && ! well.recording)
    {
        // Both keys take the wider label's width, so they mirror each other around x 608 with a
        // gap of 10. At a width of 80 they span 523 to 603 and 613 to 693.
        const int w = std::max (labelTabWidth (browseText), labelTabWidth (recordText));
        r.title = { 474, 524, 268, 22 };
        r.browseKey = { 603 - w, 553, w, 21 };
        r.recordKey = { 613, 553, w, 21 };
        return r;
    }
    // The stage ends at 501 + 74 = 575, exactly where the source row begins, and the row ends at
    // the well's bottom, 597.
    r.sourceRow = { 474, 575, 268, 22 };
    r.stage = { 464, 501, 288, 74 };
    if (well.recording)
    {
        const int m = (int) std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat ("STOP")) + 30;
        // Right-aligned in the row and centred on its height: 575 + 11 - 8 puts the 16-pixel key
        // at 578, with 3 pixels above and below.
        r.stopKey = { r.sourceRow.getRight() - m, r.sourceRow.getY() + 11 - 8, m, 16 };
    }
    else
    {
        r.backKey = { 471, 508, 22, 22 };
        r.recordKey = juce::Rectangle<int> (38, 38).withCentre (r.stage.getCentre());
    }
    return r;
}

// Recording is tested before armed because both flags may be set; wellRegions also lets recording
// decide, so the rectangles match the branch that is drawn.
void SoundBand::paintAmbianceWell (juce::Graphics& g) const
{
    const auto r = wellRegions();
    // Restores the clip when the method ends, whichever of the returns is taken.
    juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    // Lies one pixel inside the well. The row fills below are drawn square from 464 and down to
    // 597, and this clip gives them their rounded corners.
    clip.addRoundedRectangle (465.0f, 502.0f, 286.0f, 94.0f, 6.0f);
    g.reduceClipRegion (clip);
    // Key numbers are 0 browse, 1 record, 2 the armed record key, 3 back and 4 stop. They must
    // agree with the index stored in hover; other keys get zero, since the glide is shared.
    auto keyHover = [this] (int index) { return hover.zone == wellKey && hover.index == index ? hoverGlide.value : 0.0f; };

    if (well.recording)
    {
        paintRecordingTimeline (g);
        const auto row = r.sourceRow.toFloat();
        g.setColour (paper.withAlpha (0.035f));
        g.fillRect (464.0f, row.getY(), 288.0f, 597.0f - row.getY());
        g.setColour (paper.withAlpha (0.08f));
        g.fillRect (464.0f, row.getY(), 288.0f, 1.0f);
        g.setColour (red);
        g.fillEllipse (row.getX() + 0.5f, row.getCentreY() - 3.0f, 6.0f, 6.0f);
        g.setFont (fonts::untracked (11.0f, 600));
        g.setColour (red.brighter (0.25f));
        // The text gives way to the stop key plus 12 pixels and is shortened with an ellipsis if
        // it would run into it.
        g.drawText ("RECORDING  " + juce::String (well.seconds, 1) + " S", row.withTrimmedLeft (13.0f).withTrimmedRight ((float) r.stopKey.getWidth() + 12.0f),
                    juce::Justification::centredLeft, true);
        paintStopKey (g, r.stopKey.toFloat(), keyHover (4) > 0.0f);
        return;
    }
    if (well.armed)
    {
        // The source row: the mic, its level and the limit.
        const auto row = r.sourceRow.toFloat();
        g.setColour (paper.withAlpha (0.035f));
        g.fillRect (464.0f, row.getY(), 288.0f, 597.0f - row.getY());
        g.setColour (paper.withAlpha (0.08f));
        g.fillRect (464.0f, row.getY(), 288.0f, 1.0f);
        g.setFont (fonts::untracked (11.0f, 600));
        const auto limit = juce::String (juce::roundToInt (well.maxSeconds)) + " S AT MOST";
        g.setColour (paper.withAlpha (0.42f));
        g.drawText (limit, row, juce::Justification::centredRight, false);
        g.setColour (paper.withAlpha (well.sourceReady ? 0.8f : 0.4f));
        // A long source name is cut 90 pixels before the right edge, which leaves room for the
        // limit drawn there.
        g.drawText (well.source.toUpperCase(), row.withTrimmedLeft (13.0f).withTrimmedRight (90.0f), juce::Justification::centredLeft, true);
        g.setColour (well.sourceReady ? juce::Colour (0xff6fbf73) : paper.withAlpha (0.25f));
        g.fillEllipse (row.getX() + 0.5f, row.getCentreY() - 3.0f, 6.0f, 6.0f);

        // The phone's prompt, or the record key, its ring swelling with the input level.
        const auto key = r.recordKey.toFloat();
        if (well.onPhone)
            paintPhonePrompt (g, r.stage.toFloat(), key.getWidth() / 2.0f + 6.0f, well.phoneOpen);
        else
        {
            const float lit = keyHover (2);
            // The level counts only while the source is ready, so a leftover value can't swell the
            // ring, and it is held to 0 to 1 for louder input.
            const float level = well.sourceReady ? juce::jlimit (0.0f, 1.0f, well.level) : 0.0f;
            paintRecordKey (g, key, level, lit);
        }

        // The back key: a chevron pointing left.
        const auto back = r.backKey.toFloat();
        g.setColour (paper.withAlpha (0.08f + 0.1f * keyHover (3)));
        g.fillRoundedRectangle (back, 3.0f);
        // The chevron is laid out on a 16-unit grid and scaled to 12 pixels, so u is 0.75. Its
        // stroke would come to 1.5 at that scale, and the minimum of 1.8 applies.
        const float u = 12.0f / 16.0f, x = back.getCentreX() - 6.0f, y = back.getCentreY() - 6.0f;
        juce::Path chevron;
        chevron.startNewSubPath (x + 11.0f * u, y + 3.0f * u);
        chevron.lineTo (x + 5.0f * u, y + 8.0f * u);
        chevron.lineTo (x + 11.0f * u, y + 13.0f * u);
        g.setColour (paper.withAlpha (0.7f + 0.3f * keyHover (3)));
        g.strokePath (chevron, juce::PathStrokeType (std::max (1.8f, 2.0f * u), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return;
    }
    g.setColour (paper.withAlpha (0.88f));
    g.setFont (fonts::display (20.0f));
    g.drawText ("NO SOUND ON THIS LANE", r.title.translated (0, 1).toFloat(), juce::Justification::centred, false);
    g.setFont (fonts::bold (12.0f));
    // The position in this array is also the key number for keyHover, so browse has to stay first.
    const std::pair<juce::Rectangle<int>, const juce::String*> keys[] = { { r.browseKey, &browseText }, { r.recordKey, &recordText } };
    for (int k = 0; k < 2; ++k)
    {
        // The text brightens smoothly with the glide, while the fill switches at the halfway
        // point.
        const float h = juce::jlimit (0.0f, 1.0f, keyHover (k));
        g.setColour (ink.withAlpha (h > 0.5f ? 0.17f : 0.09f));
        g.fillRoundedRectangle (keys[k].first.toFloat(), 3.0f);
        g.setColour (paper.withAlpha (0.58f + 0.42f * h));
        g.drawText (*keys[k].second, keys[k].first.toFloat(), juce::Justification::centred, false);
    }
}

void SoundBand::paintRecordingTimeline (juce::Graphics& g) const
{
    const float left = 474.0f, width = 268.0f, top = 518.0f, bottom = 570.0f, middle = 544.0f, half = 26.0f;
    // At least one second, so the divisions below can't be by zero.
    const float span = std::max (well.maxSeconds, 1.0f);
    for (int s = 1; s <= (int) span - 1; ++s)
    {
        g.setColour (paper.withAlpha (s % 5 == 0 ? 0.1f : 0.05f));
        g.fillRect (left + (float) s * width / span, top, 1.0f, bottom - top);
    }
    g.setColour (paper.withAlpha (0.08f));
    g.fillRect (left, middle - 0.5f, width, 1.0f);
    if (! well.levels.empty())
    {
        // The list is spread over the full width whatever its length, so an entry's place depends
        // on the list's size and not on the seconds recorded.
        const float c = width / (float) well.levels.size();
        juce::RectangleList<float> bars;
        for (size_t i = 0; i < well.levels.size(); ++i)
        {
            const float v = std::min (well.levels[i], 1.0f);
            // Written as a negated test so that a NaN level is skipped along with the near-silent
            // ones.
            if (! (v >= 0.01f))
                continue;
            // Mirrored around the middle: a level of 0.5 gives a bar 26 high, from 531 to 557.
            // Width and height are at least one pixel, so a long list still shows.
            bars.addWithoutMerging ({ left + (float) i * c, middle - v * half, std::max (c, 1.0f), std::max (2.0f * v * half, 1.0f) });
        }
        const juce::Colour lane (shown.colour);
        // A lane colour with zero alpha counts as no colour and falls back to the neutral one.
        g.setColour (laneShown && lane.getAlpha() != 0 ? lane.withAlpha (0.85f) : paper.withAlpha (0.55f));
        g.fillRectList (bars);
    }
    g.setColour (red);
    // The marker is 1.5 wide and centred on the time, clamped so that it can't leave the ruler
    // when the seconds run past the span.
    g.fillRect (left + width * juce::jlimit (0.0f, 1.0f, well.seconds / span) - 0.75f, middle - half - 3.0f, 1.5f, 2.0f * half + 6.0f);
    g.setColour (paper.withAlpha (0.4f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (juce::String ((int) span) + " S", juce::Rectangle<float> (left + width - 60.0f, 506.0f, 60.0f, 10.0f),
                juce::Justification::centredRight, false);
}

// Swaps the seated panel, or clears the seat with null. The old one is only taken out of the child
// list and not deleted here, so its lifetime stays with whoever made it.
void SoundBand::setChopSeat (juce::Component* panel)
{
    if (panel == chopPanel)
        return;
    if (chopPanel != nullptr)
        removeChildComponent (chopPanel);
    chopPanel = panel;
    if (chopPanel != nullptr)
        addAndMakeVisible (chopPanel);
    // Has to follow addAndMakeVisible, which shows the panel; this call may hide it again for the
    // current tab.
    placeChopSeat();
    ++repaints;
    repaint();
}

// The cast gives null for an empty seat or another kind of component, and both count as not wide.
bool SoundBand::isWide() const
{
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    return chops != nullptr && chops->isWide() && sectionTab == 0;
}

// A wide ChopPanel shows on tab 0 only, a narrow one on any tab but 2, and another kind of
// component always. Call it again when the tab or the panel's width changes.
void SoundBand::placeChopSeat()
{
    if (chopPanel == nullptr)
        return;
    // The figures are in the parent's coordinates, so the band's own position is subtracted. The
    // panel keeps a width above 288 and is widened to that if smaller.
    chopPanel->setBounds (juce::Rectangle<int> (464, 501, std::max (288, chopPanel->getWidth()), 96) - getPosition());
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    // The EFFECTS tab's well compares the sound before and after; the panel steps aside for it.
    chopPanel->setVisible (chops == nullptr || (sectionTab != 2 && (! chops->isWide() || sectionTab == 0)));
}
} // namespace dusker
