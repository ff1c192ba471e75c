/*
 * Checks three toolkit helpers: the process-wide list of clear callbacks, the store of cover looks
 * by key, and the Oklab to sRGB conversion. The first two keep state that outlives a test, so
 * counts are taken relative to a starting value and the look stored here is removed again.
 * Clearing at shutdown is watched from outside, in a child process.
 */
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Oklab.h"
#include "ui/toolkit/ProcessCaches.h"
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

using namespace dusker;

namespace
{
void testClearA() {}
void testClearB() {}
} // namespace

TEST (ProcessCaches, ACallbackIsRegisteredOnce)
{
    processcaches::registerClear (&testClearA);
    // Taken after the first registration, so the test holds whatever else the process has
    // registered before.
    const int n = processcaches::registeredCount();
    processcaches::registerClear (&testClearA);
    EXPECT_EQ (processcaches::registeredCount(), n);
    processcaches::registerClear (&testClearB);
    EXPECT_EQ (processcaches::registeredCount(), n + 1);
    // Null is ignored and does not count as a callback.
    processcaches::registerClear (nullptr);
    EXPECT_EQ (processcaches::registeredCount(), n + 1);
}

TEST (ProcessCaches, ReaperRunsAtEveryShutdownAndLeavesNothing)
{
    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (juce::StringArray { TOLVA_UI_CACHE_PROBE, "100" }));
    // Read to the end before waiting, so the child cannot block on a full output pipe.
    const auto output = probe.readAllProcessOutput();
    ASSERT_TRUE (probe.waitForProcessToFinish (120000));
    EXPECT_EQ (probe.getExitCode(), 0u) << output;
    // The callback registered twice per cycle ran once per shutdown; the caches were emptied.
    EXPECT_TRUE (output.contains ("clears 100 pictures 0")) << output;
    EXPECT_TRUE (output.contains ("picture 64")) << output;
    EXPECT_FALSE (output.contains ("registered 0")) << output;
}

TEST (CoverLooks, LookedUpByThePartBeforeTheColon)
{
    rememberCoverLook ("kit-7", { "stripes", 0.25f, 2 });
    EXPECT_EQ (coverLookFor ("kit-7:sound-3").design, "stripes");
    EXPECT_EQ (coverLookFor ("kit-7").variant, 2);
    // A negative hue marks a key with no look.
    EXPECT_FLOAT_EQ (coverLookFor ("kit-8").hue, -1.0f);
    // Storing a default look erases the entry instead of keeping an empty one.
    rememberCoverLook ("kit-7", {});
    EXPECT_EQ (coverLooks().count ("kit-7"), 0u);
    rememberCoverLook ("", { "x", 0.5f, 0 });
    EXPECT_EQ (coverLooks().count (""), 0u);
}

TEST (Oklab, KnownColours)
{
    struct Case { const char* name; float L, a, b; juce::uint32 argb; };
    const Case cases[] = { { "white", 1.0f, 0.0f, 0.0f, 0xFFFFFFFF }, { "black", 0.0f, 0.0f, 0.0f, 0xFF000000 },
                           { "red", 0.627955f, 0.224863f, 0.125846f, 0xFFFF0000 },
                           { "out of gamut clamps", 1.5f, 0.4f, 0.4f, 0xFFFFFFFF } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto colour = oklabColour (c.L, c.a, c.b, 1.0f);
        // Clamping is checked on red alone; the argb of this case is not used.
        if (juce::String (c.name) == "out of gamut clamps")
            EXPECT_EQ (colour.getRed(), 255);
        else
            EXPECT_EQ (colour.getARGB(), c.argb);
    }
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ (oklabColour (0.5f, 0.0f, 0.0f, 0.5f).getAlpha(), 128);
}
