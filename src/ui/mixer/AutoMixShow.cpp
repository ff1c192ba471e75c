#include "ui/mixer/AutoMixShow.h"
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
int keyWidth (const char* text)
{
    return (int) std::ceil (fonts::textWidth (fonts::bold (12.0f), text) + 43);
}
} // namespace

AutoMixShow::AutoMixShow()
{
    setWantsKeyboardFocus (true);
}

void AutoMixShow::open (bool on)
{
    revealTarget = on ? 1.0f : 0.0f;
    if (! on && onHover)
        onHover ({});
    if (! on)
    {
        stage = 0;
        setResult (nullptr);
    }
    repaint();
}

void AutoMixShow::setResult (std::shared_ptr<const automix::Result> r)
{
    if (r == runResult)
        return;
    runResult = std::move (r);
    resultLook = runResult != nullptr ? characterLook (runResult->character, runResult->amount) : CharacterLook {};
    repaint();
}

WavePicture AutoMixShow::resultPicture (int index) const
{
    WavePicture p;
    if (runResult == nullptr)
        return p;
    const auto& w = runResult->waves[(size_t) index];
    p.laneCount = w.lanes;
    p.values = w.peaks;
    p.gainDb = w.pushDb;
    p.level = w.ceiling;
    return p;
}

AutoMixShow::Shown AutoMixShow::currentPicture() const
{
    if (! running || runResult == nullptr)
        return { livePicture, {} };
    const auto eased = [] (float t) { return standardEase().apply (juce::jlimit (0.0f, 1.0f, t)); };
    if (stage == 9)
    {
        auto last = resultPicture (5);
        return { last.usable() ? last : resultPicture (4), resultLook };
    }
    if (time < 0.3f)
        return { lerpPicture (livePicture, resultPicture (0), time / 0.3f), {} };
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
        constexpr int n = WavePicture::columns * 2;
        for (int i = 0; i < lanes; ++i)
        {
            const float m = time - 1.2f - 0.06f * (float) i;
            const float o = m <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.4f, 1.0f - std::cos (9.0f * m) * std::exp (-6.0f * m));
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
    const float step = (float) ms / (revealTarget > reveal ? 340.0f : 300.0f);
    reveal = revealTarget > reveal ? juce::jmin (revealTarget, reveal + step) : juce::jmax (revealTarget, reveal - step);
    repaint();
    return true;
}

void AutoMixShow::show (const AutoMixTimeline& line, bool hasResult, bool playing)
{
    if (stage == line.stage && result == hasResult && loopPlaying == playing && heard == line.heard
        && juce::approximatelyEqual (heardFraction, line.heardFraction) && running == line.running
        && juce::approximatelyEqual (time, line.time))
        return;
    stage = line.stage;
    time = line.time;
    running = line.running;
    result = hasResult;
    loopPlaying = playing;
    heard = line.heard;
    heardFraction = line.heardFraction;
    repaint();
}

int AutoMixShow::stepsLit (int s) noexcept
{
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
    const int w = keyWidth ("KEEP MIX");
    return { 1076 - w, 18, w, 32 };
}

juce::Rectangle<int> AutoMixShow::cancelRect() const
{
    const int w = keyWidth ("CANCEL");
    return { keepRect().getX() - 10 - w, 18, w, 32 };
}

int AutoMixShow::regionAt (juce::Point<int> p) const
{
    if (stage == 0)
        return 0;
    if (p.y >= panelHeight)
        return 1;
    if (cancelRect().contains (p))
        return 2;
    if (keepRect().contains (p) && (stage == 9 || result))
        return 3;
    return 0;
}

bool AutoMixShow::hitTest (int, int)
{
    return revealTarget > 0.5f;
}

void AutoMixShow::setHover (int region)
{
    if (region == hover)
        return;
    hover = region;
    setMouseCursor (region >= 2 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover (region == 1   ? juce::String ("WAIT FOR AUTO MIX")
                 : region == 2 ? juce::String ("CANCEL AUTO MIX")
                 : region == 3 ? juce::String (stage == 9 ? "KEEP THIS MIX" : "SKIP TO THE RESULT")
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
        default: break;
    }
}

void AutoMixShow::mouseMove (const juce::MouseEvent& e)
{
    setHover (regionAt (e.getPosition()));
}

void AutoMixShow::mouseExit (const juce::MouseEvent&)
{
    if (hover == 0)
        return;
    hover = 0;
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
    g.fillRect (0, panelHeight, getWidth(), juce::jmax (0, getHeight() - panelHeight));
    const int bottom = juce::roundToInt ((float) panelHeight * reveal);
    g.setOrigin (0, bottom - panelHeight);
    for (int i = 0; i < 4; ++i)
    {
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
    auto row = juce::Rectangle<int> (24, 18, cancelRect().getX() - 40, 32);
    const int each = row.getWidth() / 4;
    g.setFont (fonts::tracked (12.0f, 800));
    for (int i = 0; i < 4; ++i)
    {
        const bool on = i < lit || (i == 0 && stage == 2);
        g.setColour (on ? palette::red : palette::paper.withAlpha (0.3f));
        g.drawText (juce::String (i + 1) + "  " + steps[i], row.removeFromLeft (each), juce::Justification::centredLeft, false);
    }
    if (stage == 1 && ! heard)
    {
        g.setColour (palette::paper.withAlpha (0.7f));
        g.setFont (fonts::display (34.0f));
        g.drawText (loopPlaying ? juce::String ("LISTENING") : juce::String ("WAITING FOR PLAYBACK"),
                    juce::Rectangle<int> (24, 60, getWidth() - 48, 40), juce::Justification::centred, false);
    }
    const auto shown = currentPicture();
    paintWavePicture (g, shown.picture, laneColours, 60.0f, (float) getWidth() - 60.0f, 160.0f, 8.0f, 0.85f, shown.look);

    if (stage != 0)
    {
        paintPressButton (g, cancelRect().toFloat(), 4, "CANCEL", hover == 2 ? 1.0f : 0.0f,
                          [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintCrossGlyph (gg, r, c); });
        if (stage == 9)
            paintPressButton (g, keepRect().toFloat(), 2, "KEEP MIX", hover == 3 ? 1.0f : 0.0f,
                              [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintTickGlyph (gg, r, c); });
        else
            paintPressButton (g, keepRect().toFloat(), 4, result ? "SKIP" : "KEEP MIX", hover == 3 ? 1.0f : 0.0f,
                              [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintIcon (gg, 52, r, c); },
                              result);
    }
}
} // namespace dusker
