#include "processor/engine/Engine.h"

namespace dusker
{
Engine::Engine() = default;

void Engine::bumpAnalysisGeneration() noexcept
{
    analysisRequest.fetch_add ((std::uint64_t) 1 << 32);
}

void Engine::requestAnalysis (int laneField, int layerField) noexcept
{
    auto current = analysisRequest.load();
    for (;;)
    {
        const auto next = analysisrequest::make (laneField, layerField, analysisrequest::generation (current) + 1);
        if (analysisRequest.compare_exchange_weak (current, next))
            return;
    }
}

void Engine::prepare (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    bumpAnalysisGeneration();
    analysisFill = 0;
    analysisLastRequest = 0;
    blockSize = juce::jmax (1, maxBlockSize);
    seamWasPlaying = false;
}

void Engine::reset() noexcept
{
    bumpAnalysisGeneration();
    analysisFill = 0;
    analysisLastRequest = 0;
}

void Engine::render (juce::AudioBuffer<float>& output, const RenderInputs&) noexcept
{
    const int n = output.getNumSamples();
    if (n < 1 || n > blockSize)
        return;
}

void Engine::setPadReverb (const PadReverbSettings& settings) noexcept
{
    padReverbSize = juce::jlimit (0.0f, 1.0f, settings.size);
    padReverbDamping = juce::jlimit (0.0f, 1.0f, settings.damp);
    padReverbWidth = juce::jlimit (0.0f, 1.0f, settings.width);
    padReverbPreDelayMs = juce::jlimit (0.0f, reverblimit::maxPreDelayMs, settings.preDelay);
    padReverbDivision = settings.sync ? juce::jlimit (0, reverblimit::maxDivision, settings.division) : -1;
}
} // namespace dusker
