// The automatic mix on whole loops as the editor runs it: rolled loops of every genre family
// and loops of outside one-shots made by sox, each mixed by the processor's run, its final mix
// written back, exported through the take export and measured by libebur128 (and by ffmpeg's
// ebur128 filter where ffmpeg is installed). Loops are rolled over the synthetic roll library
// and over the factory kit the editor rolls with. Also: a lane is judged alike however softly
// it is played, and what a kept result adds to the host state.
#include "BuiltFactoryContent.h"
#include "Ebur128Reference.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "RollLibrary.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "grooves/roll/RollOperations.h"
#include "grooves/roll/RollRequest.h"
#include "mix/automix/AutoMixResult.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <iostream>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 44100.0;

struct OneShot
{
    const char* name;
    Role role;
    juce::StringArray synth; // sox effects after "-n"
};

// Drum one-shots as an outside tool writes them: 16-bit mono WAV files.
juce::File writeOneShot (const juce::File& folder, const OneShot& s)
{
    const auto file = folder.getChildFile (juce::String (s.name) + ".wav");
    juce::StringArray args { "-n", "-r", "44100", "-c", "1", "-b", "16", file.getFullPathName() };
    args.addArray (s.synth);
    const auto run = runTool ("sox", args);
    return run.started && run.exitCode == 0 && file.existsAsFile() ? file : juce::File();
}

const OneShot oneShots[] = {
    { "kick", Role::kick, { "synth", "0.45", "sine", "140:42", "fade", "q", "0.001", "0.45", "0.4", "vol", "0.95" } },
    { "snare", Role::snare, { "synth", "0.25", "noise", "bandpass", "1800", "1.2q", "fade", "q", "0.001", "0.25", "0.22", "vol", "0.9" } },
    { "hat", Role::closedHat, { "synth", "0.07", "noise", "highpass", "7000", "fade", "q", "0.001", "0.07", "0.06", "vol", "0.8" } },
    { "clap", Role::clap, { "synth", "0.18", "noise", "bandpass", "1200", "0.8q", "fade", "q", "0.002", "0.18", "0.16", "vol", "0.85" } },
};

// Four lanes of one-shots: four on the floor or a broken kick, hats at the given velocity,
// filed under the family's style.
void writeGroove (PatternModel& pattern, int family, int bars, float hatVelocity)
{
    pattern.bars = bars;
    for (auto& lane : pattern.lanes)
        for (auto& step : lane.steps)
            step.clear();
    const auto hit = [] (float v) { Hit h; h.v = v; return h; };
    for (int s = 0; s < bars * 16; ++s)
    {
        const int q = s % 16;
        if (q % 4 == 0 || (family == 0 && q == 10))
            pattern.lanes[0].steps[(size_t) s].push_back (hit (q == 0 ? 1.0f : 0.85f));
        if (q == 4 || q == 12)
            pattern.lanes[1].steps[(size_t) s].push_back (hit (0.9f));
        if (q % 2 == 0)
            pattern.lanes[2].steps[(size_t) s].push_back (hit (q % 4 == 0 ? hatVelocity : hatVelocity * 0.8f));
        if (q == 12)
            pattern.lanes[3].steps[(size_t) s].push_back (hit (0.8f));
    }
    pattern.rollOn = true;
    pattern.rollFamily = (std::uint8_t) family;
    pattern.rollVariant = 0;
}

// ffmpeg's ebur128 true peak of the file looped to at least 60 s, or nothing without ffmpeg:
// the largest of its frames' linear figures, which carry three places where its summary
// rounds the decibels to one.
std::optional<double> ffmpegTruePeak (const juce::File& file, double seconds)
{
    if (findTool ("ffmpeg") == juce::File())
        return std::nullopt;
    const int loops = (int) std::ceil (60.0 / std::max (seconds, 0.1));
    const auto run = runTool ("ffmpeg", { "-hide_banner", "-nostats", "-stream_loop", juce::String (loops), "-i",
                                          file.getFullPathName(), "-af",
                                          "ebur128=peak=true:metadata=1,ametadata=print:key=lavfi.r128.true_peak",
                                          "-f", "null", "-" });
    if (! run.started)
        return std::nullopt;
    double peak = -1.0;
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.contains ("lavfi.r128.true_peak="))
            peak = std::max (peak, line.fromLastOccurrenceOf ("=", false, false).getDoubleValue());
    if (peak < 0.0)
        return std::nullopt;
    return peak > 0.0 ? 20.0 * std::log10 (peak) : -200.0;
}

struct LoopCase
{
    const char* name;
    int family, variant, bars;
    enum { rolled, outside, kit } kind;
    std::uint64_t seed;
};

class AutoMixLoops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! factory)
            ASSERT_TRUE (writeRollPacks (content, rollPacks()));
        else
            ASSERT_TRUE (content.getChildFile ("Tolva Factory.pack").existsAsFile()) << "build tolva_factory_content";
        p = std::make_unique<DuskerProcessor> (content);
        p->setRateAndBufferSizeDetails (rate, 512);
        p->prepareToPlay (rate, 512);
    }

    // The kit a loop starts from: the roll library's core kit, or the factory kit.
    void openKit (std::vector<Lane> lanes)
    {
        SessionState s;
        s.pattern.lanes = std::move (lanes);
        s.packId = factory ? "tolva.factory" : "dusker.core";
        s.kitId = factory ? "starter" : "core";
        p->openSession (std::move (s), true);
    }

    void TearDown() override
    {
        if (p != nullptr)
            p->releaseResources();
    }

    // A rolled loop of the family over the synthetic library.
    void roll (int family, int variant, std::uint64_t seed)
    {
        std::vector<Lane> lanes;
        for (auto r : { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::perc })
            lanes.push_back (makeLane (r));
        openKit (std::move (lanes));
        RollSettings settings;
        settings.family = family;
        const auto scope = p->soundSourcesFor (settings);
        const SoundPolicy policy { scope.restricted, scope.packIds, scope.collectionSounds };
        const StyleKey style { (std::uint8_t) family, (std::uint8_t) variant };
        p->dropComposed808Lanes();
        p->composeLanes (seed ^ 0xba4dba4dba4dull, 0.8f, style, policy);
        RollRequest request;
        request.style = style;
        request.density = 0.8f;
        request.tempo = 100.0;
        request.laneTraits = p->laneTraits (100.0);
        rollPattern (fieldsOf (*p).pattern, request, seed);
        p->rerollSounds (seed, style, &scope);
        p->patternChanged();
    }

    // A loop of the sox one-shots (see writeGroove).
    void outsideLoop (int family, int bars, float hatVelocity)
    {
        const auto folder = root.root().getChildFile ("OneShots");
        folder.createDirectory();
        std::vector<Lane> lanes;
        for (const auto& o : oneShots)
        {
            auto lane = makeLane (o.role);
            lane.ns = false;
            lanes.push_back (lane);
        }
        openKit (std::move (lanes));
        for (int i = 0; i < (int) std::size (oneShots); ++i)
        {
            const auto file = writeOneShot (folder, oneShots[i]);
            ASSERT_TRUE (file.existsAsFile()) << oneShots[i].name;
            ASSERT_TRUE (p->importSoundToLane (i, file).ok) << oneShots[i].name;
        }
        writeGroove (fieldsOf (*p).pattern, family, bars, hatVelocity);
        p->patternChanged();
    }

    // The same groove on the kit's own kick, snare, hat and clap.
    void kitLoop (int family, int bars, float hatVelocity)
    {
        std::vector<Lane> lanes;
        for (const auto& o : oneShots)
            lanes.push_back (makeLane (o.role));
        openKit (std::move (lanes));
        writeGroove (fieldsOf (*p).pattern, family, bars, hatVelocity);
        p->patternChanged();
    }

    std::shared_ptr<const automix::Result> runAutoMix()
    {
        if (! p->startAutoMix (-1, 0.7f))
            return nullptr;
        std::optional<juce::String> text;
        if (! runMessageLoopUntil ([&] { return (text = p->pollAutoMix()).has_value(); }, 240000))
            return nullptr;
        return p->currentAutoMixResult();
    }

    // The final mix written into the loop, as keeping it does, and the take exported.
    juce::AudioBuffer<float> keepAndExport (const automix::Result& r, juce::File& file)
    {
        r.steps[4].applyTo (fieldsOf (*p).pattern);
        p->setMasterSettings (r.steps[4].master);
        p->patternChanged();
        file = p->renderTakeAudio (true);
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&b, 0, b.getNumSamples(), 0, true, true);
        return b;
    }

    // Each loop mixed, kept and exported: the export's true peak at most -1 dBTP by libebur128
    // and by ffmpeg (libebur128 alone keeps the 0.17 dB the two meters part by), and a line of
    // the table: the target, the loop before and after the mix, and what held it.
    void mixAndMeasure (const LoopCase& c)
    {
        SCOPED_TRACE (c.name);
        if (c.kind == LoopCase::rolled)
            roll (c.family, c.variant, c.seed);
        else if (c.kind == LoopCase::outside)
            outsideLoop (c.family, c.bars, 0.6f);
        else
            kitLoop (c.family, c.bars, 0.6f);
        if (HasFatalFailure())
            return;
        const auto result = runAutoMix();
        ASSERT_NE (result, nullptr);
        ASSERT_TRUE (result->ok);
        const auto& m = result->master;
        EXPECT_TRUE (m.applied);
        EXPECT_LE (m.after.truePeak, -1.0);
        // The limiter is driven only once the master gain has reached its top.
        if (m.gainAfter < 5.95f)
        {
            EXPECT_FLOAT_EQ (m.amountAfter, m.amountBefore) << "gain " << m.gainAfter;
        }

        juce::File file;
        const auto exported = keepAndExport (*result, file);
        ASSERT_GT (exported.getNumSamples(), 0);
        const double seconds = exported.getNumSamples() / rate;
        const auto reading = ebur128Reading (exported, rate, (int) std::ceil (60.0 / seconds));
        EXPECT_LE (reading.truePeak, -1.0);
        const auto ff = ffmpegTruePeak (file, seconds);
        if (ff.has_value())
        {
            EXPECT_LE (*ff, -1.0);
        }
        else
        {
            EXPECT_LE (reading.truePeak, -1.0 - 0.17);
        }
        const auto held = m.reached ? "reached" : m.heldByTruePeak ? "true peak" : m.heldByStrain ? "strain" : "range";
        std::cout << juce::String (c.name).paddedRight (' ', 18) << " | " << juce::String (m.target, 1) << " | "
                  << juce::String (m.before.shortTermMax, 1) << " / " << juce::String (m.before.integrated, 1) << " | "
                  << juce::String (m.after.shortTermMax, 1) << " / " << juce::String (m.after.integrated, 1) << " | "
                  << juce::String (reading.shortTermMax, 1) << " / " << juce::String (reading.integrated, 1) << " | "
                  << juce::String (reading.truePeak, 2) << " | " << (ff.has_value() ? juce::String (*ff, 2) : juce::String ("-"))
                  << " | " << held << " | gain " << juce::String (m.gainAfter, 1) << " drive "
                  << juce::String (m.amountAfter, 3) << " ceiling " << juce::String (m.ceilingAfter, 3) << "\n";
    }

    void mixAndMeasureEach (const std::vector<LoopCase>& cases)
    {
        std::cout << "loop | target | before S max / I | after S max / I | export S max / I | export TP libebur128 | "
                     "ffmpeg | held by | master\n";
        for (const auto& c : cases)
        {
            mixAndMeasure (c);
            if (HasFatalFailure())
                return;
        }
    }

    // The hat of lane 2 judged in loops of hats played around 0.3 and around 0.9: within 1 LU.
    void expectJudgedAlike (const std::function<void (float)>& loop)
    {
        double judged[2] {};
        const float velocities[] = { 0.3f, 0.9f };
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE (velocities[k]);
            loop (velocities[k]);
            if (HasFatalFailure())
                return;
            const auto result = runAutoMix();
            ASSERT_NE (result, nullptr);
            ASSERT_TRUE (result->lanes[2].heard);
            judged[k] = result->lanes[2].hitLoudnessBefore;
        }
        EXPECT_NEAR (judged[0], judged[1], 1.0);
    }

    test::TempDataRoot root;
    bool factory = false;
    juce::File content = root.root().getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};

// The same on the built factory content, the library the editor rolls with out of the box.
class AutoMixFactoryLoops : public AutoMixLoops
{
protected:
    void SetUp() override
    {
        factory = true;
        content = test::builtFactoryContent();
        AutoMixLoops::SetUp();
    }
};

} // namespace

TEST_F (AutoMixLoops, EveryExportStaysUnderTheCeiling)
{
    mixAndMeasureEach ({
        { "classic", 0, 2, 1, LoopCase::rolled, 5 },  { "dusty", 1, 0, 1, LoopCase::rolled, 6 },
        { "laid back", 2, 0, 1, LoopCase::rolled, 5 }, { "hard", 3, 0, 1, LoopCase::rolled, 6 },
        { "jazzy", 4, 0, 1, LoopCase::rolled, 5 },    { "lofi", 5, 0, 1, LoopCase::rolled, 6 },
        { "trap", 6, 0, 1, LoopCase::rolled, 5 },     { "house", 7, 4, 1, LoopCase::rolled, 6 },
        { "one-shots classic", 0, 0, 2, LoopCase::outside, 0 }, { "one-shots hard", 3, 0, 1, LoopCase::outside, 0 },
        { "one-shots house", 7, 0, 4, LoopCase::outside, 0 },
    });
}

TEST_F (AutoMixFactoryLoops, EveryExportStaysUnderTheCeiling)
{
    mixAndMeasureEach ({
        { "factory classic", 0, 2, 1, LoopCase::rolled, 11 }, { "factory dusty", 1, 0, 1, LoopCase::rolled, 12 },
        { "factory laid back", 2, 0, 1, LoopCase::rolled, 13 }, { "factory hard", 3, 0, 1, LoopCase::rolled, 14 },
        { "factory jazzy", 4, 0, 1, LoopCase::rolled, 15 },   { "factory lofi", 5, 0, 1, LoopCase::rolled, 16 },
        { "factory trap", 6, 0, 1, LoopCase::rolled, 17 },    { "factory house", 7, 4, 1, LoopCase::rolled, 18 },
        { "factory four bars", 3, 0, 4, LoopCase::kit, 0 },
    });
}

TEST_F (AutoMixLoops, ALaneIsJudgedAlikeAtAnyVelocity)
{
    expectJudgedAlike ([this] (float v) { outsideLoop (0, 1, v); });
}

TEST_F (AutoMixFactoryLoops, ALaneIsJudgedAlikeAtAnyVelocity)
{
    expectJudgedAlike ([this] (float v) { kitLoop (0, 1, v); });
}

TEST_F (AutoMixLoops, AKeptResultLeavesTheHostStateSmall)
{
    outsideLoop (7, 4, 0.6f);
    ASSERT_FALSE (HasFatalFailure());
    const auto result = runAutoMix();
    ASSERT_NE (result, nullptr);
    ASSERT_TRUE (result->ok);
    test::TempDataRoot otherRoot;
    DuskerProcessor other;
    juce::MemoryBlock block;
    const auto start = std::chrono::steady_clock::now();
    p->getStateInformation (block);
    const auto saved = std::chrono::steady_clock::now();
    other.setStateInformation (block.getData(), (int) block.getSize());
    const auto loaded = std::chrono::steady_clock::now();
    // The analysis is read when the result is first asked for, not while the project opens.
    ASSERT_NE (other.currentAutoMixResult(), nullptr);
    const auto read = std::chrono::steady_clock::now();
    const auto ms = [] (auto from, auto to) { return std::chrono::duration<double, std::milli> (to - from).count(); };
    std::cout << "analysis bytes " << result->analysis.getSize() << ", host state bytes " << block.getSize()
              << ", save ms " << ms (start, saved) << ", load ms " << ms (saved, loaded) << ", first result ms "
              << ms (loaded, read) << "\n";
    EXPECT_EQ (other.currentAutoMixResult()->analysis, result->analysis);
    // The saved form carries the dry lanes for later dressings; beside them only small figures.
    const auto& capture = result->session->capture;
    const auto laneBytes = (size_t) capture.laneCount * 2 * (size_t) capture.totalLength * sizeof (float);
    std::cout << "dry lane audio bytes " << laneBytes << " (" << capture.laneCount << " lanes of "
              << capture.totalLength << " samples)\n";
    EXPECT_LT (result->analysis.getSize(), laneBytes / 2 + (256u << 10));
}
