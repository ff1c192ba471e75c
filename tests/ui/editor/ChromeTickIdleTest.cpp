// The window's chrome on a tick that finds nothing changed: the kit chip is not made again, and
// each thing it is made from, and each master value the transport bar shows, still reaches the
// bars on the next tick.
#include "EditorRig.h"
#include "library/LoadedKit.h"
#include "processor/ParameterLayout.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Expects the chip to carry the editor's shown name and a key of pack id, colon and kit id. When
// the processor's kit index is negative, the expected key is empty, whatever the two ids hold.
void expectChipShowsTheKit (DuskerEditor& ed, DuskerProcessor& p)
{
    const auto& state = ed.chromeSection().topBarComponent().state;
    EXPECT_EQ (state.kitName, ed.shownKitName());
    const bool listed = p.currentKitIndex() >= 0;
    EXPECT_EQ (state.kitKey, listed ? fieldsOf (p).kitPackId + ":" + fieldsOf (p).kitId : juce::String());
}

// Takes the value in the parameter's own units and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. An unknown id fails the assertion and returns before the pointer
// is used.
void setParameter (DuskerProcessor& p, const char* id, float value)
{
    auto* parameter = fieldsOf (p).parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST (ChromeTickIdle, KitChipIsMadeOnlyWhenItsInputsMovedAndEachMoveShowsOnTheNextTick)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    const auto& kits = fieldsOf (p).library.getKits();
    ASSERT_FALSE (kits.empty());

    rig.tick();
    // The baseline is read after a first tick, so chips made while the window was opening don't
    // count against the five idle ticks.
    const auto made = ed.tickState().kitChipsMade;
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ (ed.tickState().kitChipsMade, made) << "nothing moved: the chip is not made again";
    expectChipShowsTheKit (ed, p);

    struct Case
    {
        const char* name;
        std::function<void()> move;
    };
    // The cases share one rig, so their order matters: each starts from the state the last one
    // left, and the final case goes back to a library kit for the check after the loop. The
    // lambdas capture by reference, so kits[0] is read when that case runs, after the list was
    // rebuilt.
    const Case cases[] = {
        { "a kit outside the library", [&] { fieldsOf (p).kitPackId = "user.gone"; fieldsOf (p).kitId = "gone"; } },
        { "the sound bank's kit name", [&] {
             auto kit = std::make_unique<LoadedKit>();
             kit->kitName = "BANK ONLY";
             fieldsOf (p).soundBank.publish (std::move (kit));
         } },
        { "the library's kit list made again", [&] { fieldsOf (p).library.rebuild(); } },
        { "a library kit", [&] { fieldsOf (p).kitPackId = kits[0].packId; fieldsOf (p).kitId = kits[0].kitId; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Counted before the move, so a chip made during the move or during the tick both satisfy
        // the check. The second tick below must then leave the count alone.
        const auto before = ed.tickState().kitChipsMade;
        c.move();
        rig.tick();
        EXPECT_GT (ed.tickState().kitChipsMade, before);
        expectChipShowsTheKit (ed, p);
        const auto after = ed.tickState().kitChipsMade;
        rig.tick();
        EXPECT_EQ (ed.tickState().kitChipsMade, after);
    }
    // The first library kit's name must show even though BANK ONLY was published to the sound bank
    // earlier in this run.
    EXPECT_EQ (ed.chromeSection().topBarComponent().state.kitName, kits[0].kitName);
}

TEST (ChromeTickIdle, TransportBarFollowsEachMasterValueItShows)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    rig.tick();
    const auto& view = ed.chromeSection().transportBarComponent().getView();

    struct Case
    {
        const char* id;
        float value;
        std::function<bool (const TransportView&)> shows;
    };
    // Mute and bypass are each switched on and then off on the same rig, so the off case follows a
    // real change. The balance gets a small tolerance because 0.8 goes through the 0 to 1
    // conversion.
    const Case cases[] = {
        { paramid::masterMute, 1.0f, [] (const TransportView& v) { return v.muted; } },
        { paramid::masterMute, 0.0f, [] (const TransportView& v) { return ! v.muted; } },
        { paramid::fxBypass, 1.0f, [] (const TransportView& v) { return v.fxBypassed; } },
        { paramid::fxBypass, 0.0f, [] (const TransportView& v) { return ! v.fxBypassed; } },
        { paramid::masterPan, 0.8f, [] (const TransportView& v) { return std::abs (v.balance - 0.8f) < 1.0e-4f; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        setParameter (p, c.id, c.value);
        rig.tick();
        EXPECT_TRUE (c.shows (view));
        // The bar is also compared with the processor's own settings, exactly this time, and for
        // all three values, so a change to one that disturbed another would show.
        const auto master = p.masterSettings();
        EXPECT_EQ (view.muted, master.masterMute);
        EXPECT_EQ (view.fxBypassed, master.fxBypass);
        EXPECT_EQ (view.balance, master.masterPan);
    }
}
