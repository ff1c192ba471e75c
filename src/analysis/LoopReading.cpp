/*
 * Turns prepared audio into one groove per bar, with a verdict on how well the read holds.
 * Detected hits yield a grid and a list of picks with roles; each pick gets a step and an offset
 * from it, weak strays and hits past the end are dropped, and the onset model may then change
 * roles but not times. The picks are folded into bar patterns and also feed the swing, the role
 * averages and the confidence, which decides the status. Strength has to be rated before the
 * strays are dropped, and steps set before the bars are counted.
 */
#include "analysis/LoopReading.h"
#include "analysis/GridEstimation.h"
#include "analysis/HitRoles.h"
#include "analysis/StrikenetModel.h"
#include "core/GrooveStyle.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dusker::analysis
{
namespace
{
// Keeps what r already holds, so a failed read still carries its lengths and overview.
AnalysisResult& fail (AnalysisResult& r, const char* message)
{
    r.status = failed;
    r.message = message;
    return r;
}

// Class numbers not named here count as mid, so an onset can only ever meet hits of one band.
int bandOfClass (int c)
{
    if (c == 0)
        return HitBand::low;
    if (c == 2 || c == 3 || c == 4 || c == 8 || c == 9)
        return HitBand::high;
    return HitBand::mid;
}

// The onset model's class, where it heard an onset of the hit's band within 20 ms and the hit's
// measured sound bears that class out, decides the hit's role; the time stays the detector's,
// which cuts nearer the stroke than the model's 10 ms frames.
void takeModelRoles (std::vector<Pick>& picks, const std::vector<ModelOnset>& onsets)
{
    for (auto& p : picks)
    {
        // Onsets are not used up: two hits of one band within reach of the same onset may both
        // take its class. On equal distance the earlier entry in the list wins.
        const ModelOnset* nearest = nullptr;
        for (const auto& o : onsets)
            if (bandOfClass (o.classIndex) == p.hit->band && std::abs (o.time - p.hit->time) <= 0.02
                && (nearest == nullptr || std::abs (o.time - p.hit->time) < std::abs (nearest->time - p.hit->time)))
                nearest = &o;
        if (nearest == nullptr)
            continue;
        // A negative role means the measured sound does not fit the class, and the pick keeps its
        // role and confidence.
        if (const int role = roleHeard (nearest->classIndex, *p.hit); role >= 0)
        {
            p.role = role;
            p.confidence = nearest->probability;
        }
    }
}

// A kick's low band rises a few milliseconds after its click, which the detector hears in the
// bands above: the stroke sounds from the earliest hit of those bands in the 15 ms before that
// rises with the kick's low band, and the kick is placed there.
double onsetOf (const Pick& p, const DetectedHits& hits)
{
    double onset = p.hit->time;
    if (p.role != (int) Role::kick || p.hit->band != HitBand::low)
        return onset;
    // The bands have to be sorted by time for the search. For a kick at 1.000 s the window opens
    // at 0.985; a mid hit at 0.992 with a low share of 0.4 moves the onset there, and a high hit
    // at 0.990 with a share of 0.1 is passed over. Taking a hit also ends that band's loop, since
    // the next one is not earlier.
    for (const auto* band : { &hits.mid, &hits.high })
        for (auto h = std::lower_bound (band->begin(), band->end(), p.hit->time - 0.015,
                                        [] (const DetectedHit& x, double t) { return x.time < t; });
             h != band->end() && h->time < onset; ++h)
            if (h->bandShare[0] >= 0.3f)
                onset = h->time;
    return onset;
}

float gateOf (int role, const DetectedHit& h, double stepSeconds)
{
    if (role == (int) Role::closedHat || role == (int) Role::shaker || role == (int) Role::rim)
        return 0.5f;
    if (role == (int) Role::openHat)
    {
        // Decay in steps: 90 ms at 0.125 s a step gives 0.72, while 150 ms gives 1.2 and so
        // returns -1 in place of a length. Very short decays are raised to 0.5.
        const double steps = h.decayMs * 0.001 / stepSeconds;
        return steps >= 1.0 ? -1.0f : (float) std::max (steps, 0.5);
    }
    return 0.9f;
}

void tidyStep (StepHits& hits, double stepSeconds)
{
    if (hits.size() >= 2)
    {
        std::stable_sort (hits.begin(), hits.end(), [] (const Hit& a, const Hit& b) { return a.t < b.t; });
        // 10 ms as a fraction of a step: 0.08 when a step lasts 0.125 s.
        const float close = (float) (0.01 / stepSeconds);
        for (size_t i = 1; i < hits.size();)
            if (hits[i].t - hits[i - 1].t < close)
            {
                // The earlier time and the louder level survive. The index stays put after the
                // erase, so the next hit is measured against the one kept, not the one removed.
                hits[i - 1].v = std::max (hits[i - 1].v, hits[i].v);
                hits.erase (hits.begin() + (long) i);
            }
            else
                ++i;
    }
    if (hits.size() > 8)
    {
        // Keeps the eight loudest, equal ones in time order, then restores the order by time.
        std::stable_sort (hits.begin(), hits.end(), [] (const Hit& a, const Hit& b) { return a.v > b.v; });
        hits.resize (8);
        std::stable_sort (hits.begin(), hits.end(), [] (const Hit& a, const Hit& b) { return a.t < b.t; });
    }
}

// A file cut as a loop holds its bars, pickup and all. A render that rings on past its last bar
// still gives hits in the ring, which counted to the last hit add bars: the detector's rise
// without a clear step, the model's come unsure, and neither keeps time. There the loop ends
// with the bar of its last firm hit, one near its step that rises clearly.
int loopBars (const std::vector<Pick>& picks, const GridFit& grid, const DetectedHits& hits, double totalSeconds)
{
    // A length found this way is used as it is, without the limit to grid.bars applied below.
    if (const int cut = cutLoopBars (hits.all, grid.secondsPerStep, totalSeconds); cut > 0)
        return cut;
    const Pick* last = nullptr;
    for (const auto& p : picks)
    {
        const bool firm = std::abs (p.offset) <= 0.2 && p.hit->riseDb >= 14.0f;
        if (firm && (last == nullptr || p.hit->time > last->hit->time))
            last = &p;
    }
    if (last == nullptr)
        return grid.bars;
    // A last firm hit on step 37 gives 37 / 16 + 1 = 3 bars; one before the grid's start still
    // gives 1.
    return juce::jlimit (1, grid.bars, last->step / 16 + 1);
}

// Swing in percent, from how late the odd steps sound. Hats and shakers are asked first, then
// every role if they give fewer than four samples; with still fewer the result is a straight 50.
float swingOf (const std::vector<Pick>& picks)
{
    // Picks per role and step. Cells with more than one are left out below, since the offsets of a
    // roll say nothing about swing.
    std::map<std::pair<int, int>, int> perCell;
    for (const auto& p : picks)
        ++perCell[{ p.role, p.step }];
    const auto collect = [&] (bool hatsOnly) {
        std::vector<std::pair<float, float>> samples;
        for (const auto& p : picks)
        {
            const bool hat = p.role == (int) Role::closedHat || p.role == (int) Role::openHat || p.role == (int) Role::shaker;
            if ((p.step % 2) != 0 && (hat || ! hatsOnly) && perCell[{ p.role, p.step }] == 1)
                samples.emplace_back ((float) p.offset, p.hit->velocity);
        }
        return samples;
    };
    auto samples = collect (true);
    if (samples.size() < 4)
        samples = collect (false);
    if (samples.size() < 4)
        return 50.0f;
    std::sort (samples.begin(), samples.end());
    float total = 0.0f;
    for (const auto& s : samples)
        total += s.second;
    // Median weighted by velocity, so a few soft strays hardly move it: offsets 0.1, 0.2, 0.3 and
    // 0.3 at velocity 0.5 reach half of the total 2.0 at 0.2, which makes the swing 60.
    float running = 0.0f, median = 0.0f;
    for (const auto& s : samples)
    {
        running += s.second;
        if (running >= total / 2.0f)
        {
            median = s.first;
            break;
        }
    }
    return juce::jlimit (50.0f, 75.0f, 50.0f + 50.0f * median);
}
} // namespace

juce::String grooveIdHash (const juce::String& loopName, double bpm)
{
    // Three decimals decide identity: 90.0001 and 90.0002 both become 90.000 and share a hash,
    // while 90.001 differs.
    const auto text = loopName + juce::String (bpm, 3);
    uint32_t h = 0;
    // Wraps at 32 bits by design of unsigned arithmetic; widening to 64 bits afterwards keeps the
    // hex text free of a sign.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        h = 31u * h + (uint32_t) p.getAndAdvance();
    return juce::String::toHexString ((juce::int64) h);
}

AnalysisResult readHits (const PreparedLoop& prepared, const DetectedHits& detector,
                         const std::vector<ModelOnset>* onsets, const juce::String& name,
                         const AnalyzeOptions& options)
{
    AnalysisResult r;
    r.totalSeconds = prepared.totalSeconds;
    r.leadInSeconds = prepared.leadInSeconds;
    r.overview = loopOverview (prepared.samples);

    // A grid offset at or below -1e8 stands for not set. A grid given by the caller skips the
    // clear-hit test and the clarity cap, and ends no lower than check once the later stages are
    // reached.
    const bool manual = options.bpm > 0.0 || options.gridOffset > -1e8;

    const auto n = detector.all.size();
    // Ten hits over 24 s, about 0.42 a second, are refused; eight over 16 s just pass.
    if (n < 8 || (double) n / prepared.loopSeconds < 0.5)
        return fail (r, "too few hits");
    const auto clear = std::count_if (detector.all.begin(), detector.all.end(), [] (const DetectedHit& h) { return h.riseDb >= 14.0f; });
    if (clear < 4 && ! manual)
        return fail (r, "too few clear hits");

    const auto grid = estimateGrid (detector, prepared.loopSeconds, prepared.totalSeconds, options);
    if (! grid.found)
        return fail (r, "no steady grid");

    auto picks = classifyHits (detector);
    if (picks.empty())
        return fail (r, "no drum hits");
    rateStrength (picks);

    const double P = grid.secondsPerStep, O = grid.gridOffset;
    for (auto& p : picks)
    {
        // With P = 0.125 and O = 0.05 an onset at 0.54 s gives 3.92: step 4, offset -0.08. Steps
        // are fixed here, so a role changed later by the model does not move its hit.
        const double x = (onsetOf (p, detector) - O) / P;
        p.step = (int) std::round (x);
        p.offset = x - p.step;
    }
    picks.erase (std::remove_if (picks.begin(), picks.end(),
                                 [] (const Pick& p) { return p.strength <= 0.105f && std::abs (p.offset) > 0.3; }),
                 picks.end());

    // When the tail is cut off, its hits past the downbeat that closes the last bar go with it.
    const int bars = loopBars (picks, grid, detector, prepared.totalSeconds);
    if (bars < grid.bars)
    {
        // For two bars at 0.125 s a step and O = 0 this is 32.8 steps, or 4.1 s. The closing
        // downbeat on step 32 stays and is folded onto step 0 below.
        const double loopEnd = O + (16.0 * bars + 0.8) * P;
        picks.erase (std::remove_if (picks.begin(), picks.end(), [loopEnd] (const Pick& p) { return p.hit->time > loopEnd; }),
                     picks.end());
    }
    if (onsets != nullptr && onsets->size() >= 8)
    {
        takeModelRoles (picks, *onsets);
        // Rated again now that roles may have changed.
        rateStrength (picks);
        r.usedOnsetModel = true;
    }

    const auto loopName = name.isEmpty() ? juce::String ("LIFTED") : name;
    const auto hash = grooveIdHash (loopName, grid.bpm);
    r.grooves.resize ((size_t) bars);
    for (int i = 0; i < bars; ++i)
    {
        auto& g = r.grooves[(size_t) i];
        g.id = "import." + hash + "." + juce::String (i);
        g.name = bars == 1 ? loopName : loopName + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 BAR ")) + juce::String (i + 1);
        g.genre = (std::int32_t) GrooveStyle::dusty;
        g.bpm = grid.bpm;
    }

    // A hit a little before its step belongs to it, but placed on the step it would sound up to
    // 0.04 of a step late: the placed grid starts early enough for every such hit to sound at
    // its onset, unless the caller set where it starts. The read's own measures keep to the
    // fitted grid.
    double lead = 0.0;
    for (const auto& p : picks)
        if (options.gridOffset <= -1e8 && p.offset < 0.0 && (float) p.offset > -0.04f)
            lead = std::max (lead, -p.offset);
    const int S = 16 * bars;
    for (const auto& p : picks)
    {
        // Picks without a valid role are not placed, but they stay in the list and count towards
        // the on-grid share.
        if (p.role < 0 || p.role >= roleCount)
            continue;
        const float J = (float) p.offset, placed = (float) (p.offset + lead);
        float t = placed;
        int target = p.step;
        // Earlier hits move to the end of the previous step: an offset of -0.1 with a lead of 0.03
        // gives t = 0.93 there. The comparison is made in float, as in the lead loop, so both
        // agree on which side a hit falls.
        if (J <= -0.04f)
        {
            t = 1.0f + placed;
            target = p.step - 1;
        }
        t = juce::jlimit (0.0f, 0.995f, t);
        // Folds steps outside the loop back into it: in two bars a pickup on step -1 lands on 31,
        // the last step of the second bar.
        const int index = ((target % S) + S) % S;
        Hit h;
        h.t = t;
        h.gate = gateOf (p.role, *p.hit, P);
        h.v = p.strength;
        h.p = 1.0f;
        h.cond = 0;
        h.followsFeel = true;
        h.ly = 7;
        h.pinned = false;
        h.pinnedOffset = 0.0f;
        h.feelIndex = -1;
        r.grooves[(size_t) (index / 16)].patterns[(size_t) p.role][(size_t) (index % 16)].push_back (h);
    }
    // Done once all hits are placed, because folding can add a late hit to a step out of time
    // order.
    for (auto& g : r.grooves)
        for (auto& row : g.patterns)
            for (auto& step : row)
                tidyStep (step, P);

    r.swing = swingOf (picks);

    std::array<double, roleCount> strength {}, deviation {}, confidence {};
    for (const auto& p : picks)
        if (p.role >= 0 && p.role < roleCount)
        {
            // Counts picks, so hits merged or dropped by tidyStep are still included.
            ++r.roles[(size_t) p.role].hits;
            strength[(size_t) p.role] += p.strength;
            // In milliseconds: 0.1 of a 0.125 s step is 12.5.
            deviation[(size_t) p.role] += std::abs (p.offset * P * 1000.0);
            confidence[(size_t) p.role] += p.confidence;
        }
    for (size_t k = 0; k < (size_t) roleCount; ++k)
        if (const int n = r.roles[k].hits; n > 0)
        {
            r.roles[k].meanStrength = (float) (strength[k] / n);
            r.roles[k].meanDeviationMs = (float) (deviation[k] / n);
            r.roles[k].meanConfidence = (float) (confidence[k] / n);
        }

    const auto onGrid = std::count_if (picks.begin(), picks.end(), [] (const Pick& p) { return std::abs (p.offset) < 0.15; });
    const float onGridShare = picks.empty() ? 0.0f : (float) onGrid / (float) picks.size();
    const float prior = (float) tempoPrior (grid.bpm);
    const float density = std::min ((float) detector.all.size() / 24.0f, 1.0f);
    // The weights add up to 1, with the grid fit worth half. A prior of 1, 12 detected hits, a fit
    // of 0.8 and a share of 0.9 give 0.1 + 0.1 + 0.4 + 0.18 = 0.78.
    r.confidence = juce::jlimit (0.0f, 1.0f, 0.1f * prior + 0.2f * density + 0.5f * (float) grid.fit + 0.2f * onGridShare);

    r.bpm = grid.bpm;
    r.alternateBpm = grid.alternateBpm;
    r.bars = bars;
    r.secondsPerStep = grid.secondsPerStep;
    // Moved back by the lead that was added to the placed hits, so step times and hit times still
    // agree.
    r.gridOffset = grid.gridOffset - lead * P;
    r.tempoClarity = (float) grid.tempoClarity;

    // 0.34 lies just under the 0.35 needed for check, so an unclear tempo ends as failed however
    // well the rest scores. A clarity of 0 is not capped.
    if (! manual && r.tempoClarity > 0.0f && r.tempoClarity < 1.35f)
        r.confidence = std::min (r.confidence, 0.34f);

    if (r.confidence >= 0.65f && ! grid.ambiguous && ! grid.downbeatMoved)
    {
        r.status = good;
    }
    else if (r.confidence >= 0.35f || manual)
    {
        r.status = check;
        if (manual)
            r.message = "manual grid";
        else if (grid.ambiguous && r.alternateBpm > 0.0)
            r.message = juce::String (juce::CharPointer_UTF8 ("tempo ambiguous \xe2\x80\x94 try the alternate"));
        else if (grid.downbeatMoved)
            r.message = juce::String (juce::CharPointer_UTF8 ("downbeat moved \xe2\x80\x94 check the grid"));
        else
            r.message = juce::String (juce::CharPointer_UTF8 ("loose read \xe2\x80\x94 check the grid"));
    }
    else
    {
        r.status = failed;
        r.message = "no steady grid";
        // Empty grooves also tell the import worker not to cut one-shots.
        r.grooves.clear();
    }
    return r;
}

AnalysisResult readLoop (const juce::AudioBuffer<float>& audio, double sampleRate, juce::String name,
                         const AnalyzeOptions& options, StrikenetModel* model)
{
    AnalysisResult r;
    const auto prepared = prepareLoopAudio (audio, sampleRate);
    if (! prepared.ok)
    {
        // Silence counts as a failed read; the other refusals mark the audio itself as unusable.
        r.status = prepared.code == 2 ? failed : unusable;
        r.message = prepared.message;
        return r;
    }
    // Hit times count from the trimmed start; adding leadInSeconds gives the place in the file.
    const auto detector = detectHits (prepared.samples.data(), (int) prepared.samples.size());
    std::vector<ModelOnset> onsets;
    const bool ran = model != nullptr && model->isLoaded();
    if (ran)
        onsets = runStrikenet (*model, prepared.samples.data(), (int) prepared.samples.size());
    return readHits (prepared, detector, ran ? &onsets : nullptr, name, options);
}
} // namespace dusker::analysis
