#pragma once
// The live spectrum behind the EQ and effect views: 96 bands from 30 Hz to 16 kHz analysed
// from the processor's snapshots, and the drawn bands eased toward them, rising fast, falling
// slowly and sinking to nothing when no snapshot comes.
#include "processor/engine/EngineOutputs.h"
#include "ui/shared/CurveDrawing.h"
#include <array>

namespace dusker
{
class Spectrum
{
public:
    static constexpr int bandCount = 96;
    using Bands = std::array<float, bandCount>;

    static float bandHz (int band) noexcept; // 30 x 533.333^(band / 95)

    // Analyses a snapshot into the target bands; a snapshot without a usable rate gives none.
    void take (const AnalysisBlock& block);
    // Eases the drawn bands toward the targets; true when any moved.
    bool advance (int elapsedMs);
    void clear() noexcept;

    const Bands& shown() const noexcept { return shownBands; }
    const Bands& target() const noexcept { return targetBands; }

private:
    curves::Spectrum core { true };
    std::array<float, 2 * curves::Spectrum::size> work[2] {};
    Bands targetBands {}, shownBands {};
    int msSinceAnalysis = 1000;
};
} // namespace dusker
