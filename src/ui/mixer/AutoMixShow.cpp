/*
 * Draws the panel that slides down over the page during a run and turns presses and keys into
 * callbacks. show copies the timeline in and reports a new stage through onStage, while tick
 * advances the panel's own slide and fades. currentPicture picks what the field shows from stage,
 * time and result, and the setters call it before they change state, so each blend starts from
 * what was on screen. regionAt is the one map of the panel, shared by hovering and pressing.
 */
#include "ui/mixer/AutoMixShow.h"
#include "mix/MixCharacters.h"
#include "ui/mixer/WavePainter.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
int showKeyWidth (const char* text)
{
    return (int) std::ceil (fonts::textWidth (fonts::bold (12.0f), text) + 43);
}

// The field's picture and its row of lane labels, in the show's own units.
constexpr float fieldLeft = 40.0f, fieldWidth = 1020.0f, fieldCentre = 144.0f;
constexpr float labelTop = 208.0f, labelHeight = 14.0f, labelGap = 16.0f;

// Used for measuring and for drawing alike, so the lane labels fit the rectangles worked out for
// them.
juce::Font labelFont()
{
    return fonts::tracked (10.0f, 800);
}
} // namespace

AutoMixShow::AutoMixShow()
{
    // Without keyboard focus keyPressed would not receive Escape and Return.
    setWantsKeyboardFocus (true);
}

void AutoMixShow::open (bool on)
{
    // Only the target is set; tick moves the panel towards it.
    revealTarget = on ? 1.0f : 0.0f;
    if (! on && onHover)
        onHover ({});
    if (! on)
    {
        // Closing clears the state at once, while the panel is still sliding away. The stage is
        // set directly, so onStage is not called for it, and a held compare is forgotten, so its
        // release reports nothing.
        stage = 0;
        setResult (nullptr);
        before = comparePressed = false;
        compareFade = 1.0f;
    }
    repaint();
}

bool AutoMixShow::tick (int ms)
{
    bool moved = false;
    if (lookFade < 1.0f || choiceProgress < 1.0f)
    {
        // The look and the choice marker move together over 300 ms: a 30 ms tick adds 0.1.
        lookFade = juce::jmin (1.0f, lookFade + (float) ms / 300.0f);
        choiceProgress = juce::jmin (1.0f, choiceProgress + (float) ms / 300.0f);
        repaint();
        moved = true;
    }
    if (compareFade < 1.0f)
    {
        compareFade = juce::jmin (1.0f, compareFade + (float) ms / 450.0f);
        repaint();
        moved = true;
    }
    // slide stands first in the expression, since after a true moved it would be skipped and the
    // panel would stall during a fade.
    if (! juce::approximatelyEqual (reveal, revealTarget))
        moved = slide (ms) || moved;
    return moved;
}

void AutoMixShow::setShowingBefore (bool on)
{
    if (on == before)
        return;
    // Taken before the flag flips, because currentPicture depends on it. The earlier loop then
    // appears at once, and the way back to the result blends from this picture over 450 ms.
    comparedFrom = currentPicture();
    before = on;
    compareFade = 0.0f;
    repaint();
}

void AutoMixShow::setResult (std::shared_ptr<const automix::Result> r)
{
    if (r == runResult)
        return;
    runResult = std::move (r);
    looks = runResult != nullptr ? std::array<int, 2> { runResult->character, runResult->styleCharacter } : std::array<int, 2> { 5, 5 };
    otherChosen = false;
    // -1 means no variant has been picked since the result came, so shownChoice has nothing to
    // slide to.
    choiceTarget = -1;
    lookFade = choiceProgress = 1.0f;
    // Fixed to the run's own character for the animated stages; chosenLook follows the variant
    // instead.
    resultLook = runResult != nullptr ? characterLook (looks[0], runResult->amount) : CharacterLook {};
    repaint();
}

WavePicture AutoMixShow::resultPicture (int index) const
{
    WavePicture p;
    if (runResult == nullptr)
        return p;
    // Wave 0 is shown as the loop before the mix, waves 2 to 5 follow as the show advances.
    // Without a result the picture stays empty.
    const auto& w = runResult->waves[(size_t) index];
    p.laneCount = w.lanes;
    p.values = w.peaks;
    p.gainDb = w.pushDb;
    p.level = w.ceiling;
    return p;
}

void AutoMixShow::setVariantChosen (bool other)
{
    if (other == otherChosen)
        return;
    // This look and the marker's place are read before otherChosen flips, as both depend on it.
    // Switching back halfway then starts from the place reached, not from the end.
    lookFrom = currentPicture().look;
    const float from = shownChoice();
    choiceFrom = from >= 0.0f ? from : (float) looks[otherChosen ? 1 : 0];
    otherChosen = other;
    choiceTarget = looks[other ? 1 : 0];
    choiceProgress = lookFade = 0.0f;
    repaint();
}

float AutoMixShow::shownChoice() const
{
    // -1 tells the caller that there is no choice to show yet.
    if (! running || time < 0.3f)
        return -1.0f;
    // The value slides between character numbers: from 5 to 2, an eased progress of 0.5 gives 3.5.
    if (stage == 9 && choiceTarget >= 0)
        return choiceFrom + standardEase().apply (juce::jlimit (0.0f, 1.0f, choiceProgress)) * ((float) choiceTarget - choiceFrom);
    return (float) looks[otherChosen ? 1 : 0];
}

CharacterLook AutoMixShow::chosenLook() const
{
    if (runResult == nullptr)
        return {};
    const auto look = characterLook (looks[otherChosen ? 1 : 0], runResult->amount);
    return lookFade < 1.0f ? lerpLook (lookFrom, look, standardEase().apply (lookFade)) : look;
}

AutoMixShow::Shown AutoMixShow::resultShown() const
{
    auto last = resultPicture (5);
    // Falls back to wave 4 when the last wave is unusable.
    return { last.usable() ? last : resultPicture (4), chosenLook() };
}

juce::Rectangle<int> AutoMixShow::variantRect (int which) const
{
    // An empty rectangle means no such key: it contains no point, so variantAt misses it, and
    // paintField skips it.
    if (runResult == nullptr || looks[0] == looks[1] || which < 0 || which > 1)
        return {};
    auto width = [] (int look)
    { return fonts::textWidth (fonts::tracked (10.0f, 800), mixCharacterLabel ((MixCharacter) juce::jlimit (0, 8, look))) + 20; };
    const int w1 = width (looks[1]);
    // The keys are laid out from the right edge at 1066. With widths of 60 and 80, the other
    // variant starts at 1006 and the run's own at 1006 - 6 - 80 = 920.
    const juce::Rectangle<int> other { 1066 - w1, 70, w1, 20 };
    if (which == 1)
        return other;
    const int w0 = width (looks[0]);
    return { other.getX() - 6 - w0, 70, w0, 20 };
}

int AutoMixShow::variantAt (juce::Point<int> p) const
{
    if (stage != 9)
        return -1;
    for (int i = 0; i < 2; ++i)
        if (variantRect (i).contains (p))
            return i;
    return -1;
}

AutoMixShow::Shown AutoMixShow::currentPicture() const
{
    // The order of the tests matters: the held earlier loop wins over everything, then the live
    // picture stands in until the timeline runs with a result, then stage 9 ignores the time.
    if (before && runResult != nullptr)
        return { resultPicture (0), {} };
    if (! running || runResult == nullptr)
        return { livePicture, {} };
    const auto eased = [] (float t) { return standardEase().apply (juce::jlimit (0.0f, 1.0f, t)); };
    if (stage == 9)
    {
        auto shown = resultShown();
        if (compareFade >= 1.0f)
            return shown;
        const float c = eased (compareFade);
        return { lerpPicture (comparedFrom.picture, shown.picture, c), lerpLook (comparedFrom.look, shown.look, c) };
    }
    // The live picture gives way to wave 0 over the first 0.3 s, half and half at 0.15 s.
    if (time < 0.3f)
        return { lerpPicture (livePicture, resultPicture (0), time / 0.3f), {} };
    // The blend takes 0.8 s from 0.3 s, so wave 3 is reached at 1.1 s and held until 1.2 s.
    if (time < 1.2f)
        return { lerpPicture (resultPicture (2), resultPicture (3), eased ((time - 0.3f) / 0.8f)), resultLook };
    if (time < 2.3f)
    {
        // The lanes land one after another, each with an overshoot.
        auto from = resultPicture (3);
        const auto to = resultPicture (4);
        if (! from.usable() || ! to.usable())
            return { from.usable() ? from : to, resultLook };
        const int lanes = juce::jmin (from.laneCount, to.laneCount);
        // The values lie lane after lane, n to each: lane 2 takes 2n up to 3n - 1.
        constexpr int n = WavePicture::columns * 2;
        for (int i = 0; i < lanes; ++i)
        {
            // Each lane starts 0.06 s after the one before, so lane 5 begins at 1.5 s.
            const float m = time - 1.2f - 0.06f * (float) i;
            // A damped swing from 0 to 1 that peaks at about 1.15 some 0.28 s after the lane's
            // start, then settles.
            const float o = m <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.4f, 1.0f - std::cos (9.0f * m) * std::exp (-6.0f * m));
            // The overshoot can carry a shrinking value below zero: from 1 to 0 at 1.15 it would
            // be -0.15, which is held at 0.
            for (int k = i * n; k < (i + 1) * n; ++k)
                from.values[(size_t) k] = juce::jmax (0.0f, from.values[(size_t) k] + (to.values[(size_t) k] - from.values[(size_t) k]) * o);
        }
        return { from, resultLook };
    }
    const float c = eased ((time - 2.3f) / 0.9f);
    return { lerpPicture (resultPicture (4), resultPicture (5), c), lerpLook ({}, resultLook, c) };
}

bool AutoMixShow::slide (int ms)
{
    // A full opening takes 340 ms and a closing 300 ms; the result stops at the target, so the
    // comparison in tick comes to rest.
    const float step = (float) ms / (revealTarget > reveal ? 340.0f : 300.0f);
    reveal = revealTarget > reveal ? juce::jmin (revealTarget, reveal + step) : juce::jmax (revealTarget, reveal - step);
    repaint();
    return true;
}

void AutoMixShow::show (const AutoMixTimeline& line, bool hasResult, bool playing)
{
    // An unchanged state returns early, sparing the repaint.
    if (stage == line.stage && result == hasResult && loopPlaying == playing && heard == line.heard
        && juce::approximatelyEqual (heardFraction, line.heardFraction) && running == line.running
        && juce::approximatelyEqual (time, line.time))
        return;
    const bool moved = line.stage != stage;
    stage = line.stage;
    time = line.time;
    running = line.running;
    result = hasResult;
    loopPlaying = playing;
    heard = line.heard;
    heardFraction = line.heardFraction;
    repaint();
    // Called last, when every field holds the new state, so a callback that asks this component
    // sees the stage it was told of.
    if (moved && onStage)
        onStage (stage);
}

int AutoMixShow::stepsLit (int s) noexcept
{
    // Stages 3 to 6 light one step, 7 two, 8 three and 9 all four; any other gives none.
    if (s >= 3 && s <= 6)
        return 1;
    if (s == 7)
        return 2;
    if (s == 8)
        return 3;
    return s == 9 ? 4 : 0;
}

juce::Rectangle<int> AutoMixShow::keepRect() const
{
    // Measured for "KEEP MIX" even while the key reads SKIP, so neither key shifts when the
    // caption changes.
    const int w = showKeyWidth ("KEEP MIX");
    return { 1076 - w, 18, w, 32 };
}

juce::Rectangle<int> AutoMixShow::cancelRect() const
{
    const int w = showKeyWidth ("CANCEL");
    return { keepRect().getX() - 10 - w, 18, w, 32 };
}

int AutoMixShow::regionAt (juce::Point<int> p) const
{
    if (stage == 0)
        return 0;
    // Everything below the panel counts as the dimmed page, where a press only brings up the
    // waiting text.
    if (p.y >= panelHeight)
        return 1;
    if (cancelRect().contains (p))
        return 2;
    // Before stage 9 the key answers only once there is a result to skip to.
    if (keepRect().contains (p) && (stage == 9 || result))
        return 3;
    // Tested before the field, because these keys are drawn over it.
    if (variantAt (p) >= 0)
        return 5;
    if (stage == 9 && runResult != nullptr && fieldRect().contains (p))
        return 4;
    return 0;
}

bool AutoMixShow::hitTest (int, int)
{
    // Goes by the target, not the slide: a closing panel lets the mouse through at once, and an
    // open one takes it over the whole component, dimmed part included.
    return revealTarget > 0.5f;
}

void AutoMixShow::setHover (int region, int sub)
{
    // The sub-region is the variant's index, or -1. Moving from one variant key to the other stays
    // in region 5 but needs new text.
    if (region == hover && sub == hoverSub)
        return;
    hover = region;
    hoverSub = sub;
    setMouseCursor (region >= 2 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover (region == 1   ? juce::String ("WAIT FOR AUTO MIX")
                 : region == 2 ? juce::String ("CANCEL AUTO MIX")
                 : region == 3 ? juce::String (stage == 9 ? "KEEP THIS MIX" : "SKIP TO THE RESULT")
                 : region == 4 ? juce::String ("HOLD TO HEAR THE LOOP AS IT WAS")
                 : region == 5 ? "HEAR IT AS " + mixCharacterLabel ((MixCharacter) juce::jlimit (0, 8, looks[sub == 1 ? 1 : 0]))
                               : juce::String());
    repaint();
}

void AutoMixShow::mouseDown (const juce::MouseEvent& e)
{
    switch (regionAt (e.getPosition()))
    {
        case 1: if (onHover) onHover ("WAIT FOR AUTO MIX"); break;
        case 2: if (onCancel) onCancel(); break;
        case 3:
            if (stage == 9) { if (onKeep) onKeep(); }
            else if (onSkip) onSkip();
            break;
        case 5:
            if (onVariant) onVariant (variantAt (e.getPosition()) == 1);
            break;
        case 4:
            // Remembered so that mouseUp ends the compare wherever the pointer is by then.
            comparePressed = true;
            if (onCompare) onCompare (false);
            break;
        default: break;
    }
}

void AutoMixShow::mouseUp (const juce::MouseEvent&)
{
    // Reads and clears the flag in one step, so a release that began elsewhere reports nothing.
    if (! std::exchange (comparePressed, false))
        return;
    if (onCompare)
        onCompare (true);
}

void AutoMixShow::mouseMove (const juce::MouseEvent& e)
{
    setHover (regionAt (e.getPosition()), variantAt (e.getPosition()));
}

void AutoMixShow::mouseExit (const juce::MouseEvent&)
{
    if (hover == 0 && hoverSub == -1)
        return;
    hover = 0;
    hoverSub = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover ({});
    repaint();
}

bool AutoMixShow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (onCancel)
            onCancel();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        // Return keeps at stage 9 and asks to skip at any other stage, whether or not a result is
        // in.
        if (stage == 9) { if (onKeep) onKeep(); }
        else if (onSkip) onSkip();
        return true;
    }
    return false;
}

void AutoMixShow::paint (juce::Graphics& g)
{
    if (reveal <= 0.001f)
        return;
    g.setColour (juce::Colours::black.withAlpha (0.5f * reveal));
    // Painted before the origin moves, so the dimming stays in place while the panel slides over
    // the page.
    g.fillRect (0, panelHeight, getWidth(), juce::jmax (0, getHeight() - panelHeight));
    const int bottom = juce::roundToInt ((float) panelHeight * reveal);
    // The panel is drawn whole but shifted up: at half reveal its upper half lies above the
    // component's top edge.
    g.setOrigin (0, bottom - panelHeight);
    for (int i = 0; i < 4; ++i)
    {
        // A shadow of four rows under the panel, with alphas of 0.42, 0.315, 0.21 and 0.105 when
        // fully open.
        g.setColour (juce::Colours::black.withAlpha (0.42f * reveal * (1.0f - 0.25f * (float) i)));
        g.fillRect (0, panelHeight + i, getWidth(), 1);
    }
    g.setColour (juce::Colour (0xff15100a));
    g.fillRect (0, 0, getWidth(), panelHeight);
    for (int j = 0; j < 3; ++j)
    {
        g.setColour (juce::Colours::black.withAlpha (0.55f * std::pow (1.0f - (float) j / 3.0f, 2.0f)));
        g.fillRect (0, j, getWidth(), 1);
    }
    g.setColour (palette::paper.withAlpha (0.08f));
    g.fillRect (0, panelHeight - 1, getWidth(), 1);

    // The steps, left of the keys.
    const char* const steps[] = { "LISTENING", "SPREADING", "BALANCING", "FINISHING" };
    const int lit = stepsLit (stage);
    // The row starts at 24 and ends 16 before the CANCEL key, shared equally by the four steps.
    auto row = juce::Rectangle<int> (24, 18, cancelRect().getX() - 40, 32);
    const int each = row.getWidth() / 4;
    g.setFont (fonts::tracked (12.0f, 800));
    for (int i = 0; i < 4; ++i)
    {
        // stepsLit gives 0 at stage 2, yet the listening is over by then, so the first step is lit
        // here.
        const bool on = i < lit || (i == 0 && stage == 2);
        g.setColour (on ? palette::red : palette::paper.withAlpha (0.3f));
        g.drawText (juce::String (i + 1) + "  " + steps[i], row.removeFromLeft (each), juce::Justification::centredLeft, false);
    }
    paintField (g);

    if (stage != 0)
    {
        paintPressButton (g, cancelRect().toFloat(), 4, "CANCEL", hover == 2 ? 1.0f : 0.0f,
                          [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintCrossGlyph (gg, r, c); });
        // The caption follows what a press does. Before stage 9 the result flag goes along as the
        // last argument, the same condition regionAt uses.
        if (stage == 9)
            paintPressButton (g, keepRect().toFloat(), 2, "KEEP MIX", hover == 3 ? 1.0f : 0.0f,
                              [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintTickGlyph (gg, r, c); });
        else
            paintPressButton (g, keepRect().toFloat(), 4, result ? "SKIP" : "KEEP MIX", hover == 3 ? 1.0f : 0.0f,
                              [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintIcon (gg, 52, r, c); },
                              result);
    }
}

juce::Rectangle<float> AutoMixShow::laneLabelRect (int lane) const
{
    float x = fieldLeft;
    // A label's place depends on the widths before it, so the row is walked from the start: a 30
    // wide first label at 40 puts the second at 86.
    for (int i = 0; i < laneLabels.size(); ++i)
    {
        const auto w = (float) fonts::textWidth (labelFont(), laneLabels[i]);
        // The first label that would pass 1060 ends the row, and those after it get no place
        // either, which lets paintField stop at the first empty rectangle.
        if (x + w > fieldLeft + fieldWidth)
            return {};
        if (i == lane)
            return { x, labelTop, w, labelHeight };
        x += w + labelGap;
    }
    return {};
}

void AutoMixShow::paintField (juce::Graphics& g)
{
    const auto light = palette::paper;
    g.setColour (juce::Colour (0xff0f0b07));
    g.fillRoundedRectangle (fieldRect().toFloat(), 7.0f);
    juce::Graphics::ScopedSaveState clip (g);
    // Keeps the waves, labels and play-head inside the field; the saved state restores the clip on
    // return.
    g.reduceClipRegion (26, 64, 1048, 160);
    for (int i = 0; i < 9; ++i)
    {
        g.setColour (light.withAlpha (i % 2 == 0 ? 0.065f : 0.03f));
        g.fillRect (fieldLeft + (float) i * 127.5f, 78.0f, 1.0f, 132.0f);
    }
    g.setColour (light.withAlpha (0.12f));
    g.fillRect (fieldLeft, fieldCentre, fieldWidth, 1.0f);
    g.setFont (labelFont());
    g.setColour (light.withAlpha (0.35f));
    g.drawText ("L", juce::Rectangle<int> (26, 112, 12, 16), juce::Justification::centred, false);
    g.drawText ("R", juce::Rectangle<int> (26, 160, 12, 16), juce::Justification::centred, false);

    const auto shown = currentPicture();
    paintWavePicture (g, shown.picture, laneColours, fieldLeft, fieldLeft + fieldWidth, fieldCentre, 14.0f, 0.85f,
                      shown.look, 0.6f, 1);
    if (stage == 1 && ! loopPlaying)
    {
        g.setFont (fonts::tracked (12.0f, 800));
        g.setColour (light.withAlpha (0.7f));
        g.drawText ("WAITING FOR PLAYBACK", juce::Rectangle<int> (24, 134, 1052, 20), juce::Justification::centred, false);
    }
    // The lanes spread out from the centre as the run spreads them.
    const float spread = running && runResult != nullptr ? juce::jlimit (0.0f, 1.0f, (time - 0.3f) / 0.9f) : 0.0f;
    // The guide lines stand 56 above and below the centre at 144. They fade in from 0.3 to 1.2 s
    // and are at half strength at 0.75 s.
    if (spread > 0.01f)
    {
        g.setColour (light.withAlpha (0.12f * spread));
        g.fillRect (fieldLeft, 88.0f, fieldWidth, 1.0f);
        g.fillRect (fieldLeft, 200.0f, fieldWidth, 1.0f);
    }

    // The result's two variants, the one heard filled.
    g.setFont (labelFont());
    for (int i = 0; i < 2 && stage == 9; ++i)
    {
        const auto r = variantRect (i).toFloat();
        if (r.isEmpty())
            continue;
        const auto label = mixCharacterLabel ((MixCharacter) juce::jlimit (0, 8, looks[(size_t) i]));
        if ((i == 1) == otherChosen)
        {
            g.setColour (light.withAlpha (0.85f));
            g.fillRoundedRectangle (r, 4.0f);
            g.setColour (juce::Colour (0xff15100a));
        }
        else
        {
            g.setColour (light.withAlpha (hover == 5 && hoverSub == i ? 0.6f : 0.3f));
            g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
            g.setColour (light.withAlpha (0.6f));
        }
        g.drawText (label, r, juce::Justification::centred, false);
    }
    for (int i = 0; i < laneLabels.size(); ++i)
    {
        const auto r = laneLabelRect (i);
        if (r.isEmpty())
            break;
        // Either list may be shorter than the labels: a lane without an entry is drawn as silent,
        // or in the paper colour.
        const bool sounds = (size_t) i < laneHasSound.size() && laneHasSound[(size_t) i];
        const auto colour = (size_t) i < laneColours.size() ? juce::Colour (laneColours[(size_t) i]) : light;
        g.setColour (colour.withAlpha (sounds ? 0.9f : 0.3f));
        g.drawText (laneLabels[i], r, juce::Justification::centredLeft, false);
    }

    if (loopPlaying && stage != 0)
    {
        // A sweep of 0.25 puts the play-head at 40 + 255 = 295; values outside 0 to 1 stop at the
        // field's ends.
        const float x = fieldLeft + fieldWidth * juce::jlimit (0.0f, 1.0f, sweep);
        g.setColour (light.withAlpha (0.8f));
        g.fillRect (x - 1.0f, 74.0f, 2.0f, 140.0f);
        juce::Path head;
        head.addTriangle (x - 4.0f, 70.0f, x + 4.0f, 70.0f, x, 76.0f);
        g.fillPath (head);
    }
}
} // namespace dusker
