// The phone kit kept in step with the recordings the phone inbox landed: new items enter it in
// recording order, a changed part updates a row the user has not changed and no lane plays.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "online/PhoneRegistry.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
juce::String inboxId (int n) { return juce::String::formatted ("%08x-1111-4222-8333-%012x", n, n); }

class PhoneKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        phone = root.dataRoot().getChildFile ("Phone");
        registry = std::make_unique<PhoneRegistry> (root.dataRoot().getChildFile ("Phone inbox.json"), phone);
        PhoneInbox::shared()->setFolder (root.dataRoot());
        p = std::make_unique<DuskerProcessor> (root.root().getChildFile ("no content"));
    }

    void TearDown() override { PhoneInbox::shared()->setFolder ({}); }

    void land (int n, const char* recordedAt, const char* part, bool inKit)
    {
        PhoneLanded e;
        e.id = inboxId (n);
        e.name = "TAKE " + juce::String (n);
        e.file = phone.getChildFile ("TAKE " + juce::String (n) + ".wav");
        ASSERT_TRUE (writeTestWav (e.file, 0.5f));
        e.recordedAt = recordedAt;
        e.landedAt = recordedAt;
        e.part = part;
        e.inPhoneKit = inKit;
        ASSERT_TRUE (registry->updateRegistry ([e] (std::vector<PhoneLanded>& list) { list.push_back (e); }).wasOk());
    }

    void repart (int n, const char* part)
    {
        ASSERT_TRUE (registry->updateRegistry ([n, part] (std::vector<PhoneLanded>& list)
                                               {
                                                   for (auto& e : list)
                                                       if (e.id == inboxId (n))
                                                           e.part = part;
                                               }).wasOk());
    }

    const UserSample* row (int n) const
    {
        const auto* kit = p->library.findUserKit ("user.phone");
        if (kit != nullptr)
            for (const auto& s : kit->samples)
                if (s.id == inboxId (n))
                    return &s;
        return nullptr;
    }

    test::TempDataRoot root;
    juce::File phone;
    std::unique_ptr<PhoneRegistry> registry;
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (PhoneKitTest, LandedItemsEnterThePhoneKitAndFollowTheirPart)
{
    land (1, "2026-12-01T10:00:00Z", "kicks", true);
    land (2, "2026-12-01T09:00:00Z", "", true);
    land (3, "2026-12-01T08:00:00Z", "snares", false); // not for the kit
    land (4, "2026-12-01T10:00:00Z", "someday", true); // a part nobody knows
    EXPECT_TRUE (p->refreshPhoneKit());
    const auto* kit = p->library.findUserKit ("user.phone");
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->name, "PHONE");
    EXPECT_EQ (kit->source, "phone");
    ASSERT_EQ (kit->samples.size(), 3u);
    // Oldest first; equal times keep the inbox's order.
    EXPECT_EQ (kit->samples[0].id, inboxId (2));
    EXPECT_EQ (kit->samples[1].id, inboxId (1));
    EXPECT_EQ (kit->samples[2].id, inboxId (4));
    EXPECT_EQ (row (1)->kindOverride, SoundKind::kick);
    EXPECT_EQ (row (1)->heard, 2);
    EXPECT_FLOAT_EQ (row (1)->conf, 1.0f);
    EXPECT_EQ (row (1)->group, "KICKS");
    EXPECT_EQ (row (4)->group, "");
    EXPECT_EQ (row (4)->kindOverride, SoundKind::unknown);
    EXPECT_EQ (row (3), nullptr);
    EXPECT_FALSE (p->refreshPhoneKit()); // nothing new

    repart (1, "snares");
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    EXPECT_TRUE (p->refreshPhoneKit());
    EXPECT_EQ (row (1)->kindOverride, SoundKind::snare);
    EXPECT_EQ (row (1)->group, "SNARES");

    // Playing on a lane, or changed by the user, a row keeps what it is.
    SessionState st;
    auto lane = makeLane (Role::snare);
    lane.sample = { "user.phone", inboxId (1), {}, false };
    st.pattern.lanes.push_back (lane);
    p->openSession (std::move (st), true);
    EXPECT_TRUE (p->isPhoneSoundOnLanes (inboxId (1)));
    EXPECT_FALSE (p->isPhoneSoundOnLanes (inboxId (2)));
    repart (1, "kicks");
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    EXPECT_FALSE (p->refreshPhoneKit());
    EXPECT_EQ (row (1)->kindOverride, SoundKind::snare);

    EXPECT_EQ (p->removeKitFromMySounds ("user.phone").getErrorMessage(), "IT IS ON YOUR LANES");
}
