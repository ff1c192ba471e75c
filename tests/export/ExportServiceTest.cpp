/*
 * Checks the names given to exported files and the service that renders takes in the background
 * and publishes the newest one. Tests submit a FakeRender, whose hash tells renders apart and
 * whose block count sets how long it runs, and then poll the service's ready flag, message or idle
 * state with waitFor, because the work goes on after submit returns. Each test writes to a folder
 * of its own, or to a small disk that can be filled or made read-only, so counting files there
 * shows whether leftovers remain.
 */
#include <gtest/gtest.h>
#include "SmallDisk.h"
#include "OutsideReader.h"
#include "TempFolder.h"
#include "export/ExportNames.h"
#include "export/ExportService.h"
#include "export/WavWriter.h"
#include <thread>

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// A take render that writes a short WAV, slowly when asked, polling cancel like a real one.
struct FakeRender : TakeRender
{
    double tempo = 92.0;
    std::uint64_t hash = 1;
    juce::String name { "TAKE 1" };
    bool sound = true;
    // Each block sleeps at least 5 ms: 400 blocks last 2 seconds or more, 100000 over eight
    // minutes, so a test using the latter passes only when cancelling works.
    int blocks = 1;
    bool fail = false;
    // Atomic because the test reads it while the render runs elsewhere, and mutable because
    // renderTo is const.
    mutable std::atomic<int> started { 0 };

    double bpm() const override { return tempo; }
    std::uint64_t stateHash() const override { return hash; }
    juce::String takeName() const override { return name; }
    bool hasSound() const override { return sound; }
    bool renderTo (const juce::File& file, const std::function<bool()>& cancel) const override
    {
        ++started;
        for (int i = 0; i < blocks; ++i)
        {
            if (cancel())
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        juce::AudioBuffer<float> b (2, 64);
        b.clear();
        // A render told to fail writes no file at all; otherwise the cancel check goes on into the
        // writer.
        return ! fail && writeWav (b, 44100.0, file, tempo, 4, &cancel);
    }
};

std::shared_ptr<FakeRender> fake (std::uint64_t hash, int blocks = 1)
{
    auto f = std::make_shared<FakeRender>();
    f->hash = hash;
    f->blocks = blocks;
    return f;
}

bool waitFor (const std::function<bool()>& condition, int ms = 5000)
{
    // ms counts the sleeps asked for, so real waiting can be longer. The check after the loop
    // catches a condition that came true during the last sleep.
    for (int waited = 0; waited < ms; waited += 5)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return condition();
}

int wavFiles (const juce::File& folder)
{
    // The trailing star also counts unfinished .wav.tmp files, so an expected count proves that
    // none is left.
    return folder.getNumberOfChildFiles (juce::File::findFiles, "*.wav*");
}
} // namespace

TEST (ExportNames, StemsTempoIdsAndFreeNames)
{
    EXPECT_EQ (exportFileStem ("TAKE 1"), "take_1");
    // The literal is split because a hex escape would take the following d as another digit. The
    // two-byte letter is dropped, not replaced by a plain one.
    EXPECT_EQ (exportFileStem (juce::CharPointer_UTF8 ("S\xc3\xbc" "d Beat #2!")), "sd_beat_2");
    EXPECT_EQ (exportFileStem ("  #?! "), "loop");
    EXPECT_EQ (tempoText (92.0), "92.000");
    EXPECT_EQ (tempoText (89.6), "89.600");
    const auto id = freshExportId();
    EXPECT_EQ (id.length(), 32);
    EXPECT_TRUE (id.containsOnly ("0123456789abcdef"));
    EXPECT_NE (id, freshExportId());

    TempFolder temp;
    EXPECT_EQ (firstFreeExportFile (temp.path(), "late", ".mid").getFileName(), "late.mid");
    temp.path().getChildFile ("late.mid").create();
    temp.path().getChildFile ("late2.mid").create();
    EXPECT_EQ (firstFreeExportFile (temp.path(), "late", ".mid").getFileName(), "late3.mid");
    temp.path().getChildFile ("stems_1").createDirectory();
    // A folder takes a name as a file does. The underscore keeps the number apart from the stem's
    // own digit: stems_1 becomes stems_1_2, not stems_12.
    EXPECT_EQ (firstFreeExportFile (temp.path(), "stems_1", {}).getFileName(), "stems_1_2");
}

TEST (ExportService, PublishesTheNewestRenderWithItsTempoAndHash)
{
    TempFolder temp;
    ExportService service (temp.path());
    EXPECT_EQ (service.instanceId.length(), 32);
    EXPECT_FALSE (service.ready.load());

    // The first render is slow and superseded at once: only the second is published.
    service.submit (fake (10, 400));
    service.submit (fake (11));
    ASSERT_TRUE (waitFor ([&] { return service.ready.load(); }));
    EXPECT_EQ (service.lastStateHash.load(), 11u);
    EXPECT_EQ (service.lastTempo.load(), 92.0);
    EXPECT_EQ (service.message(), "");
    // The closing number is 2 though nothing was published before: the superseded render used up
    // 1.
    EXPECT_EQ (service.lastFile().getFileName(), "take_1_92.000bpm_" + service.instanceId + "_2.wav");
    EXPECT_EQ (runTool ("soxi", { "-b", service.lastFile().getFullPathName() }).output.trim(), "24");
    EXPECT_EQ (wavFiles (temp.path()), 1);

    // A host gets a copy while the state still matches.
    const auto copy = temp.path().getChildFile ("given.wav");
    EXPECT_FALSE (service.copyCurrentFile (92.0, 12, copy));
    EXPECT_FALSE (service.copyCurrentFile (92.5, 11, copy));
    // Hash and tempo must both match, but the tempo has some slack: 92.00001 passes for 92 where
    // 92.5 does not.
    ASSERT_TRUE (service.copyCurrentFile (92.00001, 11, copy));

    // The next edit clears ready at once; its render replaces the superseded one, the copy stays.
    const auto first = service.lastFile();
    service.submit (fake (12));
    // Needs no waiting: submit itself clears the flag, and even a one-block render takes 5 ms.
    EXPECT_FALSE (service.ready.load());
    ASSERT_TRUE (waitFor ([&] { return service.ready.load(); }));
    EXPECT_FALSE (first.exists());
    EXPECT_TRUE (copy.existsAsFile());
    EXPECT_EQ (wavFiles (temp.path()), 2);
}

TEST (ExportService, ReportsWhyNothingWasRendered)
{
    TempFolder temp;
    struct Case
    {
        const char* name;
        bool sound, fail, blockFolder;
        const char* message;
    };
    const Case cases[] = {
        { "no sound", false, false, false, "Choose a sound before exporting audio." },
        { "render fails", true, true, false, "Could not render audio." },
        { "folder blocked", true, false, true, "Cannot create the export folder." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto folder = temp.path().getChildFile (c.name);
        if (c.blockFolder)
            folder.replaceWithText ("a file where the folder should be");
        ExportService service (folder);
        auto job = fake (5);
        job->sound = c.sound;
        job->fail = c.fail;
        service.submit (job);
        ASSERT_TRUE (waitFor ([&] { return service.message().isNotEmpty(); }));
        EXPECT_EQ (service.message(), c.message);
        EXPECT_FALSE (service.ready.load());
        if (! c.blockFolder)
        {
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 0);
        }
    }
}

// A render that a full or read-only disk stops says which it was.
TEST (ExportService, ARenderTheDiskRefusesSaysWhy)
{
    if (! test::SmallDisk (65536).mounted())
        GTEST_SKIP() << "a small disk of its own needs a tmpfs mount, which needs root";
    struct Case
    {
        const char* name;
        bool full;
        const char* message;
    };
    for (const auto& c : { Case { "full", true, "Could not render audio: the disk is full." },
                           Case { "read-only", false, "Could not render audio: the cache folder cannot be written." } })
    {
        SCOPED_TRACE (c.name);
        test::SmallDisk disk (1 << 20);
        const auto folder = disk.folder().getChildFile ("Take bounces");
        // The folder is made while the disk still takes writes, so the failure comes from the
        // render and not from creating the folder, which has its own message.
        ASSERT_TRUE (folder.createDirectory().wasOk());
        if (c.full)
            disk.fill();
        else
            ASSERT_TRUE (disk.setReadOnly (true));
        {
            ExportService service (folder);
            service.submit (fake (5));
            ASSERT_TRUE (waitFor ([&] { return service.message().isNotEmpty(); }));
            EXPECT_EQ (service.message(), c.message);
        }
        disk.empty();
        ASSERT_TRUE (disk.setReadOnly (false));
    }
}

TEST (ExportService, StopsALongRenderQuicklyAndSweepsOldRendersOfOtherInstances)
{
    TempFolder temp;
    const juce::String other = "0123456789abcdef0123456789abcdef";
    const auto old = temp.path().getChildFile (ExportService::takeRenderName ("TAKE 1", 90.0, other, 3));
    const auto oldTmp = old.getSiblingFile (old.getFileName() + ".tmp");
    const auto fresh = temp.path().getChildFile (ExportService::takeRenderName ("TAKE 2", 90.0, other, 4));
    const auto kept = temp.path().getChildFile ("take_1_90.000bpm_mix_" + other + ".wav");
    for (const auto& f : { old, oldTmp, fresh, kept })
        ASSERT_TRUE (f.replaceWithText ("x"));
    const auto dayAgo = juce::Time::getCurrentTime() - juce::RelativeTime::days (1.0);
    // Set after the writing, which would renew the times. fresh keeps its current time and so
    // stays too young to sweep.
    for (const auto& f : { old, oldTmp, kept })
        f.setLastModificationTime (dayAgo);

    const auto started = juce::Time::getMillisecondCounter();
    {
        // Leaving this block destroys the service in the middle of a render of over eight minutes,
        // so the time measured below includes stopping it.
        ExportService service (temp.path());
        ASSERT_TRUE (waitFor ([&] { return ! old.exists(); }));
        auto job = fake (1, 100000);
        service.submit (job);
        // Without this wait the service might be destroyed before the render began, and no running
        // render would be stopped.
        ASSERT_TRUE (waitFor ([&] { return job->started.load() > 0; }));
    }
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, (juce::uint32) ExportService::stopWaitMs);
    EXPECT_FALSE (oldTmp.exists());
    EXPECT_TRUE (fresh.exists()); // another instance may still use it
    EXPECT_TRUE (kept.exists());  // handed to a host
    // Its own renders are never swept, however old.
    EXPECT_EQ (ExportService::sweepOldRenders (temp.path(), other, juce::RelativeTime()), 0);
    // With an age of zero any file is old enough, so it is the matching id that spared this one.
    EXPECT_TRUE (fresh.exists());
}

TEST (ExportService, IsIdleOnlyWhileNoRenderWaitsOrRuns)
{
    TempFolder dir;
    ExportService service (dir.path());
    EXPECT_TRUE (service.isIdle());
    auto slow = fake (5, 100000);
    service.submit (slow);
    EXPECT_FALSE (service.isIdle()) << "a submitted render waits";
    ASSERT_TRUE (waitFor ([&] { return slow->started.load() == 1; }));
    EXPECT_FALSE (service.isIdle()) << "and then runs";
    // A newer render cancels the long one; once it is published nothing is left to do.
    service.submit (fake (6));
    ASSERT_TRUE (waitFor ([&] { return service.isCurrent (92.0, 6); }));
    // Idleness is polled separately because the service may publish a moment before it is done
    // with the job.
    ASSERT_TRUE (waitFor ([&] { return service.isIdle(); }));
}
