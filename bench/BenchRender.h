#pragma once
// One second of engine blocks on a running clock that wraps at the loop's end, as the benchmarks
// render it.
#include "processor/engine/Engine.h"

namespace dusker::bench
{
inline void renderBlocks (Engine& engine, RenderInputs& in, juce::AudioBuffer<float>& out, int blocks, double loopSteps,
                          double& steps)
{
    for (int b = 0; b < blocks; ++b)
    {
        in.clock.pass = (std::int64_t) (steps / loopSteps);
        in.clock.position = steps - (double) in.clock.pass * loopSteps;
        out.clear();
        engine.render (out, in);
        steps += in.clock.stepsThisBlock;
    }
}
} // namespace dusker::bench
