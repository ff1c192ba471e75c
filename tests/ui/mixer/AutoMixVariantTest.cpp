// The result's two variants: a run that asked for another character than the loop's style
// suits offers the style's one too; choosing it is heard through the processor and drawn in
// its look, and choosing back returns the run's own mix bit for bit.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "LoopEnergy.h"
#include "MessageLoop.h"
#include "processor/UndoHistory.h"
#include "ui/mixer/AutoMixRun.h"
#include "ui/mixer/AutoMixShow.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct VariantRig
{
    VariantRig()
    {
        rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0001ull; };
        EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        show.onStage = [this] (int stage) { run.autoMixStage (stage); };
    }

    // Ticks the run and its show (and plays a block) until done says so.
    bool until (const std::function<bool()>& done, int ms = 120000)
    {
        return testsupport::runMessageLoopUntil ([&]
                                                 {
                                                     rig.block();
                                                     const auto said = run.tick (10, now += 10.0);
                                                     if (said.isNotEmpty())
                                                         caption = said;
                                                     show.show (run.line(), run.hasResult(), false);
                                                     return done();
                                                 },
                                                 ms);
    }

    double energy() { return test::loopEnergy (rig, test::loopSamples (rig.p())); }
    juce::ValueTree state() { return undoComparisonTree (rig.p().captureUndoState()); }

    test::EditorRig rig;
    ProcessorMixTarget target { rig.p() };
    AutoMixRun run { target };
    AutoMixShow show; // its timeline's stages reach the run as in the editor
    double now = 0.0;
    juce::String caption;
};
} // namespace

TEST (AutoMixVariant, TheOtherVariantIsHeardAndChoosingBackReturnsTheMix)
{
    VariantRig v;
    // Clean asked for: the style's own character is the other variant.
    ASSERT_EQ (v.run.start (0, 0.7f), "");
    ASSERT_TRUE (v.until ([&] { return v.run.hasResult(); }));
    v.run.skip();
    ASSERT_TRUE (v.until ([&] { return ! v.run.running() || (v.run.stage() == 9 && ! v.run.fading()); }));
    ASSERT_TRUE (v.run.running()) << v.caption;
    const auto result = v.run.runResult();
    ASSERT_NE (result->styleCharacter, result->character);
    const auto own = v.state();
    const double ownEnergy = v.energy();

    ASSERT_TRUE (v.run.chooseVariant (true));
    const auto dressed = [&] { return ! v.run.fading() && ! v.state().isEquivalentTo (own); };
    ASSERT_TRUE (v.until (dressed, 60000)) << "the other variant reaches the loop";
    const double otherEnergy = v.energy();
    const double moved = std::abs (otherEnergy - ownEnergy);
    EXPECT_GT (moved, 0.02 * ownEnergy) << "own " << ownEnergy << ", other " << otherEnergy;
    EXPECT_EQ (fieldsOf (v.rig.p()).pattern.master.assist.id, mixCharacterId ((MixCharacter) result->styleCharacter));

    ASSERT_TRUE (v.run.chooseVariant (false));
    ASSERT_TRUE (v.until ([&] { return ! v.run.fading(); }));
    EXPECT_TRUE (v.state().isEquivalentTo (own));
    EXPECT_NEAR (v.energy(), ownEnergy, moved / 4);

    // Chosen again (no second dressing) and kept: the loop keeps the other variant.
    ASSERT_TRUE (v.run.chooseVariant (true));
    ASSERT_TRUE (v.until ([&] { return ! v.run.fading(); }));
    v.run.keep();
    EXPECT_FALSE (v.run.running());
    EXPECT_NEAR (v.energy(), otherEnergy, moved / 4);
}

TEST (AutoMixVariant, AResultWithoutAnotherVariantOffersNone)
{
    AutoMixShow show;
    show.setBounds (0, 0, 1100, 700);
    auto r = std::make_shared<automix::Result>();
    r->character = r->styleCharacter = 5;
    show.setResult (r);
    EXPECT_TRUE (show.variantRect (0).isEmpty());
    EXPECT_TRUE (show.variantRect (1).isEmpty());
}

TEST (AutoMixVariant, TheChosenVariantIsDrawnInItsLook)
{
    AutoMixShow show;
    show.setBounds (0, 0, 1100, 700);
    show.laneColours = { 0xff3fb6a4 };
    auto r = std::make_shared<automix::Result>();
    r->character = 0;      // clean: no tint
    r->styleCharacter = 4; // crushed: purple, in steps
    r->amount = 1.0f;
    for (auto& w : r->waves)
    {
        w.lanes = 1;
        w.peaks.assign ((size_t) WavePicture::columns * 2, 0.6f);
    }
    show.open (true);
    while (show.tick (16)) {}
    show.setResult (r);
    AutoMixTimeline line;
    line.heard = line.running = true;
    line.time = 4.0f;
    line.stage = 9;
    show.show (line, true, false);
    EXPECT_FLOAT_EQ (show.shownChoice(), 0.0f);

    std::vector<bool> asked;
    show.onVariant = [&] (bool other) { asked.push_back (other); };
    const auto other = show.variantRect (1).getCentre();
    show.mouseDown (test::mouseAt (show, other.x, other.y));
    const auto own = show.variantRect (0).getCentre();
    show.mouseDown (test::mouseAt (show, own.x, own.y));
    EXPECT_EQ (asked, (std::vector<bool> { true, false }));
    EXPECT_TRUE (show.variantRect (0).getRight() < show.variantRect (1).getX());
    EXPECT_TRUE (AutoMixShow::fieldRect().contains (show.variantRect (0)));

    // The band's colour at the picture's middle, then after choosing the crushed variant.
    auto bandColour = [&] { return test::snapshot (show).getPixelAt (550, 130); };
    const auto clean = bandColour();
    show.setVariantChosen (true);
    EXPECT_TRUE (show.variantChosen());
    show.tick (150);
    const float halfway = show.shownChoice();
    EXPECT_GT (halfway, 0.0f);
    EXPECT_LT (halfway, 4.0f);
    while (show.tick (16)) {}
    EXPECT_FLOAT_EQ (show.shownChoice(), 4.0f);
    const auto crushed = bandColour();
    EXPECT_GT (std::abs (crushed.getFloatRed() - clean.getFloatRed()) + std::abs (crushed.getFloatBlue() - clean.getFloatBlue()), 0.2f)
        << clean.toDisplayString (true) << " then " << crushed.toDisplayString (true);
}
