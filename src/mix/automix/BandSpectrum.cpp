/*
 * Measures how a sound's power spreads over 26 bands. bandEdges fixes the band limits, bandCentres
 * derives the middles from them, and bandPowers sorts the bins of one windowed FFT per channel
 * into the same bands.
 */
#include "mix/automix/BandSpectrum.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <cmath>

namespace dusker::automix
{
const std::vector<double>& bandEdges()
{
    static const std::vector<double> edges = [] {
        std::vector<double> e { 20.0, 50.0 };
        // 25 edges a third of an octave apart, from about 71.3 Hz to 18.2 kHz, so the first of
        // these bands is centred on 80 Hz. With 20 and 50 in front that makes 27 edges.
        for (int i = 0; i <= 24; ++i)
            e.push_back (80.0 * std::pow (2.0, -1.0 / 6.0) * std::pow (2.0, i / 3.0));
        return e;
    }();
    return edges;
}

const std::vector<double>& bandCentres()
{
    static const std::vector<double> centres = [] {
        const auto& e = bandEdges();
        std::vector<double> c;
        for (size_t b = 0; b + 1 < e.size(); ++b)
            c.push_back (std::sqrt (e[b] * e[b + 1]));
        // The geometric mean, the middle on a logarithmic scale: 20 to 50 Hz gives about 31.6 Hz.
        return c;
    }();
    return centres;
}

std::vector<double> bandPowers (const juce::AudioBuffer<float>& buffer, double sampleRate, int start, int count)
{
    std::vector<double> powers (bandCount, 0.0);
    const int length = buffer.getNumSamples();
    if (length <= 0 || count <= 0 || buffer.getNumChannels() <= 0)
        return powers;

    const int n = std::min (count, 65536);
    // The smallest power of two that holds n, but at least 1024: 3000 samples use 4096 points, the
    // rest staying zero.
    int order = 10;
    while ((1 << order) < n)
        ++order;
    const int size = 1 << order;

    std::vector<float> window ((size_t) n);
    double energy = 0.0;
    for (int j = 0; j < n; ++j)
    {
        window[(size_t) j] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (j + 0.5) / n));
        energy += (double) window[(size_t) j] * window[(size_t) j];
    }

    juce::dsp::FFT fft (order);
    std::vector<float> frame ((size_t) size * 2);
    std::vector<double> binPower ((size_t) size / 2 + 1, 0.0);
    for (int ch = 0; ch < std::min (buffer.getNumChannels(), 2); ++ch)
    {
        // Cleared for each channel because the transform overwrites the frame, zero padding
        // included.
        std::fill (frame.begin(), frame.end(), 0.0f);
        const float* x = buffer.getReadPointer (ch);
        for (int j = 0; j < n; ++j)
            frame[(size_t) j] = window[(size_t) j] * x[((start + j) % length + length) % length];
        fft.performFrequencyOnlyForwardTransform (frame.data(), true);
        for (int k = 0; k <= size / 2; ++k)
            binPower[(size_t) k] += (double) frame[(size_t) k] * frame[(size_t) k];
    }

    const auto& edges = bandEdges();
    // Dividing by the window's energy and the FFT size makes the level independent of both; the 2
    // stands for the mirrored negative frequencies. A full-scale sine sums to about 0.5 per
    // channel.
    const double scale = 2.0 / (std::max (energy, 1e-12) * size);
    for (int k = 1; k <= size / 2; ++k)
    {
        const double f = sampleRate * k / size;
        if (f < edges.front() || f >= edges.back())
            continue;
        // A bin exactly on an edge belongs to the band above it: 50 Hz falls into band 1. The
        // range test before keeps the index valid.
        const auto band = (int) (std::upper_bound (edges.begin(), edges.end(), f) - edges.begin()) - 1;
        powers[(size_t) band] += binPower[(size_t) k] * scale;
    }
    return powers;
}
} // namespace dusker::automix
