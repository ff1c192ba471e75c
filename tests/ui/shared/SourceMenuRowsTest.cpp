// The rows every recording source menu shows: input devices with their channels, the host's
// side-chain input and the phone; which row is ticked; and the host's side-chain words.
#include "ui/shared/SourceMenuRows.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The labels carry UTF-8 bytes as hex escapes, which a plain juce::String constructor would not
// decode. A hex escape also swallows any hex digits after it, so the space in "\xb7 CALL" must
// stay or the C would join the byte.
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

// Flattens a row's state into one string so that a whole menu compares in a single check: text,
// then tick, then the disabled mark, then the detail. Children are not followed, so a device with
// channels reads like a plain row here.
juce::StringArray texts (const std::vector<InkMenu::Item>& rows)
{
    juce::StringArray out;
    for (const auto& r : rows)
        out.add (r.text + (r.ticked ? " [x]" : "") + (r.enabled ? "" : " (off)") + (r.detail.isNotEmpty() ? " / " + r.detail : juce::String()));
    return out;
}

const kit::InputDevice deskMic { "Desk Microphone", false, { "1" } };
const kit::InputDevice interfaceTwo { "Audio Interface", false, { "1", "2" } };
// True marks the device whose row gets the call quality wording, and the empty list means it names
// no channels.
const kit::InputDevice headset { "Bluetooth Headset", true, {} };

TEST (SourceMenuRows, ShowTheInputsTheHostAndThePhone)
{
    struct Case
    {
        const char* name;
        SourceChoices choices;
        MicSource current;
        juce::StringArray want;
    };
    const juce::String hint = "ROUTE A TRACK TO TOLVA'S SIDECHAIN";
    // The second case lists the headset first, yet with nothing remembered the tick goes to the
    // desk microphone, so list order alone does not decide. In the running capture case the
    // remembered name is the desk microphone, but the label of the capture in progress moves the
    // tick to the interface.
    const Case cases[] {
        { "nothing at all", {}, {}, { utf8 ("NO MIC FOUND \xe2\x80\x94 DROP A FILE (off)") } },
        { "the preferred device is ticked", { { headset, deskMic }, false, {}, {}, false, false }, {},
          { utf8 ("BLUETOOTH HEADSET  \xc2\xb7 CALL QUALITY / HEADPHONES DROP TO CALL QUALITY WHILE IT LISTENS"), "DESK MIC [x]" } },
        { "the remembered device", { { deskMic, interfaceTwo }, false, {}, {}, false, false }, { "Audio Interface", 1, false, false, {} },
          { "DESK MIC", "AUDIO INTERFACE [x]" } },
        { "a remembered device that went away", { { deskMic }, false, {}, {}, false, false }, { "Gone Mic", 0, false, false, {} },
          { "DESK MIC [x]" } },
        { "the running capture wins", { { deskMic, interfaceTwo }, false, {}, {}, false, false },
          { "Desk Microphone", 0, false, false, utf8 ("AUDIO INTERFACE \xc2\xb7 INPUT 2") }, { "DESK MIC", "AUDIO INTERFACE [x]" } },
        { "the host input is chosen", { { deskMic }, true, "ABLETON LIVE", hint, false, false }, { {}, 0, true, false, {} },
          { "DESK MIC", "ABLETON LIVE [x] / " + hint } },
        { "no host row where the host input is not usable", { { deskMic }, false, "FL STUDIO", hint, false, false }, {},
          { "DESK MIC [x]" } },
        { "a phone that needs a sign-in", { {}, false, {}, {}, true, false }, {},
          { utf8 ("NO MIC FOUND \xe2\x80\x94 DROP A FILE (off)"), "YOUR PHONE (off) / SIGN IN TO TOLVA TO USE IT" } },
        { "the phone is chosen", { { deskMic }, false, {}, {}, true, true }, { {}, 0, false, true, {} },
          { "DESK MIC", "YOUR PHONE [x]" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The picks are empty, so rows must be buildable with no callback set.
        EXPECT_EQ (texts (sources::rows (c.choices, c.current, {})), c.want);
    }
}

TEST (SourceMenuRows, AManyChannelDeviceIsASubmenuOfItsChannels)
{
    juce::String picked;
    int pickedChannel = -1;
    SourcePicks picks;
    picks.input = [&] (const juce::String& name, int channel) { picked = name; pickedChannel = channel; };
    struct Case
    {
        const char* name;
        int remembered;
        juce::StringArray want;
    };
    // Channels count from 0 while the labels count from 1, so remembered channel 1 ticks "INPUT
    // 2". Channel 5 does not exist on a two-channel device and falls back to channel 0.
    const Case cases[] {
        { "the second channel", 1, { "INPUT 1", "INPUT 2 [x]" } },
        { "a channel past the last counts as the first", 5, { "INPUT 1 [x]", "INPUT 2" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto rows = sources::rows ({ { interfaceTwo }, false, {}, {}, false, false }, { "Audio Interface", c.remembered, false, false, {} }, picks);
        ASSERT_EQ (rows.size(), 1u);
        EXPECT_TRUE (rows[0].isSubmenuRow());
        EXPECT_TRUE (rows[0].ticked);
        // The device row has no action of its own, because the choice is made on one of its
        // children.
        EXPECT_EQ (rows[0].action, nullptr);
        EXPECT_EQ (texts (rows[0].children), c.want);
        rows[0].children[1].action();
        // The callback gets the device's own name, not the upper-case label the menu shows, since
        // that name is what a remembered source is matched by.
        EXPECT_EQ (picked, "Audio Interface");
        EXPECT_EQ (pickedChannel, 1) << "the second channel row remembers channel 1";
    }
}

TEST (SourceMenuRows, TheSideChainHintFollowsTheHost)
{
    struct Case
    {
        const char* name;
        sources::HostFamily host;
        const char* want;
    };
    // Each flag stands for one family of hosts. With all three false the general wording is used.
    const Case cases[] {
        { "Live", { true, false, false }, "PICK A TRACK IN TOLVA'S SIDECHAIN" },
        { "Logic, GarageBand, MainStage", { false, true, false }, "PICK A TRACK IN TOLVA'S SIDE CHAIN MENU" },
        { "Cubase, Nuendo", { false, false, true }, "SEND A TRACK TO TOLVA'S SIDE-CHAIN" },
        { "any other", {}, "ROUTE A TRACK TO TOLVA'S SIDECHAIN" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (sources::sidechainHint (c.host), c.want);
    }
    EXPECT_EQ (sources::sidechainHint (sources::currentHostFamily()), "ROUTE A TRACK TO TOLVA'S SIDECHAIN") << "no host here";
}
} // namespace
} // namespace dusker
