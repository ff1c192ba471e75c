// The identity worker listening to user kit sounds on its thread, its results reaching the
// library on the message thread.
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "MisnamedAudio.h"
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/IdentityWorker.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Runs sounds from a temporary folder through an IdentityWorker and checks what comes back. Jobs
// go in through enqueue, and the results arrive in onResults while the test pumps the message
// loop, so a test must set the callback and then keep the loop running until its results are in.
// The first test also passes the results on to the library; the other two queue hand-made jobs and
// look only at the reading.
class IdentityWorkerThreads : public ::testing::Test
{
protected:
    UserKit kitOf (std::initializer_list<const char*> names)
    {
        UserKit k;
        k.name = "HEARD";
        for (const auto* name : names)
        {
            UserSample s;
            s.name = name;
            const auto file = root.root().getChildFile (juce::String (name) + ".wav");
            // EXPECT, because gtest's fatal ASSERT macros return without a value and so can't be
            // used in a function that returns a kit.
            EXPECT_TRUE (writeTestWav (file, 0.7f));
            s.path = file.getFullPathName();
            k.samples.push_back (s);
        }
        return k;
    }

    test::TempDataRoot root;
    LibraryIndex library;
};
} // namespace

TEST_F (IdentityWorkerThreads, HearsEachPendingSoundOnceAndHandsItToTheLibrary)
{
    library.loadUserKits (root.root().getChildFile ("Kits"));
    auto kit = kitOf ({ "one", "two" });
    UserSample missing;
    missing.path = root.root().getChildFile ("gone.wav").getFullPathName();
    kit.samples.push_back (missing);
    ASSERT_TRUE (library.putUserKit (kit));
    const auto jobs = pendingIdentityJobs (library);
    ASSERT_EQ (jobs.size(), 2u); // the missing file is not queued

    IdentityWorker worker;
    std::map<juce::String, int> delivered;
    worker.onResults = [&] (const juce::String& kitId, const std::vector<LibraryIndex::Heard>& heard)
    {
        for (const auto& h : heard)
            ++delivered[h.sampleId];
        // Without this the library would not learn the results, and the checks on its samples and
        // pending jobs below rely on it.
        library.applyHeard (kitId, heard);
    };
    worker.enqueue (jobs);
    worker.enqueue (jobs); // still in flight: dropped
    // The map's size counts distinct ids, so a repeated result for "one" can't stand in for "two".
    ASSERT_TRUE (runMessageLoopUntil ([&] { return delivered.size() == 2; }, 5000));
    // The predicate is never true, so this pumps the loop for the full 300 ms, giving a duplicate
    // delivery time to raise a count above 1.
    runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (delivered[kit.samples[0].id], 1);
    EXPECT_EQ (delivered[kit.samples[1].id], 1);

    for (const auto& s : library.findUserKit (kit.id)->samples)
        if (s.path != missing.path)
            EXPECT_EQ (s.heard, 2);
    EXPECT_TRUE (pendingIdentityJobs (library).empty());
}

TEST_F (IdentityWorkerThreads, AnUnreadableFileStillGivesAResult)
{
    const auto text = root.root().getChildFile ("not audio.wav");
    ASSERT_TRUE (text.replaceWithText ("no audio here"));
    IdentityWorker worker;
    std::vector<LibraryIndex::Heard> got;
    worker.onResults = [&] (const juce::String&, const std::vector<LibraryIndex::Heard>& heard) { got = heard; };
    worker.enqueue ({ { "user.k", "s1", text } });
    // Stopping here on a timeout keeps got[0] below from indexing an empty vector.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.empty(); }, 5000));
    EXPECT_EQ (got[0].sampleId, "s1");
    EXPECT_EQ (got[0].reading.kind, SoundKind::unknown);
    EXPECT_EQ (got[0].reading.conf, 0.0f);
    EXPECT_FALSE (got[0].opened);
}

TEST_F (IdentityWorkerThreads, HearsASoundWhoseContentIsAnotherFormatThanItsName)
{
    const auto aiff = root.root().getChildFile ("kick from a download.wav");
    ASSERT_TRUE (test::writeAudioAs (aiff, "aiff", 0.5));
    IdentityWorker worker;
    std::vector<LibraryIndex::Heard> got;
    worker.onResults = [&] (const juce::String&, const std::vector<LibraryIndex::Heard>& heard) { got = heard; };
    worker.enqueue ({ { "user.k", "s1", aiff } });
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.empty(); }, 5000));
    EXPECT_TRUE (got[0].opened);
    EXPECT_GT (got[0].decayMs, 0.0f);
}
