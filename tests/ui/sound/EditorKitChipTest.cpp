// The band's downloads in the real editor, over the HTTPS test backend on 127.0.0.1: a layer
// playing a stand-in for a sound of a catalogue kit not on this device shows its kit chip, a
// click on the chip downloads that kit, and once it installed the lane plays the sound it asked
// for; a session whose kit is missing offers "SYNC" in the status card, which fetches the kit.
#include <gtest/gtest.h>
#include "../../online/OnlineFixtures.h"
#include "../editor/CatalogueEntry.h"
#include "SoundBandRig.h"
#include "TempFolder.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "ui/sound/SoundBandNotices.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

namespace
{
// How much of what plays is the test pack's kick, a sine of 0.05 radians a sample: the tone's
// amplitude over the first 50 ms heard against the peak a pure sine of that loudness has; near 1
// for the kick, well below for a stand-in's broad thump.
double likenessToPackKick (const juce::AudioBuffer<float>& heard)
{
    constexpr int span = 2400;
    int first = 0;
    while (first < heard.getNumSamples() - span && std::abs (heard.getSample (0, first)) < 1.0e-5f)
        ++first;
    const double rms = heard.getRMSLevel (0, first, span);
    const double hz = 0.05 * 48000.0 / juce::MathConstants<double>::twoPi;
    return rms > 0.0 ? testsupport::toneAmplitude (heard, first, span, hz, 48000.0) / (rms * std::sqrt (2.0)) : 0.0;
}

// The catalogue lists one kit "Night Kit" of the pack; its download answers slowly enough to be
// seen running over several ticks.
class EditorKitChip : public ::testing::Test
{
protected:
    EditorKitChip()
    {
        if (! server.isRunning())
            return;
        const auto entry = test::oneKitEntry (sources.path(), packId, "Night", "1.0", source);
        test::serveCatalogue (server, { entry }, source, 300);
        if (! rig.loaded)
            return;
        rig.p().wireLibrarySync (std::make_unique<online::BackendLibraryService> (test::settingsFor (server)));
        sync = rig.p().getLibrarySync();
        ready = sync != nullptr && testsupport::runMessageLoopUntil ([this] { return ! sync->refreshPending.load(); }, 8000)
                && sync->catalogueError.isEmpty();
        // Nothing plays but the auditions, past the master effects.
        for (auto& l : fieldsOf (rig.p()).pattern.lanes)
            l.steps = {};
        fieldsOf (rig.p()).parameters.getParameter (paramid::fxBypass)->setValueNotifyingHost (1.0f);
        rig.p().patternChanged();
        rig.tick();
    }
    // Lane 1's sound as its audition plays it through the audio callback, a quarter second.
    juce::AudioBuffer<float> heardAudition()
    {
        rig.p().requestAudition (0, true);
        juce::AudioBuffer<float> heard (1, 12000), block (rig.p().getTotalNumOutputChannels(), 480);
        for (int at = 0; at < 12000; at += 480)
        {
            juce::MidiBuffer midi;
            block.clear();
            rig.p().processBlock (block, midi);
            heard.copyFrom (0, at, block, 0, 0, 480);
        }
        return heard;
    }
    bool downloading() const
    {
        LibrarySync::Job job;
        return sync->jobFor (packId, job);
    }
    // Ticks until the pack is installed and library sync rests; false when it never does.
    bool tickUntilInstalled (const std::function<void()>& eachTick = {})
    {
        for (int i = 0; i < 1500; ++i)
        {
            testsupport::runMessageLoopUntil ([] { return false; }, 10);
            rig.tick();
            if (eachTick)
                eachTick();
            if (fieldsOf (rig.p()).library.packFile (packId).existsAsFile() && ! sync->isBusy())
            {
                rig.tick();
                return true;
            }
        }
        return false;
    }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder sources;
    const juce::String packId = "band.night." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    juce::File source;
    Rig rig;
    SoundBand& band = rig.band();
    LibrarySync* sync = nullptr;
    bool ready = false;
};
} // namespace

TEST_F (EditorKitChip, ALayersChipDownloadsItsKitAndTheLaneThenPlaysTheSoundItAskedFor)
{
    ASSERT_TRUE (ready);
    // Lane 1's kick stands in for the Night kit's kick.
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    lane.matches[0].ref = { packId, "kick1", {}, false };
    lane.matches[0].name = "Night Kit";
    rig.p().patternChanged();
    rig.show (0);
    ASSERT_EQ (band.kitChipLayer(), 0);
    EXPECT_EQ (band.shownLayerKits()[0].label, "Night Kit");
    EXPECT_EQ (band.shownLayerKits()[0].state, 1);
    const auto chip = band.kitChipRect();
    ASSERT_FALSE (chip.isEmpty());
    const auto standIn = heardAudition();
    EXPECT_GT (standIn.getMagnitude (0, 0, standIn.getNumSamples()), 0.01f) << "the stand-in plays";

    // A click on the chip starts the kit's download; the chip says so while it runs.
    rig.click (chip.getCentre().toFloat());
    EXPECT_TRUE (downloading()) << "the chip's click asks library sync for the kit";
    EXPECT_EQ (band.shownLayerKits()[0].state, 3);
    EXPECT_TRUE (band.kitChipRect().isEmpty()) << "no pill while it downloads";
    bool sawDownloading = false;
    ASSERT_TRUE (tickUntilInstalled ([&] { sawDownloading = sawDownloading || band.shownLayerKits()[0].state == 3; }));
    EXPECT_TRUE (sawDownloading);

    // Installed, the layer has its own sound back: the chip is gone and the lane plays the kick
    // it asked for, not the stand-in.
    EXPECT_EQ (band.kitChipLayer(), -1);
    const auto& now = fieldsOf (rig.p()).pattern.lanes[0];
    EXPECT_EQ (now.sample.packId, packId);
    EXPECT_EQ (now.sample.sampleId, "kick1");
    const auto real = heardAudition();
    EXPECT_GT (likenessToPackKick (real), 0.8);
    EXPECT_LT (likenessToPackKick (standIn), 0.5);
}

TEST_F (EditorKitChip, TheStatusCardsSyncFetchesTheSessionsMissingKit)
{
    ASSERT_TRUE (ready);
    // The session asks for the Night kit, which is not on this device.
    fieldsOf (rig.p()).kitPackId = packId;
    fieldsOf (rig.p()).kitId = "main";
    rig.p().reloadLaneSamples();
    rig.p().patternChanged();
    rig.show (0);
    const auto card = band.statusCard();
    ASSERT_EQ (card.kind, 3);
    EXPECT_EQ (card.action, "SYNC NIGHT PACK");
    rig.click (card.buttonRect.getCentre().toFloat());
    EXPECT_TRUE (downloading()) << "the card's click asks library sync for the kit";
    ASSERT_TRUE (tickUntilInstalled());

    // The kit is on the lanes now: the band shows lane 1's sound and its audition plays it.
    EXPECT_EQ (band.statusCard().kind, 0);
    ASSERT_NE (band.wavePeaks().sample(), nullptr);
    EXPECT_GT (likenessToPackKick (heardAudition()), 0.8);
}
