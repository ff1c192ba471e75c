// The chop panel's EFFECTS tab well: the sound as it came in drawn over the sound its look and
// effects make (the chop panel's after sound), both on one time span so the tails line up, with
// the look's name and amount under them. Held, the well plays the sound as it came in.
#include "mix/MixCharacters.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour light { 0xffefe6cf };
const juce::Rectangle<float> beforeAfterWell { 464.0f, 501.0f, 288.0f, 96.0f };

// The rate is floored at 1, so a sound with a rate of 0 can't cause a division by zero; 24000
// samples at 48000 give 0.5 seconds.
double secondsOf (const SampleData& s)
{
    return s.buffer.getNumSamples() / std::max (s.sampleRate, 1.0);
}
} // namespace

// The single sample wins, then the first layer that is set, in slot order; null when there is
// neither, which callers must check.
std::shared_ptr<const SampleData> SoundBand::beforeSound() const
{
    if (sample != nullptr)
        return sample;
    for (const auto& layer : layerSamples)
        if (layer != nullptr)
            return layer;
    return nullptr;
}

std::shared_ptr<const SampleData> SoundBand::afterSound() const
{
    // The cast gives null for a null panel as well as for a panel of another type, so both cases
    // end in no after sound.
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    return chops != nullptr ? chops->state().afterSound : nullptr;
}

bool SoundBand::hasLookOrEffects() const noexcept
{
    // A look index of 0 is a real look and a negative one means none. The title, the amount and
    // the drawing all ask this method, so they switch together.
    return showsEffects() && laneShown && (lookIndex >= 0 || shown.effectCount > 0);
}

juce::String SoundBand::beforeAfterTitle() const
{
    if (! hasLookOrEffects())
        return "AS IT CAME IN";
    // The index is cast to the enum only once it is known to be 0 or more.
    return "BEFORE" + fonts::captionSeparator() + "AFTER " + (lookIndex >= 0 ? mixCharacterLabel ((MixCharacter) lookIndex) : juce::String());
}

juce::String SoundBand::beforeAfterAmount() const
{
    return hasLookOrEffects() ? juce::String (juce::roundToInt (lookAmount * 100.0f)) + "%" : juce::String();
}

// Gives one height per column, each column covering spanSeconds / columns of time. With 100
// columns over 2 seconds at 48000, a column takes 960 samples, and a sound of 1 second fills
// columns 0 to 49 and leaves the rest at 0.
std::vector<float> SoundBand::columnPeaks (const SampleData* sound, int columns, double spanSeconds, float scale)
{
    std::vector<float> out ((size_t) std::max (columns, 0), 0.0f);
    if (sound == nullptr || columns <= 0)
        return out;
    const auto& b = sound->buffer;
    const int n = b.getNumSamples();
    const double rate = std::max (sound->sampleRate, 1.0);
    // A column ends where the next one starts because both edges come from this one function, so
    // rounding leaves no gap or overlap.
    const auto startOf = [&] (int column) { return (long long) std::floor ((double) column / columns * spanSeconds * rate); };
    // Heights are relative to the sound's own peak over all channels, so the loudest column
    // reaches scale. The floor keeps a silent sound from dividing by zero.
    const float peak = std::max (b.getMagnitude (0, n), 1.0e-6f);
    for (int i = 0; i < columns; ++i)
    {
        const auto from = startOf (i);
        const auto to = std::min (startOf (i + 1), (long long) n);
        // True past the end of the shorter sound, or when a column spans less than one sample; the
        // height stays 0.
        if (from >= to)
            continue;
        float loudest = 0.0f;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            loudest = std::max (loudest, b.getMagnitude (ch, (int) from, (int) (to - from)));
        out[(size_t) i] = loudest * scale / peak;
    }
    return out;
}

// Runs along the top edge from left to right and back along the bottom, making one closed shape
// mirrored about the middle. Columns are one unit wide, so their count has to match the width of
// the wave rectangle.
juce::Path SoundBand::columnWavePath (const std::vector<float>& columns) const
{
    const auto r = waveRect();
    const float left = r.getX(), middle = r.getCentreY(), half = r.getHeight() * 0.5f;
    juce::Path p;
    p.startNewSubPath (left, middle);
    for (size_t i = 0; i < columns.size(); ++i)
        p.lineTo (left + (float) i + 0.5f, middle - columns[i] * half);
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
    // empty list is skipped.
    for (size_t i = columns.size(); i-- > 0;)
        p.lineTo (left + (float) i + 0.5f, middle + columns[i] * half);
    p.closeSubPath();
    return p;
}

void SoundBand::paintWellCaption (juce::Graphics& g, const juce::String& title, juce::Colour titleColour, const juce::String& right,
                                  juce::Colour rightColour, float indent) const
{
    paintInsetPanel (g, beforeAfterWell, 7.0f, { 474.0f, 575.0f, beforeAfterWell.getWidth() - 20.0f, 22.0f }, title, titleColour, right,
                     rightColour, indent);
}

void SoundBand::paintBeforeAfter (juce::Graphics& g) const
{
    const auto r = waveRect();
    {
        // The clip to the well lasts until this block ends, so the caption below is painted
        // without it.
        juce::Graphics::ScopedSaveState keep (g);
        juce::Path inside;
        inside.addRoundedRectangle (beforeAfterWell.reduced (1.0f), 6.0f);
        g.reduceClipRegion (inside);
        g.setColour (light.withAlpha (0.07f));
        g.fillRect (r.getX(), r.getCentreY() - 0.5f, r.getWidth(), 1.0f);

        const auto before = beforeSound();
        if (before == nullptr || before->buffer.getNumSamples() < 2 || r.getWidth() < 2.0f)
            return;
        const auto after = afterSound();
        const int columns = juce::roundToInt (r.getWidth());
        // Both shapes share the longer length. With 1 second before and 1.5 after, the before
        // shape ends two thirds of the way across.
        const double span = std::max (secondsOf (*before), after != nullptr ? secondsOf (*after) : 0.0);
        const auto beforeShape = columnWavePath (columnPeaks (before.get(), columns, span, 0.6f));
        // The after shape goes down first because it is scaled taller, 0.85 against 0.6; the
        // darkened, outlined before shape then stays readable on top.
        if (hasLookOrEffects() && after != nullptr)
        {
            g.setColour (accent().withAlpha (0.9f));
            g.fillPath (columnWavePath (columnPeaks (after.get(), columns, span, 0.85f)));
            g.setColour (juce::Colour (0xff100c07).withAlpha (0.35f));
            g.fillPath (beforeShape);
            g.setColour (light.withAlpha (0.85f));
            g.strokePath (beforeShape, juce::PathStrokeType (1.1f));
        }
        else
        {
            g.setColour (accent());
            g.fillPath (beforeShape);
        }
    }
    paintWellCaption (g, beforeAfterTitle(), light.withAlpha (0.65f), beforeAfterAmount(), light.withAlpha (0.42f), 0.0f);
}
} // namespace dusker
