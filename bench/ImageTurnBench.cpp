// The record's turn alone, as the band's vinyl does it every 60 Hz frame: a picture of the side
// the window shows (150, 225 and 300 device pixels: interface scales 1, 1.5 and 2) turned over
// its ground with the label's middle left out, eight pixels at a time and two at a time; and
// eight at a time with the caches cold, as the window's thread finds them each frame.
#include "ui/toolkit/ImageTurn.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace dusker;

namespace
{
// Rings of translucent colour out to the edge, as the record's picture has them.
juce::Image recordPicture (int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    const float c = (float) side / 2.0f;
    for (int ring = 12; ring > 0; --ring)
    {
        const float r = c * (0.26f + 0.74f * (float) ring / 12.0f);
        g.setColour (juce::Colour::fromHSV ((float) ring / 12.0f, 0.6f, 0.7f, ring % 3 == 0 ? 0.6f : 1.0f));
        g.fillEllipse (c - r, c - r, 2.0f * r, 2.0f * r);
    }
    return image;
}

// The picture, the record's ground, the frame each turn fills, and the turn's circle.
struct Record
{
    explicit Record (int sideIn) : side (sideIn), picture (recordPicture (side)), ground (juce::Image::ARGB, side, side, true)
    {
        juce::Graphics (ground).fillAll (juce::Colour (0xff15100a));
        frame = ground.createCopy();
    }
    void turn (float angle, TurnInstructions instructions)
    {
        rotateImageBilinear (frame, picture, juce::AffineTransform::rotation (angle, c, c), { c, c }, c + 1.5f, &ground, hole,
                             instructions);
        benchmark::DoNotOptimize (frame.getPixelAt (side / 2, 1));
    }
    int side;
    juce::Image picture, ground, frame;
    float c = (float) side / 2.0f, hole = 26.0f * (float) side / 200.0f - 1.0f;
};

void turn (benchmark::State& state, TurnInstructions instructions)
{
    if (instructions == TurnInstructions::widest && ! turnsEightWide())
    {
        state.SkipWithError ("this processor has no AVX2");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    Record record ((int) state.range (0));
    float angle = 0.0f;
    for (auto _ : state)
    {
        angle += 0.0105f; // 92 BPM at 60 Hz
        record.turn (angle, instructions);
    }
    state.SetLabel ("one frame of the record's turn");
}

// Each frame after 40 MB of other data, more than the last cache level holds: the window's
// thread sleeps between frames, and what it wakes to has left the caches.
void turnEightWideCold (benchmark::State& state)
{
    if (! turnsEightWide())
    {
        state.SkipWithError ("this processor has no AVX2");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    Record record ((int) state.range (0));
    std::vector<std::uint8_t> other (40u << 20);
    std::uint8_t sum = 0;
    float angle = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t i = 0; i < other.size(); i += 64)
            sum = (std::uint8_t) (sum + ++other[i]);
        state.ResumeTiming();
        angle += 0.0105f;
        record.turn (angle, TurnInstructions::widest);
    }
    benchmark::DoNotOptimize (sum);
    state.SetLabel ("one frame of the record's turn, caches cold");
}

void turnEightWide (benchmark::State& state) { turn (state, TurnInstructions::widest); }
void turnTwoWide (benchmark::State& state) { turn (state, TurnInstructions::twoWide); }
BENCHMARK (turnEightWide)->Arg (150)->Arg (225)->Arg (300)->Unit (benchmark::kMicrosecond);
BENCHMARK (turnEightWideCold)->Arg (192)->Arg (225)->Unit (benchmark::kMicrosecond);
BENCHMARK (turnTwoWide)->Arg (150)->Arg (225)->Arg (300)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
