// The library's part of a tick that finds nothing changed reads no clock, copies no sender
// status and hands the sound browser no preview level; a playing preview and a send still
// reach them on the next tick.
#include "EditorRig.h"
#include "online/PhoneDrops.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorLibraryIdle, AQuietTickReadsNoClockNorSenderStatusAndAPlayingPreviewStillReachesThePage)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    auto& library = ed.libraryDesk();
    int clockReads = 0;
    library.nowMs = [&] { return (juce::int64) (++clockReads, 5'000'000); };
    rig.settle();

    const auto sendReads = library.sendStatusReads();
    const auto levels = ed.tickState().previewLevelsHanded;
    const auto downloadClock = library.downloads() != nullptr ? library.downloads()->clockReads : 0;
    clockReads = 0;
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ (clockReads, 0) << "no caption waits to expire and no mark is due";
    EXPECT_EQ (library.sendStatusReads(), sendReads) << "the sender's revision did not move";
    EXPECT_EQ (ed.tickState().previewLevelsHanded, levels) << "a quiet preview after a quiet one";
    if (library.downloads() != nullptr)
    {
        EXPECT_EQ (library.downloads()->clockReads, downloadClock) << "no retry is or may fall due";
    }

    // A preview that plays hands its level on every tick, and the quiet one after it once.
    ASSERT_FALSE (fieldsOf (p).library.getKits().empty());
    const auto packId = fieldsOf (p).library.getKits().front().packId;
    const auto* manifest = fieldsOf (p).library.findManifest (packId);
    ASSERT_TRUE (manifest != nullptr && ! manifest->samples.empty());
    fieldsOf (p).samplePreview.request (fieldsOf (p).library.packFile (packId), manifest->samples.front().id);
    for (int i = 0; i < 400 && ! fieldsOf (p).samplePreview.player.isPlaying(); ++i)
    {
        juce::Thread::sleep (5);
        fieldsOf (p).samplePreview.timerCallback();
    }
    ASSERT_TRUE (fieldsOf (p).samplePreview.player.isPlaying());
    rig.tick();
    rig.tick();
    EXPECT_EQ (ed.tickState().previewLevelsHanded, levels + 2);
    fieldsOf (p).samplePreview.clearCurrent();
    rig.tick();
    rig.tick();
    EXPECT_EQ (ed.tickState().previewLevelsHanded, levels + 3);
}

// Every write of a sender's status moves the revision read without its lock.
TEST (EditorLibraryIdle, ASendMovesTheSendersLockFreeRevisionWithItsStatus)
{
    auto drops = PhoneDrops::shared();
    auto sender = drops->makeSender();
    ASSERT_EQ (sender->revision(), sender->status().revision);
    const int before = sender->revision();
    PhoneDrops::SendTask task;
    task.name = "LOOP";
    task.prepare = [] (const juce::File&, InboxService::Drop&) { return false; };
    ASSERT_TRUE (sender->send (std::move (task)));
    EXPECT_NE (sender->revision(), before);
    EXPECT_EQ (sender->revision(), sender->status().revision);
}
