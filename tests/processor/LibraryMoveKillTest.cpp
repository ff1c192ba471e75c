// The library folder's move stopped dead part way (its process killed): every synced kit is
// whole in the old folder or the new one, and a new instance finds and loads every one of them.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "SyncedTestKits.h"
#include "online/LibrarySync.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (LibraryMoveKill, AMoveKilledPartWayLosesNoKit)
{
    test::TempDataRoot root;
    const auto content = root.root().getChildFile ("Content");
    const auto target = root.root().getChildFile ("New Place");
    constexpr int kits = 120;
    juce::File old;
    {
        DuskerProcessor p (content);
        ASSERT_NO_FATAL_FAILURE (testsupport::installSyncedTestKits (p, root.root().getChildFile ("Downloads"), "sync.kill", kits));
        old = p.getLibrarySync()->installDirectory();
    }

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { TOLVA_LIBRARY_MOVE_PROBE, content.getFullPathName(), target.getFullPathName() }));
    // Killed as soon as the first kit shows up in the new folder.
    const auto until = juce::Time::getMillisecondCounter() + 60000;
    while (child.isRunning() && juce::Time::getMillisecondCounter() < until
           && target.getNumberOfChildFiles (juce::File::findFiles, "*.pack") == 0)
        juce::Thread::sleep (1);
    const bool stoppedOnTheWay = child.isRunning();
    child.kill();
    child.waitForProcessToFinish (5000);
    EXPECT_TRUE (stoppedOnTheWay) << "the move was stopped part way: " << child.readAllProcessOutput();

    DuskerProcessor fresh (content);
    const auto folder = fresh.getLibrarySync()->installDirectory();
    EXPECT_TRUE (folder == old || folder == target);
    for (int i = 0; i < kits; ++i)
    {
        const auto id = "sync.kill" + juce::String (i);
        SCOPED_TRACE (id);
        EXPECT_TRUE (old.getChildFile (id + ".pack").existsAsFile() || target.getChildFile (id + ".pack").existsAsFile());
        ASSERT_NE (fieldsOf (fresh).library.findPackFile (id), nullptr) << "the new instance lists it";
        EXPECT_EQ (fieldsOf (fresh).library.packFile (id).getParentDirectory(), folder);
        const int kit = fieldsOf (fresh).library.indexOfKit (id, "k1");
        ASSERT_GE (kit, 0);
        EXPECT_TRUE (fresh.loadKit (kit)) << "and it loads";
    }
}
