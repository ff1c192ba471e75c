// The kit the top bar's chooser shows outlives a restart of the standalone program: a session
// cleared of every lane and take is saved with the kit it was showing, so the chooser does not
// read "No kit" when the program starts again.
#include "StandaloneRun.h"

using namespace dusker::test::standalone;

namespace
{
// A click at a place of the editor's 1100 x 668 space, in the window's pixels at its scale,
// below JUCE's own title strip.
void clickAt (const StandaloneRun& program, int x, int y)
{
    const auto size = program.size();
    const double scale = size.x / 1100.0;
    const auto px = juce::String (juce::roundToInt (x * scale));
    const auto py = juce::String (juce::roundToInt (y * scale + size.y - 668.0 * scale));
    run ({ "xdotool", "mousemove", "--window", program.id(), px, py, "click", "1" });
}

juce::String savedKit (const StandaloneRun& program)
{
    const auto state = program.savedState();
    const auto* session = state != nullptr ? state->getChildByName ("DUSKER_SESSION") : nullptr;
    return session != nullptr ? session->getStringAttribute ("packId") + "/" + session->getStringAttribute ("kitId") : juce::String();
}
} // namespace

TEST (StandaloneKit, ClearingEverythingKeepsTheKitAcrossARestart)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    StandaloneRun program (false);
    ASSERT_TRUE (program.ready) << program.printed();
    program.changeSession(); // G rolls with the factory kit
    program.end (Way::terminate);
    ASSERT_TRUE (program.ended());
    const auto rolled = savedKit (program);
    ASSERT_TRUE (rolled.startsWith ("tolva.factory/")) << rolled;

    ASSERT_TRUE (program.open());
    // The beta's feedback notice comes 1.8 s after the window and is answered with Escape.
    juce::Thread::sleep (2500);
    clickAt (program, 550, 300);
    run ({ "xdotool", "key", "--window", program.id(), "Escape" });
    juce::Thread::sleep (500);
    clickAt (program, 365, 22);  // Clear
    juce::Thread::sleep (800);
    clickAt (program, 392, 128); // Clear everything, and again to confirm
    juce::Thread::sleep (500);
    clickAt (program, 392, 128);
    juce::Thread::sleep (1500);
    program.end (Way::terminate);
    ASSERT_TRUE (program.ended());
    const auto state = program.savedState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (keptTakes (*state), 0) << "the session was not cleared";
    EXPECT_EQ (savedKit (program), rolled);
}
