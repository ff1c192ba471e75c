#pragma once
// Short-term loudness (K-weighted, ungated, the last 3 s in 100 ms blocks) and sample peak
// of a stereo signal, pushed in runs of samples on the audio thread.
namespace dusker
{
class LoudnessMeter
{
public:
    void prepare (double sampleRate);
    void reset();
    // Measures n samples (right null: mono), the filter states kept in registers across the run.
    void pushRun (const float* left, const float* right, int n) noexcept;
    // Two meters over runs of the same length in one pass, so that their filter chains overlap:
    // each reads what its own pushRun would.
    static void pushRuns (LoudnessMeter& a, const float* aLeft, const float* aRight, LoudnessMeter& b,
                          const float* bLeft, const float* bRight, int n) noexcept;

    float loudness() const noexcept { return lufs; }
    float peak() const noexcept { return peakDb; }

private:
    struct Stage
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double s1[2] {}, s2[2] {};
        double process (int ch, double x) noexcept
        {
            const double y = b0 * x + s1[ch];
            s1[ch] = b1 * x - a1 * y + s2[ch];
            s2[ch] = b2 * x - a2 * y;
            return y;
        }
        void clear() noexcept { s1[0] = s1[1] = s2[0] = s2[1] = 0.0; }
    };

    // Measures up to n samples of each meter's run, stopping where a meter completes a 100 ms
    // block (closed there); returns how many it took.
    template <int Count>
    static int measureStretch (LoudnessMeter* const* meters, const float* const* left, const float* const* right,
                               int n) noexcept;
    void closeBlock() noexcept;

    static constexpr int ringSize = 30;
    Stage shelf, highPass;
    int blockLength = 4800;
    int count = 0;
    double total = 0.0;
    float blockPeak = 0.0f;
    double powers[ringSize] {};
    float peaks[ringSize] {};
    int writeIndex = 0, filled = 0;
    float lufs = -100.0f, peakDb = -100.0f;
};
} // namespace dusker
