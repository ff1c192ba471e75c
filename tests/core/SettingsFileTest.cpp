// The standalone's settings file: what JUCE's PropertiesFile wrote reads back, and what it
// writes PropertiesFile reads; a file that does not read is kept aside, never written over.
#include "SmallDisk.h"
#include "TempFolder.h"
#include "core/SettingsFile.h"
#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

using namespace dusker;

TEST (SettingsFile, ReadsAndWritesWhatPropertiesFileDoes)
{
    const testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("Tolva.settings");
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    {
        juce::PropertiesFile juceFile (file, options);
        juceFile.setValue ("windowX", 40);
        juceFile.setValue ("audioSetup", "<DEVICESETUP deviceType=\"ALSA\"/>");
        ASSERT_TRUE (juceFile.save());
    }
    const auto written = file.loadFileAsString();
    {
        SettingsFile settings (file);
        EXPECT_EQ (settings.getIntValue ("windowX"), 40);
        ASSERT_NE (settings.getXmlValue ("audioSetup"), nullptr);
        EXPECT_TRUE (settings.saveIfNeeded()); // nothing changed: nothing written
        settings.setValue ("windowX", 41);
        settings.setValue ("windowX", 40);
        ASSERT_TRUE (settings.saveIfNeeded());
    }
    EXPECT_EQ (file.loadFileAsString(), written); // byte for byte what PropertiesFile writes
    juce::PropertiesFile back (file, options);
    EXPECT_EQ (back.getIntValue ("windowX"), 40);
}

TEST (SettingsFile, AFileThatDoesNotReadIsKeptAsideAndNeverWrittenOver)
{
    const juce::String cutOff ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PROPERTIES>\r\n  <VALUE name=\"filterState\" val=\"VkMy");
    {
        const testsupport::TempFolder folder;
        const auto file = folder.path().getChildFile ("Tolva.settings");
        ASSERT_TRUE (file.replaceWithText (cutOff));
        SettingsFile settings (file);
        ASSERT_NE (settings.keptAside(), juce::File());
        EXPECT_EQ (settings.keptAside().getParentDirectory(), folder.path());
        EXPECT_TRUE (settings.keptAside().getFileName().startsWith ("Tolva unreadable "));
        EXPECT_EQ (settings.keptAside().loadFileAsString(), cutOff);
        EXPECT_FALSE (settings.containsKey ("filterState"));
        settings.setValue ("windowX", 1);
        ASSERT_TRUE (settings.saveIfNeeded());
        EXPECT_EQ (settings.keptAside().loadFileAsString(), cutOff);
    }
    // Where it cannot be moved aside (a read-only folder), nothing is saved over it.
    test::SmallDisk disk (1 << 20);
    if (! disk.mounted())
        GTEST_SKIP() << "a read-only folder of its own needs a tmpfs mount, which needs root";
    const auto file = disk.folder().getChildFile ("Tolva.settings");
    ASSERT_TRUE (file.replaceWithText (cutOff));
    ASSERT_TRUE (disk.setReadOnly (true));
    {
        SettingsFile settings (file);
        EXPECT_EQ (settings.keptAside(), juce::File());
        ASSERT_TRUE (disk.setReadOnly (false));
        settings.setValue ("windowX", 1);
        EXPECT_FALSE (settings.saveIfNeeded());
    }
    EXPECT_EQ (file.loadFileAsString(), cutOff);
}
