// The ducking editor as a user drives it: its readouts, choosing a source, the switch, and
// knobs that answer only while the lane really ducks.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/RoleTables.h"
#include "ui/mixer/PullEditor.h"

using namespace dusker;
using dusker::test::mouseAt;

namespace
{
// GoogleTest builds a new fixture for each test, so the lanes and the counter start afresh. gui is
// the first member because JUCE has to be up before the components and go after them. The editor
// is opened on lane 1, and its menu items are caught in a vector so that a test can run an action
// without a popup.
struct PullFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    PullEditor pull;
    PatternModel pattern;
    int changes = 0;
    std::vector<InkMenu::Item> menu;

    PullFixture()
    {
        window.setSize (1100, 668);
        window.addChildComponent (pull);
        pattern.lanes.resize (3);
        pattern.lanes[0].name = "Kick";
        pattern.lanes[1].name = "Bass";
        pull.onChanged = [this] { ++changes; };
        pull.onMenu = [this] (std::vector<InkMenu::Item> items, juce::Point<int>, int) { menu = std::move (items); };
        EXPECT_TRUE (pull.openFor (pattern, 1, 120.0, { 500, 300, 60, 20 }));
    }
    // Valid only while the pattern has at least two lanes, so a test that removes lane 1 must not
    // call it.
    Lane& lane() { return pattern.lanes[1]; }
    void press (juce::Point<int> at, int clicks = 1)
    {
        pull.mouseDown (mouseAt (pull, at.toFloat(), juce::ModifierKeys::leftButtonModifier, clicks));
        pull.mouseUp (mouseAt (pull, at.toFloat(), juce::ModifierKeys::leftButtonModifier, clicks));
    }
    void dragKnob (int k, float dy)
    {
        const auto at = pull.knobCell (k).getCentre().toFloat();
        pull.mouseDown (mouseAt (pull, at));
        pull.mouseDrag (mouseAt (pull, at.translated (0.0f, -dy)));
        pull.mouseUp (mouseAt (pull, at.translated (0.0f, -dy)));
    }
};
} // namespace

TEST_F (PullFixture, ReadoutsRoundAsShown)
{
    struct Case
    {
        float amount, attack, release;
        const char* depthText;
        const char* attackText;
        const char* releaseText;
    };
    // Depth is -20 * log10 (1 - amount): 0.99 gives 40 dB, 0.5 gives 6.02 and shows 6, and 0.003
    // gives about 0.03 and shows NONE. Times round to whole milliseconds, so 12.5 becomes 13 and
    // 0.4 shows INSTANT. A release of 0 reads as 120 ms.
    const Case cases[] = {
        { 0.99f, 0.0004f, 0.0f, "40 DB", "INSTANT", "120 MS" },
        { 0.5f, 0.0125f, 0.18f, "6 DB", "13 MS", "180 MS" },
        { 0.003f, 0.06f, 0.9f, "NONE", "60 MS", "900 MS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depthText);
        lane().duckAmt = c.amount;
        lane().duckAtk = c.attack;
        lane().duckRel = c.release;
        EXPECT_EQ (pull.paramText (0), c.depthText);
        EXPECT_EQ (pull.paramText (1), c.attackText);
        EXPECT_EQ (pull.paramText (2), c.releaseText);
    }
}

TEST_F (PullFixture, ChoosingASourceSwitchesDuckingOnWithUsableValues)
{
    // Amount and release start at zero to show that choosing a source fills them in, with 0.5 and
    // 0.18 s.
    lane().duckAmt = 0.0f;
    lane().duckRel = 0.0f;
    lane().duckOn = false;
    press (pull.sourceRow().getCentre());
    // One entry for no source plus each lane except the edited one, so an item's position is not
    // its lane number: menu[1] is lane 0, while menu[2] is lane 2.
    ASSERT_EQ (menu.size(), 3u);
    EXPECT_EQ (menu[0].text, "NOTHING");
    EXPECT_TRUE (menu[0].ticked);
    EXPECT_EQ (menu[1].text, "KICK");
    EXPECT_EQ (menu[2].text, roleLabel (pattern.lanes[2].role));
    menu[1].action();
    EXPECT_EQ (lane().duckSrc, 0);
    EXPECT_TRUE (lane().duckOn);
    EXPECT_FLOAT_EQ (lane().duckAmt, 0.5f);
    EXPECT_FLOAT_EQ (lane().duckRel, 0.18f);
    EXPECT_TRUE (pull.isDucking());

    // NOTHING keeps the switch as it was, but without a source nothing ducks.
    press (pull.sourceRow().getCentre());
    menu[0].action();
    EXPECT_EQ (lane().duckSrc, -1);
    EXPECT_TRUE (lane().duckOn);
    EXPECT_FALSE (pull.isDucking());
}

TEST_F (PullFixture, KnobsAnswerOnlyWhileTheLaneDucks)
{
    struct Case
    {
        const char* name;
        int source;
        bool on;
        bool answers;
    };
    const Case cases[] = {
        { "ducking under the kick", 0, true, true },
        { "switched off", 0, false, false },
        { "under itself", 1, true, false },
        { "no source", -1, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane().duckSrc = c.source;
        lane().duckOn = c.on;
        // Set again in each round, because the first case moves it to 0.7.
        lane().duckAmt = 0.5f;
        dragKnob (0, 30.0f);
        // A drag of 150 px spans the whole range, so 30 px upwards adds 30 / 150 = 0.2.
        EXPECT_FLOAT_EQ (lane().duckAmt, c.answers ? 0.7f : 0.5f);
    }
    // The switch flips, and a double-click resets the attack.
    lane().duckSrc = 0;
    lane().duckOn = false;
    press (pull.switchKey().getCentre());
    EXPECT_TRUE (lane().duckOn);
    lane().duckAtk = 0.03f;
    // The reset comes from a click count of 2 on the press itself; mouseDoubleClick is not called
    // here.
    press (pull.knobCell (1).getCentre(), 2);
    EXPECT_EQ (lane().duckAtk, 0.0f);
}

TEST_F (PullFixture, ALaneRemovedWhileOpenIsLeftAlone)
{
    pattern.lanes.resize (1);
    press (pull.switchKey().getCentre());
    press (pull.sourceRow().getCentre());
    EXPECT_TRUE (menu.empty());
    // Neither the two presses nor openFor in the fixture, which runs after onChanged is set, may
    // report a change.
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (pull.paramText (0), "");
}
