// The pack-cover map's key changes with every rewrite of the pack file, also two within one
// second, so a new cover of the same pack is decoded again rather than the old one shown.
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "ui/browsers/LibraryPictures.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>

using namespace dusker;

namespace
{
bool setModified (const juce::File& file, time_t seconds, long nanos)
{
    const timespec times[2] = { { seconds, nanos }, { seconds, nanos } };
    return utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0) == 0;
}
} // namespace

TEST (PackCoverKey, TwoWritesWithinOneSecondAreTwoKeys)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("night.pack");
    ASSERT_TRUE (file.replaceWithText ("pack"));
    ASSERT_TRUE (setModified (file, 1700000000, 100000000));
    const auto first = librarypictures::packCoverKey ("night", file);
    EXPECT_EQ (first, "night|1700000000100");
    ASSERT_TRUE (setModified (file, 1700000000, 600000000));
    EXPECT_EQ (librarypictures::packCoverKey ("night", file), "night|1700000000600");
    EXPECT_EQ (librarypictures::packCoverKey ("night", folder.path().getChildFile ("missing.pack")), "night|0");
}
#endif
