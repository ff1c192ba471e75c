// A display that tells no usable refresh rate is taken as 60 Hz; one that tells its rate keeps it.
#include "core/platform/RefreshRate.h"
#include <gtest/gtest.h>
#include <limits>

namespace dusker
{
TEST (RefreshRate, ADisplayWithoutAUsableRateGetsSixtyAndOneWithARateKeepsIt)
{
    using Rate = std::optional<double>;
    struct Case
    {
        Rate told;
        double used;
        bool filled;
    };
    const Case cases[] = {
        { std::nullopt, 60.0, true },                             // a virtual display tells none
        { 0.0, 60.0, true },                                      // some remote desktops tell 0
        { 0.4, 60.0, true },                                      // JUCE rounds it to 0
        { -50.0, 60.0, true },                                    // would stop the window's refresh
        { std::numeric_limits<double>::quiet_NaN(), 60.0, true }, // a mode with no timings
        { 59.94, 59.94, false },
        { 30.0, 30.0, false },
        { 144.0, 144.0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.told.has_value() ? juce::String (*c.told) : juce::String ("none"));
        juce::Array<juce::Displays::Display> displays;
        displays.add ({});
        displays.getReference (0).verticalFrequencyHz = c.told;
        EXPECT_EQ (platform::fillMissingRefreshRates (displays), c.filled);
        ASSERT_TRUE (displays[0].verticalFrequencyHz.has_value());
        EXPECT_DOUBLE_EQ (*displays[0].verticalFrequencyHz, c.used);
        EXPECT_FALSE (platform::fillMissingRefreshRates (displays)) << "a second pass has nothing to fill";
    }
}

TEST (RefreshRate, OnlyTheDisplaysWithoutARateChange)
{
    juce::Array<juce::Displays::Display> displays;
    displays.resize (3);
    displays.getReference (0).verticalFrequencyHz = 75.0;
    displays.getReference (2).verticalFrequencyHz = 120.0;
    EXPECT_TRUE (platform::fillMissingRefreshRates (displays));
    EXPECT_EQ (displays[0].verticalFrequencyHz, 75.0);
    EXPECT_EQ (displays[1].verticalFrequencyHz, platform::assumedRefreshHz);
    EXPECT_EQ (displays[2].verticalFrequencyHz, 120.0);
}
} // namespace dusker
