// The standalone's settings file: what JUCE's PropertiesFile wrote reads back, and what it
// writes PropertiesFile reads; a file that does not read (or a folder in its place) is kept
// aside, never written over, and the user is told where.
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
        EXPECT_TRUE (unreadableSessionMessage (settings).contains ("could not be moved aside"));
        ASSERT_TRUE (disk.setReadOnly (false));
        settings.setValue ("windowX", 1);
        EXPECT_FALSE (settings.saveIfNeeded());
    }
    EXPECT_EQ (file.loadFileAsString(), cutOff);
}

TEST (SettingsFile, AnUnreadableSessionOrAFolderInItsPlaceIsSetAsideAndTold)
{
    const juce::String header ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    struct Case
    {
        const char* name;
        std::string bytes; // none: a folder
        const char* told;
    };
    const Case cases[] = {
        { "a folder", {}, "is a folder" },
        { "garbage", "\x89PNG\r\n\x1a\ngarbage", "damaged" },
        { "empty", "", "damaged" },
        { "cut off", (header + "<PROPERTIES>\r\n  <VALUE name=\"windowX\" val=\"4").toStdString(), "damaged" },
        { "another document", (header + "<DEVICESETUP deviceType=\"ALSA\"/>").toStdString(), "damaged" },
        { "an instruction before text", "<PROPERTIES><??>x", "damaged" },
        { "cut inside a character", "<A b=\"\xf4", "damaged" },
        { "an audio setup that does not read as XML",
          (header + "<PROPERTIES><VALUE name=\"audioSetup\" val=\"&lt;A&gt;&lt;??&gt;x\"/></PROPERTIES>").toStdString(), "damaged" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const testsupport::TempFolder folder;
        const auto file = folder.path().getChildFile ("Tolva.settings");
        const bool isFolder = std::string_view (c.name) == "a folder";
        if (isFolder)
            ASSERT_TRUE (file.getChildFile ("inside.txt").create().wasOk());
        else if (c.bytes.empty())
            ASSERT_TRUE (file.create().wasOk());
        else
            ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));
        SettingsFile settings (file);
        ASSERT_NE (settings.keptAside(), juce::File());
        EXPECT_TRUE (settings.keptAside().getFileName().startsWith ("Tolva unreadable "));
        if (isFolder)
        {
            EXPECT_TRUE (settings.keptAside().getChildFile ("inside.txt").existsAsFile());
        }
        else
        {
            juce::MemoryBlock kept;
            ASSERT_TRUE (settings.keptAside().loadFileAsData (kept));
            EXPECT_EQ (std::string (static_cast<const char*> (kept.getData()), kept.getSize()), c.bytes);
        }
        EXPECT_EQ (settings.getAllProperties().size(), 0);
        const auto told = unreadableSessionMessage (settings);
        EXPECT_TRUE (told.contains (c.told)) << told;
        EXPECT_TRUE (told.contains (settings.keptAside().getFullPathName())) << told;
        // The session that follows saves in its place.
        settings.setValue ("windowX", 1);
        ASSERT_TRUE (settings.saveIfNeeded());
        EXPECT_EQ (SettingsFile (file).getIntValue ("windowX"), 1);
    }

    const testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("Tolva.settings");
    ASSERT_TRUE (file.replaceWithText (header + "<PROPERTIES><VALUE name=\"windowX\" val=\"3\"/></PROPERTIES>"));
    const SettingsFile readable (file);
    EXPECT_EQ (readable.keptAside(), juce::File());
    EXPECT_TRUE (unreadableSessionMessage (readable).isEmpty());
    EXPECT_TRUE (unreadableSessionMessage (SettingsFile (folder.path().getChildFile ("none.settings"))).isEmpty());
}
