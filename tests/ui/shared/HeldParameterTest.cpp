// A parameter held by its pointers reads what a look-up by name reads: the live value, the
// default while the live value is not a number, 0 for an id the state does not hold.
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/shared/HeldParameter.h"
#include <gtest/gtest.h>
#include <limits>
#include "ProcessorFields.h"

using namespace dusker;

TEST (HeldParameter, ReadsWhatALookUpByNameReads)
{
    DuskerProcessor p;
    for (const char* id : { paramid::swing, paramid::bpm, paramid::masterGain, paramid::masterMute })
    {
        SCOPED_TRACE (id);
        const HeldParameter held (fieldsOf (p).parameters, id);
        auto* parameter = fieldsOf (p).parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr);
        for (const float normalised : { 0.0f, 0.3f, 1.0f })
        {
            parameter->setValueNotifyingHost (normalised);
            EXPECT_EQ (held.value(), finiteParameterValue (fieldsOf (p).parameters, id));
            EXPECT_EQ (held.live(), fieldsOf (p).parameters.getRawParameterValue (id)->load());
        }
        // A value that is no number (a host's broken automation) reads as the default.
        fieldsOf (p).parameters.getRawParameterValue (id)->store (std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ (held.value(), parameter->convertFrom0to1 (parameter->getDefaultValue()));
        EXPECT_EQ (held.value(), finiteParameterValue (fieldsOf (p).parameters, id));
        EXPECT_TRUE (std::isnan (held.live()));
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }
    const HeldParameter missing (fieldsOf (p).parameters, "no such parameter");
    EXPECT_EQ (missing.value(), 0.0f);
    EXPECT_EQ (missing.live(), 0.0f);
}
