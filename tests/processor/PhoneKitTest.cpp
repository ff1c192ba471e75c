// The phone kit kept in step with the recordings the phone inbox landed: new items enter it in
// recording order, a changed part updates a row the user has not changed and no lane plays.
#include <gtest/gtest.h>
#include "HostileXml.h"
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "online/PhoneRegistry.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitProject.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// The number fills both the first and the last group in hex, so inboxId (1) is
// 00000001-1111-4222-8333-000000000001. Landed items use small numbers, while builtPhoneKit adds
// 100 for its item and 200 for its kit, so the ids of one test do not collide.
juce::String inboxId (int n) { return juce::String::formatted ("%08x-1111-4222-8333-%012x", n, n); }

// The registry writes the inbox file and the shared PhoneInbox serves what it last read from it. A
// test therefore writes through the registry, calls reload(), and only then asks the processor to
// refresh; without the reload the processor would still see the old list.
class PhoneKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        phone = root.dataRoot().getChildFile ("Phone");
        registry = std::make_unique<PhoneRegistry> (root.dataRoot().getChildFile ("Phone inbox.json"), phone);
        // Set before the processor is built, because the processor reads the inbox as it starts.
        PhoneInbox::shared()->setFolder (root.dataRoot());
        p = std::make_unique<DuskerProcessor> (root.root().getChildFile ("no content"));
    }

    // The inbox is one object for the whole process, so it would otherwise still point at this
    // test's temporary folder when the next test begins.
    void TearDown() override { PhoneInbox::shared()->setFolder ({}); }

    // An ASSERT in here leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    void land (int n, const char* recordedAt, const char* part, bool inKit)
    {
        PhoneLanded e;
        e.id = inboxId (n);
        e.name = "TAKE " + juce::String (n);
        e.file = phone.getChildFile ("TAKE " + juce::String (n) + ".wav");
        // The recording is written before its entry, so the registry does not name a file that is
        // not there yet.
        ASSERT_TRUE (writeTestWav (e.file, 0.5f));
        e.recordedAt = recordedAt;
        e.landedAt = recordedAt;
        e.part = part;
        e.inPhoneKit = inKit;
        ASSERT_TRUE (registry->updateRegistry ([e] (std::vector<PhoneLanded>& list) { list.push_back (e); }).wasOk());
    }

    // Changes the registry alone. The new part reaches the processor after the next reload() and
    // refresh, and an id that matches no entry leaves the list as it was.
    void repart (int n, const char* part)
    {
        ASSERT_TRUE (registry->updateRegistry ([n, part] (std::vector<PhoneLanded>& list)
                                               {
                                                   for (auto& e : list)
                                                       if (e.id == inboxId (n))
                                                           e.part = part;
                                               }).wasOk());
    }

    // A phone kit marked built, with its project in the built kits folder (or a file that is no project).
    void builtPhoneKit (int n, const juce::String& projectId, bool xml)
    {
        PhoneLanded e;
        e.id = inboxId (100 + n);
        e.name = "TAKE";
        e.file = phone.getChildFile ("KIT TAKE " + juce::String (n) + ".wav");
        ASSERT_TRUE (writeTestWav (e.file, 0.5f));
        e.recordedAt = e.landedAt = "2026-12-01T10:00:00Z";
        // The item belongs to a phone kit with an id of its own. That kit id, not the item's,
        // names the built kit's folder below.
        e.memberOf.id = inboxId (200 + n);
        e.memberOf.name = "KIT";
        e.memberOf.parts = { "kicks" };
        e.kitBuilt = true;
        ASSERT_TRUE (registry->updateRegistry ([e] (std::vector<PhoneLanded>& list) { list.push_back (e); }).wasOk());

        // The folder always takes its name from the phone kit, while projectId goes only into the
        // XML. A caller can so make the two disagree.
        const auto id = "user.built." + inboxId (200 + n);
        const auto folder = kit::childFile (builtKitsFolder(), id);
        const auto file = folder.getChildFile ("build.xml");
        if (! xml)
        {
            ASSERT_TRUE (test::writeTextFile (file, "this is not a project"));
            // The entry is already marked built at this point, so the refresh has a reason to look
            // at the unreadable file.
            return;
        }
        kit::KitProject project;
        project.id = projectId;
        project.name = "BUILT " + juce::String (n);
        auto* sound = project.makeSound ("kicks", 0);
        ASSERT_NE (sound, nullptr);
        sound->raw[0] = "k.wav";
        ASSERT_TRUE (writeTestWav (kit::soundFile (*sound, folder), 0.5f));
        // Also succeeds when the folder is already there.
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (project.toValueTree().createXml()->writeTo (file));
    }

    // Gives nullptr both when there is no phone kit and when the kit has no such row. The pointer
    // goes into the kit's samples, so the tests ask again after each refresh instead of keeping
    // it.
    const UserSample* row (int n) const
    {
        const auto* kit = fieldsOf (*p).library.findUserKit ("user.phone");
        if (kit != nullptr)
            for (const auto& s : kit->samples)
                if (s.id == inboxId (n))
                    return &s;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the processor and the registry are gone before
    // the temporary folder they work in.
    test::TempDataRoot root;
    juce::File phone;
    std::unique_ptr<PhoneRegistry> registry;
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (PhoneKitTest, LandedItemsEnterThePhoneKitAndFollowTheirPart)
{
    // Items 1 and 4 share a time to test ties, 2 is older though it lands later, and 3 is the
    // oldest but must stay out. The expected order is 2, 1, 4.
    land (1, "2026-12-01T10:00:00Z", "kicks", true);
    land (2, "2026-12-01T09:00:00Z", "", true);
    land (3, "2026-12-01T08:00:00Z", "snares", false); // not for the kit
    land (4, "2026-12-01T10:00:00Z", "someday", true); // a part nobody knows
    ASSERT_TRUE (PhoneInbox::shared()->reload()); // the instance read the inbox when it started
    // The result tells whether the kit changed: true for new rows and for a part that was
    // followed, false when there is nothing to do or the row has to stay as it is.
    EXPECT_TRUE (p->refreshPhoneKit());
    const auto* kit = fieldsOf (*p).library.findUserKit ("user.phone");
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
    // An unknown part does not keep the recording out; its row just has no group and no kind.
    EXPECT_EQ (row (4)->group, "");
    EXPECT_EQ (row (4)->kindOverride, SoundKind::unknown);
    EXPECT_EQ (row (3), nullptr);
    EXPECT_FALSE (p->refreshPhoneKit()); // nothing new

    // No lane plays the row yet and the user has not touched it, so it follows the inbox from kick
    // to snare.
    repart (1, "snares");
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    EXPECT_TRUE (p->refreshPhoneKit());
    EXPECT_EQ (row (1)->kindOverride, SoundKind::snare);
    EXPECT_EQ (row (1)->group, "SNARES");

    // Playing on a lane, or changed by the user, a row keeps what it is.
    SessionState st;
    auto lane = makeLane (Role::snare);
    // The lane refers to the recording by kit id and sample id, which is what makes it count as
    // playing.
    lane.sample = { "user.phone", inboxId (1), {}, false };
    st.pattern.lanes.push_back (lane);
    p->openSession (std::move (st), true);
    EXPECT_TRUE (p->isPhoneSoundOnLanes (inboxId (1)));
    EXPECT_FALSE (p->isPhoneSoundOnLanes (inboxId (2)));
    repart (1, "kicks");
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    // The inbox now says kicks, but the row is on a lane: it stays a snare and the refresh reports
    // no change.
    EXPECT_FALSE (p->refreshPhoneKit());
    EXPECT_EQ (row (1)->kindOverride, SoundKind::snare);

    // The same lane also blocks removing the whole kit, and the reason comes back as the error
    // text.
    EXPECT_EQ (p->removeKitFromMySounds ("user.phone").getErrorMessage(), "IT IS ON YOUR LANES");
}

// Imported kits' folders are searched once for a cover, in the background.
TEST_F (PhoneKitTest, FolderCoversAreAdoptedOnce)
{
    auto imported = [&] (const char* id, const char* folderName, bool picture)
    {
        const auto folder = root.root().getChildFile (folderName);
        UserKit kit;
        kit.id = id;
        kit.name = folderName;
        kit.source = "imported";
        kit.folder = folder.getFullPathName();
        UserSample s;
        s.id = "s";
        s.name = "S";
        s.path = folder.getChildFile ("kick.wav").getFullPathName();
        EXPECT_TRUE (writeTestWav (s.path, 0.5f));
        kit.samples.push_back (s);
        if (picture)
        {
            juce::Image image (juce::Image::RGB, 256, 256, true);
            image.clear (image.getBounds(), juce::Colours::orange);
            // The folder exists by now because the WAV was written into it. The stream closes at
            // the end of this block, so the picture is complete before the kit is put in the
            // library.
            juce::FileOutputStream out (folder.getChildFile ("cover.jpg"));
            EXPECT_TRUE (juce::JPEGImageFormat().writeImageToStream (image, out));
        }
        EXPECT_TRUE (fieldsOf (*p).library.putUserKit (kit));
    };
    imported ("user.000000000000000000000000000000c1", "WITH COVER", true);
    imported ("user.000000000000000000000000000000c2", "NO PICTURE", false);

    p->adoptFolderCovers();
    // The search runs in the background and its outcome arrives through the message loop, so the
    // test has to pump it. One run covers both kits, which is why the count is 1 and not 2.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return fieldsOf (*p).coverAdoptions == 1; }, 10000));
    const auto* with = fieldsOf (*p).library.findUserKit ("user.000000000000000000000000000000c1");
    const auto* without = fieldsOf (*p).library.findUserKit ("user.000000000000000000000000000000c2");
    EXPECT_TRUE (with->coverSought);
    // The kit's artwork is a file in the covers folder, not the picture inside the imported
    // folder.
    EXPECT_TRUE (juce::File (with->artwork).isAChildOf (kitCoversFolder()));
    EXPECT_TRUE (juce::File (with->artwork).existsAsFile());
    // A search that found nothing is remembered too; otherwise the second call below would look
    // through this folder again.
    EXPECT_TRUE (without->coverSought);
    EXPECT_EQ (without->artwork, "");

    p->adoptFolderCovers(); // nothing left to search
    // The condition never holds, so this simply pumps messages for 200 ms, time for an unwanted
    // second search to report itself.
    runMessageLoopUntil ([] { return false; }, 200);
    EXPECT_EQ (fieldsOf (*p).coverAdoptions, 1);
}

// Kits built from phone kits are registered from their project, once, and only when the project
// is readable and names that kit.
TEST_F (PhoneKitTest, BuiltKitsAreRegisteredFromTheirProject)
{
    builtPhoneKit (1, "user.built." + inboxId (201), true);
    builtPhoneKit (2, "user.built." + inboxId (999), true); // names another kit
    builtPhoneKit (3, {}, false);
    ASSERT_TRUE (PhoneInbox::shared()->reload());

    // The result lists only the ids registered by this call. Kit 202 is left out because its
    // project names 999, and kit 203 because its file cannot be read as a project.
    EXPECT_EQ (p->refreshBuiltKits(), juce::StringArray { "user.built." + inboxId (201) });
    const auto* kit = fieldsOf (*p).library.findUserKit ("user.built." + inboxId (201));
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->name, "BUILT 1");
    EXPECT_EQ (kit->samples.size(), 1u);
    EXPECT_EQ (fieldsOf (*p).library.findUserKit ("user.built." + inboxId (202)), nullptr);
    EXPECT_EQ (fieldsOf (*p).library.findUserKit ("user.built." + inboxId (203)), nullptr);
    // The two refused kits are still marked built in the inbox, and they are refused again here.
    EXPECT_TRUE (p->refreshBuiltKits().isEmpty()); // already there
}

TEST_F (PhoneKitTest, HostileBlobCountsInABuiltProjectNeitherThrowNorLoseTheKit)
{
    const auto id = "user.built." + inboxId (201);
    builtPhoneKit (1, id, true);
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    testsupport::forEachHostileForm (kit::childFile (builtKitsFolder(), id).getChildFile ("build.xml"), [&] {
        juce::StringArray registered;
        // The list is declared outside the macro because the assertion runs its statement in a
        // block of its own.
        ASSERT_NO_THROW (registered = p->refreshBuiltKits());
        EXPECT_EQ (registered, juce::StringArray { id });
        ASSERT_NE (fieldsOf (*p).library.findUserKit (id), nullptr);
        EXPECT_EQ (fieldsOf (*p).library.findUserKit (id)->name, "BUILT 1");
        // The next form needs the kit to be absent: a kit already in the library is not registered
        // again, and the returned list would be empty.
        ASSERT_TRUE (fieldsOf (*p).library.removeUserKit (id));
    });
}

TEST_F (PhoneKitTest, ANewInstanceStartsWithThePhoneKitAndTheBuiltKits)
{
    land (1, "2026-12-01T10:00:00Z", "kicks", true);
    builtPhoneKit (1, "user.built." + inboxId (201), true);
    ASSERT_TRUE (PhoneInbox::shared()->reload());
    // The fixture's own processor started with an empty inbox and is never refreshed here, so only
    // a second one can show what start-up brings in.
    const auto fresh = std::make_unique<DuskerProcessor> (root.root().getChildFile ("no content"));
    const auto* phoneKit = fieldsOf (*fresh).library.findUserKit ("user.phone");
    ASSERT_NE (phoneKit, nullptr);
    // Looks for the one row instead of counting rows, since builtPhoneKit lands an item of its own
    // as well.
    EXPECT_TRUE (std::any_of (phoneKit->samples.begin(), phoneKit->samples.end(),
                              [] (const UserSample& s) { return s.id == inboxId (1); }));
    EXPECT_NE (fieldsOf (*fresh).library.findUserKit ("user.built." + inboxId (201)), nullptr);
    EXPECT_EQ (fieldsOf (*fresh).undoHistory.undoCount(), 1) << "start-up leaves one base state";
}

// Recordings and built kits that arrived while a loop was open come with the next session
// opened, the host's or the user's, and a lane of it playing a new recording has its sound.
TEST_F (PhoneKitTest, AnOpenedSessionBringsNewRecordingsAndBuiltKits)
{
    // Both cases run on the same processor, so each needs its own number to have a recording the
    // kit does not hold yet.
    struct Case { const char* name; bool fromHost; int n; };
    const Case cases[] = { { "from the host", true, 1 }, { "by the user", false, 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        land (c.n, "2026-12-01T10:00:00Z", "kicks", true);
        builtPhoneKit (c.n, "user.built." + inboxId (200 + c.n), true);
        ASSERT_TRUE (PhoneInbox::shared()->reload());
        // Reloading the inbox does not touch the kit; the row has to come from openSession.
        ASSERT_EQ (row (c.n), nullptr);

        SessionState st;
        st.pattern.lanes.push_back (makeLane (Role::kick));
        // This reference points into st and must not be used once st has been moved into
        // openSession.
        auto& lane = st.pattern.lanes[0];
        lane.ns = false;
        // The lane names a recording that has no row yet. Its sound can be found only if the
        // session's opening brings the phone kit up to date as well.
        lane.sample.packId = "user.phone";
        lane.sample.sampleId = inboxId (c.n);
        p->openSession (std::move (st), c.fromHost);

        EXPECT_NE (row (c.n), nullptr);
        EXPECT_NE (fieldsOf (*p).library.findUserKit ("user.built." + inboxId (200 + c.n)), nullptr);
        EXPECT_FALSE (p->laneSoundMissing (0));
    }
}
