// The editor's keys as X11 delivers them: the built standalone program on a display of its own
// gets its keys from xdotool, so each key carries the text character the X server gives it (a
// control character under Ctrl), and what the keys did is read from the session it saves.
#include "StandaloneRun.h"

using namespace dusker::test::standalone;

namespace
{
// Closes the window and reads back the session it saved; null when there is none.
std::unique_ptr<juce::XmlElement> closeAndReadSession (StandaloneRun& program)
{
    program.end (Way::deleteWindow);
    program.expectSessionKept();
    const auto state = program.savedState();
    const auto* session = state != nullptr ? state->getChildByName ("DUSKER_SESSION") : nullptr;
    return session != nullptr ? std::make_unique<juce::XmlElement> (*session) : nullptr;
}

int hitsInBar (const juce::XmlElement& session, int bar)
{
    int n = 0;
    if (const auto* lanes = session.getChildByName ("LANES"))
        for (const auto* lane : lanes->getChildWithTagNameIterator ("LANE"))
            for (const auto* step : lane->getChildWithTagNameIterator ("STEP"))
                if (step->getIntAttribute ("index", -1) / 16 == bar)
                    n += step->getNumChildElements();
    return n;
}

int lockedLanes (const juce::XmlElement& session)
{
    int n = 0;
    if (const auto* lanes = session.getChildByName ("LANES"))
        for (const auto* lane : lanes->getChildWithTagNameIterator ("LANE"))
            n += lane->getBoolAttribute ("locked") ? 1 : 0;
    return n;
}
} // namespace

TEST (StandaloneKeys, TheKeyTableActsOnKeysFromTheXServer)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    StandaloneRun program (false);
    ASSERT_TRUE (program.ready) << program.printed();
    // A click on the empty page gives the editor the keys; G rolls on the fresh home's lanes.
    run ({ "xdotool", "mousemove", "--window", program.id(), "900", "700", "click", "1" });
    run ({ "xdotool", "key", "--window", program.id(), "g" });
    ASSERT_TRUE (waitFor ([&] { return program.lines().joinIntoString ("\n").contains ("roll ("); }, 10000));

    struct Case
    {
        const char* name;
        juce::StringArray keys;
        std::function<void (const juce::XmlElement& session)> check;
    };
    // Pressed in this order; each row's mark is read from the session saved at the end.
    const Case cases[] = {
        { "Ctrl+C copies the rolled bar, Ctrl+Z takes the roll back, Ctrl+V pastes the bar",
          { "ctrl+c", "ctrl+z", "ctrl+v" },
          [] (const juce::XmlElement& s) { EXPECT_GT (hitsInBar (s, 0), 0) << "nothing pasted"; } },
        { "= = - grow the loop twice and shrink it once", { "equal", "equal", "minus" },
          [] (const juce::XmlElement& s) { EXPECT_EQ (s.getIntAttribute ("numBars"), 2); } },
        { "Shift+K turns the click on", { "shift+k" },
          [] (const juce::XmlElement& s) { EXPECT_TRUE (s.getBoolAttribute ("clickOn")); } },
        { "L locks the shown lane", { "l" }, [] (const juce::XmlElement& s) { EXPECT_EQ (lockedLanes (s), 1); } },
        { "P shows the pads, where Delete deletes nothing; P again the steps", { "p", "Delete", "BackSpace", "p" },
          [] (const juce::XmlElement& s) { EXPECT_GT (hitsInBar (s, 0), 0); } },
    };
    for (const auto& c : cases)
    {
        juce::StringArray args { "xdotool", "key", "--window", program.id(), "--delay", "250" };
        args.addArray (c.keys);
        run (args);
    }
    // K keeps the loop as a take; the window's close saves the session.
    run ({ "xdotool", "key", "--window", program.id(), "k" });
    juce::Thread::sleep (1500);
    const auto session = closeAndReadSession (program);
    ASSERT_NE (session, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.check (*session);
    }
}

TEST (StandaloneKeys, TheWheelOverTheRemixControlStepsTheRemixAmount)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    StandaloneRun program (false);
    ASSERT_TRUE (program.ready) << program.printed();
    program.changeSession();
    // The amount between the remix control's step buttons, in the window's scale: two wheel
    // steps up from 25, and one over the GROOVES key, which leaves it. The window's title bar
    // sits above the 1100 x 668 editor.
    const auto size = program.size();
    const double scale = size.x / 1100.0;
    const int top = size.y - juce::roundToInt (668 * scale);
    const auto x = [scale] (int v) { return juce::String (juce::roundToInt (v * scale)); };
    const auto y = [scale, top] (int v) { return juce::String (top + juce::roundToInt (v * scale)); };
    run ({ "xdotool", "mousemove", "--window", program.id(), x (858), y (135), "click", "--delay", "250", "--repeat", "2", "4" });
    run ({ "xdotool", "mousemove", "--window", program.id(), x (900), y (102), "click", "4" });
    juce::Thread::sleep (1000);
    const auto session = closeAndReadSession (program);
    ASSERT_NE (session, nullptr);
    EXPECT_EQ (session->getIntAttribute ("varyPercent"), 35);
}
