// The layer check keeps the editor's sections apart: one that includes another fails it.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
juce::File sourceDir()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
}

// A made-up tree with the real check in its scripts/ and one include between two files.
struct MadeUpTree
{
    juce::TemporaryFile dir;

    MadeUpTree()
    {
        const auto scripts = root().getChildFile ("scripts");
        scripts.createDirectory();
        sourceDir().getChildFile ("scripts/check-layers").copyFileTo (scripts.getChildFile ("check-layers"));
    }

    juce::File root() const { return dir.getFile(); }

    void write (const juce::String& path, const juce::String& text) const
    {
        const auto file = root().getChildFile ("src").getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    // The check's exit code and what it printed.
    std::pair<int, juce::String> check() const
    {
        juce::ChildProcess child;
        const juce::StringArray command { "python3", root().getChildFile ("scripts/check-layers").getFullPathName() };
        if (! child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return { -1, "python3 did not start" };
        const auto output = child.readAllProcessOutput();
        // The output can end before the process does; its exit code is known only once it has.
        if (! child.waitForProcessToFinish (10000))
            return { -1, output + "\ncheck-layers did not finish" };
        return { (int) child.getExitCode(), output };
    }
};

struct Include
{
    const char* from;
    const char* to;
    bool allowed;
};

class SectionLayers : public ::testing::TestWithParam<Include>
{
};
} // namespace

TEST_P (SectionLayers, TheCheckTellsWhichIncludesTheEditorAllows)
{
    ASSERT_TRUE (sourceDir().getChildFile ("scripts/check-layers").existsAsFile()) << "TOLVA_SOURCE_DIR names the source tree";
    const auto& c = GetParam();
    MadeUpTree tree;
    tree.write (c.to, "#pragma once\n");
    tree.write (c.from, juce::String ("#pragma once\n#include \"") + c.to + "\"\n");
    const auto [code, output] = tree.check();
    if (c.allowed)
    {
        EXPECT_EQ (code, 0) << output;
    }
    else
    {
        EXPECT_EQ (code, 1) << output;
        EXPECT_TRUE (output.contains (c.from)) << output;
    }
}

INSTANTIATE_TEST_SUITE_P (Includes, SectionLayers,
                          ::testing::Values (
                              // One section never includes another, in either direction.
                              Include { "ui/editor/mixer/MixerSection.h", "ui/editor/pattern/PatternSection.h", false },
                              Include { "ui/editor/pattern/PadsWiring.cpp", "ui/editor/sound/SoundSection.h", false },
                              // Nor the shell composing them, which would bring every section along.
                              Include { "ui/editor/takes/TakesSection.h", "ui/editor/DuskerEditor.h", false },
                              // What the shell gives them, its own folder and the pages below are open to all.
                              Include { "ui/editor/mixer/MixerSection.h", "ui/editor/shell/EditorShell.h", true },
                              Include { "ui/editor/mixer/MixerSection.cpp", "ui/editor/mixer/MixerSection.h", true },
                              Include { "ui/editor/chrome/ChromeSection.h", "ui/chrome/TopBar.h", true },
                              // The shell composing the window knows every section.
                              Include { "ui/editor/DuskerEditor.h", "ui/editor/library/LibrarySection.h", true },
                              // And what the shell gives knows none.
                              Include { "ui/editor/shell/EditorShell.h", "ui/editor/sound/SoundSection.h", false }));
