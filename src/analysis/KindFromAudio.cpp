/*
 * Measures a sound and reads a kind from the measures. measureSound brings the buffer to mono at
 * 44.1 kHz, scales and pads it, runs the hit detector, thins out the hits and fills a
 * SoundMeasures. kindFromMeasures first asks soundShape, and goes on to the band and pitch
 * thresholds only when the shape does not already name a kind. kindFamily sorts kinds into the
 * same drum families, so that a kind from another source can be compared with what was heard.
 * Nothing is kept between calls.
 */
#include "analysis/KindFromAudio.h"

#include "analysis/HitDetector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dusker::analysis
{
namespace
{
constexpr double rate = 44100.0;
// 50 ms of silence before the sound and 100 ms after it at 44.1 kHz. The 0.05 s taken off the hit
// times in measureSound is the front pad, so the two must change together.
constexpr int frontPad = 2205, backPad = 4410;

float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

// At most 12 s, mixed to mono by the channel mean and brought to 44.1 kHz.
std::vector<float> monoAt44k (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const int channels = buffer.getNumChannels();
    const int n = (int) std::min<double> (buffer.getNumSamples(), std::floor (12.0 * sampleRate));
    std::vector<float> mono ((size_t) n, 0.0f);
    for (int c = 0; c < channels; ++c)
    {
        const float* in = buffer.getReadPointer (c);
        for (int i = 0; i < n; ++i)
            mono[(size_t) i] += in[i];
    }
    for (auto& v : mono)
        v /= (float) channels;

    // Rates within 1 Hz of the target are used as they are.
    if (std::abs (sampleRate - rate) < 1.0)
        return mono;
    // Input samples per output sample: 48 kHz gives about 1.088, so 48000 samples become 44100.
    // Passing n tells the interpolator where the input ends.
    const double ratio = sampleRate / rate;
    const int outCount = std::max (1, (int) std::floor (n / ratio));
    std::vector<float> out ((size_t) outCount, 0.0f);
    juce::LagrangeInterpolator interpolator;
    interpolator.process (ratio, mono.data(), out.data(), outCount, n, 0);
    return out;
}

// RMS of each run of `run` samples from `from`, `count` runs (a run past the end reads zeros).
std::vector<float> levelEnvelope (const std::vector<float>& x, size_t from, int run, int count)
{
    std::vector<float> env ((size_t) count, 0.0f);
    for (int j = 0; j < count; ++j)
    {
        double sum = 0.0;
        for (int i = 0; i < run; ++i)
        {
            const size_t at = from + (size_t) j * (size_t) run + (size_t) i;
            if (at < x.size())
                sum += (double) x[at] * x[at];
        }
        env[(size_t) j] = (float) std::sqrt (sum / run);
    }
    return env;
}

// Finds the pitch by normalised autocorrelation. Lags of 17 to 1260 samples cover about 2594 down
// to 35 Hz. Each early return leaves the pitch and its confidence as they were, which is 0 for
// fresh measures.
void estimatePitch (const std::vector<float>& x, int a, SoundMeasures& m)
{
    constexpr int window = 2048, minLag = 17, maxLag = 1260;
    // The last sample read is w[2047 + 1260], which is x[a + 3308], so that index must exist.
    if (a < 0 || (size_t) a + 3308 >= x.size())
        return;
    const float* w = x.data() + a + 1;
    double energy = 0.0;
    for (int i = 0; i < window; ++i)
        energy += (double) w[i] * w[i];
    if (energy < 1e-9)
        return;

    std::vector<double> corr ((size_t) maxLag + 2, 0.0);
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        double cross = 0.0, shifted = 0.0;
        for (int i = 0; i < window; ++i)
        {
            cross += (double) w[i] * w[i + lag];
            shifted += (double) w[i + lag] * w[i + lag];
        }
        // Dividing by the energy of both windows keeps a decaying sound from scoring lower at long
        // lags merely because it has grown quieter.
        corr[(size_t) lag] = shifted > 1e-12 ? cross / std::sqrt (energy * shifted) : 0.0;
    }

    // At short lags a sound always resembles itself. Skipping to the first lag without positive
    // correlation keeps that from being taken for a very high pitch.
    int c = minLag;
    while (c <= maxLag && corr[(size_t) c] > 0.0)
        ++c;
    if (c > maxLag)
        return;
    const double f = *std::max_element (corr.begin() + c, corr.begin() + maxLag + 1);
    if (! (f > 0.0))
        return;
    for (int lag = c + 1; lag < maxLag; ++lag)
    {
        const double r = corr[(size_t) lag];
        // Takes the first local peak within 90 % of the best, not the best itself, because
        // multiples of the period match almost as well. With 0.95 at lag 200 and 0.98 at lag 400
        // the answer is 220.5 Hz, not an octave lower.
        if (r >= 0.9 * f && r >= corr[(size_t) lag - 1] && r >= corr[(size_t) lag + 1])
        {
            m.pitchHz = (float) (rate / lag);
            m.pitchConf = clamp01 ((float) r);
            return;
        }
    }
}

// One stroke after merging. The time and peakFrame stay those of its first detection, while
// strength and features may come from a stronger one close behind. peakFrame counts envelope
// frames of 220 samples.
struct KeptHit
{
    double time;
    float strength;
    int peakFrame;
    DetectedHit features;
};
} // namespace

// An empty buffer or a rate that is not positive gives the default measures; a silent one gives
// the duration alone.
SoundMeasures measureSound (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    SoundMeasures m;
    if (buffer.getNumSamples() < 1 || buffer.getNumChannels() < 1 || ! (sampleRate > 0.0))
        return m;
    m.duration = buffer.getNumSamples() / sampleRate;

    const auto mono = monoAt44k (buffer, sampleRate);
    float peak = 0.0f;
    for (auto v : mono)
        peak = std::max (peak, std::abs (v));
    if (! (peak >= 0.000001f)) // also refuses samples that are not numbers
        return m;

    // The lead gives a sound that starts at its very first sample some quiet to rise from. Scaling
    // to a peak of 1 makes the levels independent of how loud the recording is.
    std::vector<float> x ((size_t) frontPad + mono.size() + backPad, 0.0f);
    for (size_t i = 0; i < mono.size(); ++i)
        x[(size_t) frontPad + i] = mono[i] / peak;

    const auto detected = detectHits (x.data(), (int) x.size());
    const int frames = (int) (x.size() + 219) / 220;
    const auto env = levelEnvelope (x, 0, 220, frames);
    const float loudest = std::max (1e-9f, *std::max_element (env.begin(), env.end()));

    std::vector<KeptHit> kept;
    for (const auto& hit : detected.all)
    {
        // The loudest frame is sought from the hit to five frames on, about 25 ms, since the level
        // peaks after the onset.
        const int i = juce::jlimit (0, frames - 1, (int) (hit.time * rate) / 220);
        const int last = std::min (i + 5, frames - 1);
        int peakFrame = i;
        for (int f = i; f <= last; ++f)
            if (env[(size_t) f] >= env[(size_t) peakFrame])
                peakFrame = f;
        const float o = env[(size_t) peakFrame];
        // Hits below a fifth of the loudest frame are not counted as strokes.
        if (o < 0.2f * loudest)
            continue;
        if (! kept.empty())
        {
            auto& previous = kept.back();
            // Detections less than 25 ms apart are one stroke. The stronger one supplies the
            // features, but the start time does not move.
            if (hit.time - previous.time < 0.025)
            {
                if (hit.riseEnergy > previous.strength)
                {
                    previous.strength = hit.riseEnergy;
                    previous.features = hit;
                }
                continue;
            }
            // A further stroke counts only if the level fell to half its peak or less in between.
            // With a peak of 0.6 and a lowest level of 0.4 it is taken as part of the ringing. The
            // start uses the smaller frame because the previous peak may lie after this hit's
            // frame.
            float dip = o;
            for (int f = std::min (previous.peakFrame, i); f <= i; ++f)
                dip = std::min (dip, env[(size_t) f]);
            if (dip > 0.5f * o)
                continue;
        }
        kept.push_back ({ hit.time, hit.riseEnergy, peakFrame, hit });
    }

    m.hits = (int) kept.size();
    if (! kept.empty())
        m.firstHitSec = std::max (0.0, kept[0].time - 0.05);
    if (kept.size() > 1)
        m.secondHitSec = std::max (0.0, kept[1].time - 0.05);

    if (kept.size() >= 2)
    {
        std::vector<double> gaps;
        for (size_t k = 1; k < kept.size(); ++k)
            gaps.push_back ((kept[k].time - kept[k - 1].time) * 1000.0);
        // Has to be read before the gaps are sorted for the median.
        m.firstGapMs = gaps[0];
        double mean = 0.0;
        for (auto g : gaps)
            mean += g;
        mean /= (double) gaps.size();
        double variance = 0.0;
        for (auto g : gaps)
            variance += (g - mean) * (g - mean);
        const double sigma = std::sqrt (variance / (double) gaps.size());
        // One minus the spread relative to the mean: gaps of 400, 500 and 600 ms give about 0.84.
        // A single gap gives 1, so the number of hits must be looked at as well.
        m.regularity = mean > 0.0 ? clamp01 ((float) (1.0 - sigma / mean)) : 0.0f;
        std::sort (gaps.begin(), gaps.end());
        m.medianGapMs = gaps[gaps.size() / 2];
        if (m.medianGapMs > 0.0)
        {
            m.tempo = 60000.0 / m.medianGapMs;
            // Halves or doubles the tempo into the range from 70 to just under 140: a median gap
            // of 250 ms gives 240, then 120.
            while (m.tempo >= 140.0)
                m.tempo *= 0.5;
            while (m.tempo < 70.0)
                m.tempo *= 2.0;
        }
    }

    if (! kept.empty())
    {
        // The tone measures describe the first stroke alone; later ones are not blended in.
        const auto& first = kept[0].features;
        m.band0 = first.bandShare[0];
        m.band1 = first.bandShare[1];
        m.band2 = first.bandShare[2];
        m.band3 = first.bandShare[3];
        m.band4 = first.bandShare[4];
        m.centroidHz = first.centroidHz;
        m.flatness = first.flatness;
        m.hitAttackMs = first.attackMs;
        m.hitDecayMs = first.decayMs;
        m.peaks = first.bursts;
    }
    // Starts 529 samples, about 12 ms, after the onset to leave the attack out. Without a hit the
    // start of the sound takes the onset's place.
    estimatePitch (x, kept.empty() ? frontPad + 529 : (int) (kept[0].time * rate) + 529, m);

    // Runs of 10 ms over the sound without its padding; a last piece shorter than that is left
    // out, unless it is the whole sound.
    const int runs = std::max (1, (int) mono.size() / 441);
    const auto level = levelEnvelope (x, (size_t) frontPad, 441, runs);
    const int p = (int) (std::max_element (level.begin(), level.end()) - level.begin());
    const float top = std::max (1e-9f, level[(size_t) p]);
    m.peakPos = runs < 2 ? 0.0f : (float) p / (float) (runs - 1);
    m.sustain = level[(size_t) runs / 2] / top;
    // If the level never falls to a hundredth of its peak, the decay is counted to the last run
    // and is only a lower bound.
    int k = runs - 1;
    for (int j = p; j < runs; ++j)
        if (level[(size_t) j] <= 0.01f * top)
        {
            k = j;
            break;
        }
    m.decayMs = 10.0f * (float) (k - p);
    return m;
}

// The order of the tests decides. Eight even hits 100 ms apart within 0.9 s, loudest near the
// start, are a roll although they are also regular enough for a loop. Three or more hits that
// match nothing in their branch go on to the last two lines.
std::uint8_t soundShape (const SoundMeasures& m)
{
    if (! (m.duration > 0.0))
        return soundshape::none;
    if (m.duration >= 0.6 && m.peakPos > 0.6f)
        return soundshape::reverse;
    if (m.hits >= 3)
    {
        if (m.medianGapMs < 130.0 && m.duration < 2.5)
            return soundshape::roll;
        if (m.regularity >= 0.55f && m.hits >= 4)
            return soundshape::loop;
        if (m.duration >= 1.5)
            return soundshape::texture;
    }
    else if (m.hits == 2 && m.firstGapMs < 60.0)
    {
        return soundshape::doubleHit;
    }
    if (m.duration >= 1.8 && (m.hitAttackMs > 40.0f || m.sustain > 0.3f))
        return soundshape::texture;
    return soundshape::oneShot;
}

// One-shots, double hits and rolls go on to the family tests, of which the first match wins. If
// none matches, the kind stays unknown with confidence 0.
SoundReading kindFromMeasures (const SoundMeasures& m)
{
    SoundReading r;
    r.shape = soundShape (m);
    switch (r.shape)
    {
        case soundshape::none: return r;
        case soundshape::reverse: r.kind = SoundKind::reverse; r.conf = 0.55f; return r;
        // The lowest regularity that makes a loop, 0.55, gives 0.725, which is above the 0.7
        // decideKind asks for before it sets its loop flag.
        case soundshape::loop: r.kind = SoundKind::loop; r.conf = std::min (0.85f, 0.5f * m.regularity + 0.45f); return r;
        case soundshape::texture: r.kind = SoundKind::texture; r.conf = 0.55f; return r;
        default: break;
    }

    const float top = m.band3 + m.band4;
    if (m.band0 >= 0.5f && m.centroidHz < 220.0f)
    {
        r.family = drumfamily::kick;
        // Runs from 0.6 at the threshold to 1.0: a low share of 0.65 gives 0.8.
        r.familyConf = clamp01 ((m.band0 - 0.5f) / 0.3f) * 0.4f + 0.6f;
        r.kind = m.decayMs > 600.0f && m.pitchHz > 25.0f && m.pitchHz < 100.0f && m.pitchConf > 0.5f ? SoundKind::kick808 : SoundKind::kick;
    }
    else if (top >= 0.6f && m.flatness >= 0.3f)
    {
        r.family = drumfamily::hatOrShaker;
        // The two margins are multiplied, so a sound that only just meets either threshold stays
        // near 0.6.
        r.familyConf = clamp01 ((top - 0.6f) / (0.9f - 0.6f)) * 0.4f * clamp01 ((m.flatness - 0.3f) / (0.5f - 0.3f)) + 0.6f;
        r.kind = m.decayMs < 200.0f ? SoundKind::closedHat : m.decayMs < 1200.0f ? SoundKind::openHat : SoundKind::crash;
    }
    else if (m.pitchConf >= 0.8f && m.flatness <= 0.05f && top + m.band2 >= 0.8f)
    {
        r.family = drumfamily::blockOrBell;
        r.familyConf = clamp01 ((m.pitchConf - 0.8f) / (0.95f - 0.8f)) * 0.4f + 0.6f;
        r.kind = m.decayMs < 250.0f ? SoundKind::woodblock : m.centroidHz > 3000.0f ? SoundKind::triangle : SoundKind::cowbell;
    }
    else if (m.band1 + m.band2 >= 0.6f && m.band0 < 0.35f)
    {
        r.family = drumfamily::snareOrDrum;
        // Runs from 0.5 to 0.8, lower than the other families. It reaches the 0.75 that decideKind
        // needs to overrule a name only when the two shares come to about 0.85.
        r.familyConf = clamp01 ((m.band1 + m.band2 - 0.6f) / (0.9f - 0.6f)) * 0.3f + 0.5f;
        r.kind = r.shape == soundshape::roll ? SoundKind::snareRoll : SoundKind::snare;
    }
    if (r.family != drumfamily::other)
        r.conf = std::min (0.55f, 0.7f * r.familyConf);
    return r;
}

// A floor tom counts with the kicks and other toms with the snares. Kinds without a drum family,
// such as loops and textures, give other.
std::uint8_t kindFamily (SoundKind kind)
{
    using K = SoundKind;
    switch (kind)
    {
        case K::kick: case K::kick808: case K::floorTom:
            return drumfamily::kick;
        case K::snare: case K::snareGhost: case K::snareBrush: case K::snareRoll: case K::clap: case K::snap:
        case K::rim: case K::stick: case K::tom: case K::conga: case K::bongo: case K::djembe: case K::timbale:
        case K::tabla: case K::cajon: case K::perc:
            return drumfamily::snareOrDrum;
        case K::closedHat: case K::pedalHat: case K::openHat: case K::ride: case K::rideBell: case K::crash:
        case K::splash: case K::china: case K::shaker: case K::maracas: case K::cabasa: case K::tambourine:
        case K::guiro: case K::rattle:
            return drumfamily::hatOrShaker;
        case K::cowbell: case K::woodblock: case K::clave: case K::agogo: case K::triangle: case K::bell: case K::chimes:
            return drumfamily::blockOrBell;
        default:
            return drumfamily::other;
    }
}

// A tom may sound like either a kick or a snare, so neither contradicts it.
bool isOfFamily (SoundKind kind, std::uint8_t family)
{
    return kindFamily (kind) == family
        || (kind == SoundKind::tom && (family == drumfamily::kick || family == drumfamily::snareOrDrum));
}

juce::String kindFamilyText (int family)
{
    switch (family)
    {
        case drumfamily::kick: return "A KICK";
        case drumfamily::snareOrDrum: return "A SNARE OR A DRUM";
        case drumfamily::hatOrShaker: return "A HAT OR A SHAKER";
        case drumfamily::blockOrBell: return "A BLOCK OR A BELL";
        default: return "SOMETHING ELSE";
    }
}
} // namespace dusker::analysis
