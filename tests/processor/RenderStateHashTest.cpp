// The take bounce's fingerprint of what plays: every parameter moves it, so a bounce is never
// handed out for settings it was not rendered with.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"

using namespace dusker;

TEST (RenderStateHash, EveryParameterMovesItAndMovingItBackRestoresIt)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    const auto& all = p.getParameters();
    ASSERT_FALSE (all.isEmpty());
    for (auto* parameter : all)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        SCOPED_TRACE (ranged->paramID.toRawUTF8());
        const float was = ranged->getValue();
        const auto before = p.renderStateHash();
        ranged->setValueNotifyingHost (was < 0.5f ? 1.0f : 0.0f);
        EXPECT_NE (p.renderStateHash(), before);
        ranged->setValueNotifyingHost (was);
        EXPECT_EQ (p.renderStateHash(), before);
    }
}
