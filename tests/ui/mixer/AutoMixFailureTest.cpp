// A run whose result cannot be taken (the solver threw) ends with "AUTO MIX COULD NOT FINISH —
// THE LOOP IS AS IT WAS" and leaves the loop bit for bit as it was before the run.
#include "../editor/EditorRig.h"
#include "MessageLoop.h"
#include "processor/UndoHistory.h"
#include "ui/mixer/AutoMixRun.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The real processor's run, whose result throws when it is taken.
class ThrowingTake : public ProcessorMixTarget
{
public:
    using ProcessorMixTarget::ProcessorMixTarget;
    std::optional<juce::String> pollAutoMix() override
    {
        if (! ProcessorMixTarget::pollAutoMix().has_value())
            return std::nullopt;
        throw std::runtime_error ("the solver ran out of room");
    }
};
} // namespace

TEST (AutoMixFailure, ARunThatCannotFinishPutsTheLoopBack)
{
    test::EditorRig rig;
    rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0001ull; };
    ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
    auto& p = rig.p();
    const auto before = undoComparisonTree (p.captureUndoState());
    ThrowingTake target { p };
    AutoMixRun run { target };
    ASSERT_EQ (run.start (-1, 0.7f), "");
    ASSERT_TRUE (run.running());
    juce::String caption;
    double now = 0.0;
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&]
                                                   {
                                                       rig.block();
                                                       caption = run.tick (10, now += 10.0);
                                                       return ! run.running();
                                                   },
                                                   60000));
    EXPECT_EQ (caption, juce::String::fromUTF8 ("AUTO MIX COULD NOT FINISH \xe2\x80\x94 THE LOOP IS AS IT WAS"));
    const auto after = undoComparisonTree (p.captureUndoState());
    EXPECT_TRUE (after.isEquivalentTo (before)) << after.toXmlString();
}
