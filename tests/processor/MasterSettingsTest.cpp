/*
 * Checks that the processor's master settings and play feel are read from and written to its
 * parameters and seed fields.
 */
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (MasterSettings, ReadAndWrittenThroughTheParameters)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    const auto defaults = p.masterSettings();
    EXPECT_TRUE (defaults.ageOn);
    EXPECT_FLOAT_EQ (defaults.tapeMix, 0.35f);
    EXPECT_FALSE (defaults.reverbOn);

    testsupport::ParameterChangeCounter counter;
    p.addListener (&counter);
    // Writing back equal values must notify nobody. The count of 3 further down therefore comes
    // only from the gain, the bypass and the limiter mix.
    p.setMasterSettings (defaults);
    EXPECT_EQ (counter.changes, 0);

    auto m = defaults;
    m.masterGain = -6.0f;
    m.fxBypass = true;
    m.limiterMix = 0.25f;
    p.setMasterSettings (m);
    EXPECT_EQ (counter.changes, 3);
    const auto back = p.masterSettings();
    EXPECT_NEAR (back.masterGain, -6.0f, 1e-4);
    EXPECT_TRUE (back.fxBypass);
    EXPECT_NEAR (back.limiterMix, 0.25f, 1e-6);
    p.removeListener (&counter);
}

TEST (MasterSettings, PlayFeelCarriesTheSeeds)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    // The seeds are plain fields, while swing is set through its parameter, whose normalised 0.25
    // also reads back as 0.25.
    fieldsOf (p).humanizeSeed = 5;
    fieldsOf (p).probSeed = 7;
    fieldsOf (p).parameters.getParameter ("swing")->setValueNotifyingHost (0.25f);
    const auto feel = p.playFeel();
    EXPECT_EQ (feel.humanizeSeed, 5u);
    EXPECT_EQ (feel.chanceSeed, 7u);
    EXPECT_FLOAT_EQ (feel.swing, 0.25f);
}
