// The chop strip's bank in the real editor: a chopped break hands its bank to the chop voices,
// the pad keys then play its columns through the audio callback instead of the lanes, a key
// past the columns still plays its lane, and closing the strip gives the keys back to the
// lanes; of two banks handed over, the first is let go once the audio thread has moved on.
#include "EditorRig.h"
#include "LoudestBlock.h"
#include "MessageLoop.h"
#include "ui/editor/sound/EditorBreak.h"
#include <gtest/gtest.h>
#include <memory>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
const juce::File amen ("/usr/share/sonic-pi/samples/loop_amen.flac");

struct ChoppedRig : test::EditorRig
{
    ChoppedRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        // A rolled loop of six lanes or more, so that a pad key past the break's columns has a lane.
        auto seed = std::make_shared<std::uint64_t> (0x5eed0202ull);
        ed().patternSection().loopRoller().nextSeed = [seed] { return (*seed)++; };
        for (int roll = 0; roll < 16 && fieldsOf (p()).pattern.lanes.size() < 6; ++roll)
            ed().keyPressed (juce::KeyPress ('g', {}, 'g'));
    }
    ChopStrip& strip() { return ed().soundSection().breakFlow().strip(); }

    bool chopAmen()
    {
        ed().filesDropped ({ amen.getFullPathName() }, 550, 100);
        return testsupport::runMessageLoopUntil ([this] { tick(); return strip().currentMode() != ChopStrip::reading; }, 90000)
            && strip().currentMode() == ChopStrip::chopped;
    }

    // A pad key pressed and let go: whether it struck its lane pad, and what the next blocks play.
    struct Press
    {
        bool lanePad, chopSounds;
        float heard;
    };
    Press pressPadKey (char key, int pad)
    {
        test::loudestBlock (*this, 200); // what sounded before dies away
        EXPECT_TRUE (ed().keyPressed (juce::KeyPress (key, {}, key)));
        const bool lanePad = ((fieldsOf (p()).padInput.heldPadMask() >> pad) & 1u) != 0;
        ed().keyStateChanged (false);
        block();
        const bool chopSounds = ! fieldsOf (p()).chopVoices.isIdle();
        return { lanePad, chopSounds, test::loudestBlock (*this, 20) };
    }
};
} // namespace

TEST (ChopBankHandOver, PadKeysPlayTheChoppedColumnsWhileTheStripHoldsThem)
{
    if (! amen.existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    ChoppedRig rig;
    ASSERT_TRUE (rig.chopAmen());
    auto& chops = fieldsOf (rig.p()).chopVoices;
    ASSERT_TRUE (chops.hasBank());
    const int columns = (int) rig.strip().chopColumns().size();
    ASSERT_GE (columns, 2);
    ASSERT_LT (columns, 12);
    ASSERT_LT (columns, (int) fieldsOf (rig.p()).pattern.lanes.size()) << "a key past the columns needs a lane";
    if (fieldsOf (rig.p()).clock.displayPlaying.load())
        rig.ed().chromeSection().togglePlay();

    // "ZXCVASDFQWER" play pads 0..11.
    const char keys[] = "zxcvasdfqwer";
    struct Case
    {
        const char* name;
        int pad;
        bool chop;
    };
    const Case cases[] { { "the first column", 0, true },
                         { "the last column", columns - 1, true },
                         { "past the columns: its lane", columns, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto press = rig.pressPadKey (keys[c.pad], c.pad);
        EXPECT_EQ (rig.strip().flashingColumn(), c.chop ? c.pad : -1);
        EXPECT_EQ (press.lanePad, ! c.chop);
        EXPECT_EQ (press.chopSounds, c.chop);
        if (c.chop)
        {
            EXPECT_GT (press.heard, 0.01f) << "the chop is heard while the transport stands";
        }
        rig.settle();
    }

    // The chop key closes the strip: the next tick withdraws the bank and the keys play lanes.
    rig.ed().soundSection().breakFlow().pressChopKey();
    ASSERT_FALSE (rig.ed().soundSection().breakFlow().isChopStripOpen());
    rig.tick();
    EXPECT_FALSE (chops.hasBank());
    const auto lane = rig.pressPadKey ('z', 0);
    EXPECT_TRUE (lane.lanePad);
    EXPECT_FALSE (lane.chopSounds);
}

TEST (ChopBankHandOver, OfTwoBanksOnlyTheCurrentOneIsKeptOnceTheAudioMovedOn)
{
    test::EditorRig rig;
    auto a = std::make_shared<ChopBank::Bank>();
    auto b = std::make_shared<ChopBank::Bank>();
    const std::weak_ptr<const ChopBank::Bank> first = a, second = b;
    auto& chops = fieldsOf (rig.p()).chopVoices;
    rig.ed().soundSection().breakFlow().setChopStripOpen (true); // the tick keeps a bank only while the strip is open
    rig.ed().soundSection().adoptChopBank (std::move (a));
    rig.ed().soundSection().adoptChopBank (std::move (b));
    EXPECT_EQ (chops.heldBanks(), 2u) << "each bank is kept before the audio thread can see it";
    rig.block();
    rig.tick();
    EXPECT_TRUE (first.expired());
    EXPECT_FALSE (second.expired());
    EXPECT_EQ (chops.heldBanks(), 1u);

    // No bank stops the auditions; the next block and tick let the last one go.
    rig.ed().soundSection().adoptChopBank (nullptr);
    EXPECT_FALSE (chops.hasBank());
    chops.push (0, 1.0f);
    rig.block();
    EXPECT_TRUE (chops.isIdle());
    rig.tick();
    EXPECT_TRUE (second.expired());
}
