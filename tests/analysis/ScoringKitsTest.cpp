// Both read paths scored on kits that no training loop uses (LMMS's drums and the General MIDI
// font's scoring kit: the onset model is trained on the factory's, sonic-pi's and the font's other
// drums), against the times the loops were played at, within 50, 10 and 5 ms. Each loop is scored
// as played and again played harder and finished: rolls, flams, ringing hats, room, compression
// and noise; and how each path names the chops it cuts of each kit and kind. The training
// script's --score-with puts these figures in its report.
#include "analysis/LoopChopper.h"
#include "analysis/LoopImport.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"
#include "MessageLoop.h"
#include "OutsideKitLoops.h"
#include "TempFolder.h"

#include "core/RoleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <set>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// Loops of the kit table whose one-shots are all LMMS's, more of its kits, and the font's scoring
// kit (its acoustic kick, snares and closed and foot hats; train-strikenet never plays them).
std::vector<test::KitLoopSpec> scoringLoops()
{
    std::vector<test::KitLoopSpec> out;
    for (const auto& spec : test::kitLoopTable())
        if (juce::String (spec.kick).startsWith ("lmms:"))
            out.push_back (spec);
    out.push_back ({ "lmms:kick02", "lmms:snare02", "lmms:hihat_closed05", "x.....x...x.....", "....x.......x..o",
                     "xoxoxoxoxoxoxoxo", 128.0, 2, 0 });
    out.push_back ({ "lmms:kick_soft01", "lmms:snare_muffled01", "lmms:hihat_foot_pedal01", "x.......x.x.....",
                     "....x..o....x...", "x.x.x.x.x.x.x.x.", 84.0, 1, 2 });
    out.push_back ({ "lmms:bassdrum02", "lmms:snare_short01", "lmms:shaker01", "x.x.......x.....", "....x.......x.x.",
                     "xxxxxxxxxxxxxxxx", 174.0, 2, 0 });
    out.push_back ({ "lmms:kick03", "lmms:snare03", "lmms:hihat_closed01", "x..x..x...x..x..", "....x.......x...",
                     "x.x.x.x.x.x.x.x.", 112.0, 2, 1 });
    out.push_back ({ "gm:Bass Drum New", "gm:Snare 1", "gm:High Hat Closed", "x.......x.x.....", "....x.......x...",
                     "xoxoxoxoxoxoxoxo", 158.0, 2, 0 });
    out.push_back ({ "gm:Bass Drum New", "gm:Snare 2", "gm:High Hat Foot", "x.x.......xx....", "....x..o.o..x..o",
                     "x.x.x.x.x.x.x.x.", 118.0, 2, 1 });
    out.push_back ({ "gm:Bass Drum New", "gm:Snare 1", "gm:High Hat Foot", "x.......x.x.....", "....x.......x.o.",
                     "x.x.x.x.x.x.x.x.", 96.0, 1, 2 });
    return out;
}

// The harder takes of the scoring loops, one finish per loop in turn.
test::LoopFinish harderFinish (size_t index)
{
    test::LoopFinish f;
    f.seed = (unsigned) index + 1;
    switch (index % 4)
    {
        case 0: f.rolls = f.flams = true; f.room = 0.5f; f.compression = 4.0f; f.noiseDb = -50.0f; break;
        case 1: f.ringing = true; f.room = 0.8f; f.noiseDb = -40.0f; break;
        case 2: f.flams = f.ringing = true; f.compression = 6.0f; f.noiseDb = -45.0f; break;
        default: f.rolls = true; f.room = 0.3f; f.compression = 3.0f; f.noiseDb = -35.0f; break;
    }
    return f;
}

constexpr double tolerances[] = { 0.05, 0.01, 0.005 };

// A path's mean F over the scoring loops, as played and finished harder, at each tolerance.
std::array<double, 3> meanFMeasures (analysis::StrikenetModel* path)
{
    const auto loops = scoringLoops();
    std::array<double, 3> mean {};
    for (size_t i = 0; i < loops.size(); ++i)
        for (const auto& finish : { test::LoopFinish {}, harderFinish (i) })
        {
            const auto loop = test::renderKitLoop (loops[i], finish);
            auto truth = loop.kicks;
            truth.insert (truth.end(), loop.snares.begin(), loop.snares.end());
            truth.insert (truth.end(), loop.hats.begin(), loop.hats.end());
            const auto cuts = test::cutOnsets (readLoop (loop.audio, 44100.0, "KIT", {}, path), loop.audio, 44100.0);
            for (size_t t = 0; t < mean.size(); ++t)
                mean[t] += test::onsetFMeasure (cuts, truth, tolerances[t]) / (double) (2 * loops.size());
        }
    return mean;
}

// The chops one path offers of one scoring kit and kind, and how many of them were cut where
// that drum struck.
struct NamingTally
{
    int offered = 0, right = 0;
};
using ChopNaming = std::map<std::pair<juce::String, juce::String>, NamingTally>; // by kit and kind

juce::String kitOf (const test::KitLoopSpec& spec) { return juce::String (spec.kick).startsWith ("gm:") ? "generalMidi" : "lmms"; }

// How a path names the chops of the scoring loops, as played and finished harder. A slice where
// two drums strike together is either's; a hat left ringing is named right as a closed or an
// open hat, a choked one only as closed.
ChopNaming chopNaming (analysis::StrikenetModel* path)
{
    const auto loops = scoringLoops();
    ChopNaming naming;
    for (size_t i = 0; i < loops.size(); ++i)
        for (const auto& finish : { test::LoopFinish {}, harderFinish (i) })
        {
            const auto loop = test::renderKitLoop (loops[i], finish);
            const auto chops = chopLoop (loop.audio, 44100.0, readLoop (loop.audio, 44100.0, "KIT", {}, path), {});
            for (const auto& group : chops.groups)
                for (const auto& c : group.chops)
                {
                    const auto struck = [&] (const std::vector<double>& times) {
                        return std::any_of (times.begin(), times.end(), [&] (double t) { return std::abs (t - c.timeSec) <= 0.015; });
                    };
                    const bool right = (group.kind == (int) Role::kick && struck (loop.kicks))
                                    || (group.kind == (int) Role::snare && struck (loop.snares))
                                    || ((group.kind == (int) Role::closedHat || (finish.ringing && group.kind == (int) Role::openHat))
                                        && struck (loop.hats));
                    auto& tally = naming[{ kitOf (loops[i]), roleId ((Role) group.kind) }];
                    ++tally.offered;
                    tally.right += right ? 1 : 0;
                }
        }
    return naming;
}

double shareRight (const ChopNaming& naming, const std::pair<juce::String, juce::String>& cell)
{
    const auto found = naming.find (cell);
    return found != naming.end() && found->second.offered > 0 ? (double) found->second.right / found->second.offered : 0.0;
}

// The report's figures of one path, by kit and kind.
ChopNaming reportedNaming (const juce::var& path)
{
    ChopNaming naming;
    if (auto* kits = path.getDynamicObject())
        for (const auto& kit : kits->getProperties())
            if (auto* kinds = kit.value.getDynamicObject())
                for (const auto& kind : kinds->getProperties())
                    naming[{ kit.name.toString(), kind.name.toString() }] = { (int) kind.value["offered"], (int) kind.value["right"] };
    return naming;
}

// The model's names are taken only where they are clearly better than the detector's on every
// scoring kit and kind that either path offers chops of: a kind it offers none of counts as none right.
bool modelNamesClearlyBetter (const ChopNaming& onsetModel, const ChopNaming& detector)
{
    constexpr double clearMargin = 0.05;
    std::set<std::pair<juce::String, juce::String>> cells;
    for (const auto* naming : { &onsetModel, &detector })
        for (const auto& [cell, tally] : *naming)
            cells.insert (cell);
    return ! cells.empty()
        && std::all_of (cells.begin(), cells.end(),
                        [&] (const auto& cell) { return shareRight (onsetModel, cell) >= shareRight (detector, cell) + clearMargin; });
}

// The committed model put where the program looks for it, for as long as this lives.
class InstalledModel
{
public:
    InstalledModel()
    {
        const auto source = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
        placedHere = ! target.exists();
        installed = ! placedHere
                    || (target.getParentDirectory().createDirectory().wasOk()
                        && source.getChildFile ("resources/models/strikenet.onnx").copyFileTo (target));
    }
    ~InstalledModel()
    {
        if (! placedHere)
            return;
        target.deleteFile();
        // "Models" and "Resources" go again when they were made for it; the program's folder never is empty.
        for (auto folder = target.getParentDirectory(); folder.isDirectory() && folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0;
             folder = folder.getParentDirectory())
            folder.deleteFile();
    }
    bool installed = false;

private:
    const juce::File target = strikenetModelFile();
    bool placedHere = false; // one found there already is left as it was
};
} // namespace

TEST (ScoringKits, BothReadPathsAtFiftyTenAndFiveMs)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const auto model = test::committedModel();
    for (auto* path : test::readPaths (model))
    {
        const auto mean = meanFMeasures (path);
        const char* name = path != nullptr ? "onsetModel" : "detector";
        for (size_t t = 0; t < mean.size(); ++t)
            std::cout << "scoring kits " << name << " " << (int) std::lround (tolerances[t] * 1000.0) << " ms " << mean[t] << "\n";
        // The cuts keep to the strokes: a grid read wrong, or hits on the wrong steps, falls far below.
        EXPECT_GE (mean[0], 0.8) << name;
    }
}

// How each path names the chops of each scoring kit and kind; the training script's --score-with
// puts these figures in its report.
TEST (ScoringKits, ChopNamingPerKitAndKind)
{
    if (! test::outsideKitsInstalled())
        GTEST_SKIP() << "sonic-pi-samples, lmms-common or timgm6mb-soundfont is not installed (scripts/setup installs them)";
    const auto model = test::committedModel();
    for (auto* path : test::readPaths (model))
    {
        const char* name = path != nullptr ? "onsetModel" : "detector";
        int offered = 0, right = 0;
        for (const auto& [cell, tally] : chopNaming (path))
        {
            std::cout << "chop naming " << name << " " << cell.first << " " << cell.second << " " << tally.right << " of " << tally.offered << "\n";
            offered += tally.offered;
            right += tally.right;
        }
        // Most chops are named as the drum that cut them; a grid read wrong names few so.
        EXPECT_GT (offered, 50) << name;
        EXPECT_GE (right * 10, offered * 8) << name;
    }
}

// A dropped loop is read on the onset model's path only where that path scores at least as well
// as the detector's at every tolerance and names chops clearly better on every scoring kit and
// kind, even with the model installed beside the program; the report records that choice.
TEST (ScoringKits, TheImportReadsOnThePathThatScoresBest)
{
    const auto model = test::committedModel();
    if (! test::outsideKitsInstalled() || model == nullptr)
        GTEST_SKIP() << "needs the outside kits, TOLVA_SOURCE_DIR and the runtime beside the test program";
    const auto detector = meanFMeasures (nullptr), onsetModel = meanFMeasures (model.get());
    bool modelScoresBest = true;
    for (size_t t = 0; t < detector.size(); ++t)
        modelScoresBest = modelScoresBest && onsetModel[t] >= detector[t];
    const auto report = juce::JSON::parse (juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
                                               .getChildFile ("resources/models/strikenet-report.json"));
    const auto& naming = report["chopNaming"];
    ASSERT_TRUE (naming["detector"].isObject() && naming["onsetModel"].isObject()) << "the report has no chop naming: run --score-with";
    const bool readOnModel = modelScoresBest && modelNamesClearlyBetter (reportedNaming (naming["onsetModel"]), reportedNaming (naming["detector"]));
    EXPECT_EQ (report["analysisReadPath"].toString(), readOnModel ? "onsetModel" : "detector");
    EXPECT_EQ (importReadsOnTheModel, readOnModel);

    const InstalledModel installed;
    ASSERT_TRUE (installed.installed);
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("kit.wav");
    ASSERT_TRUE (test::writeWav (file, test::renderKitLoop (scoringLoops().front()).audio, 44100.0));
    LoopImport worker;
    std::vector<LoopImport::Reading> readings;
    worker.onReading = [&readings] (const LoopImport::Reading& r) { readings.push_back (r); };
    worker.request (file, {}, {});
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! readings.empty(); }, 15000));
    EXPECT_EQ (readings[0].analysis.usedOnsetModel, readOnModel);
}
