// The layer check keeps the editor's sections apart: one that includes another fails it, and so
// does one (or the shell's interface) that names a widget another section holds.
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

    // The check passes the tree, or fails it naming each of the texts.
    void expectVerdict (bool allowed, const juce::StringArray& named) const
    {
        const auto [code, output] = check();
        EXPECT_EQ (code, allowed ? 0 : 1) << output;
        if (! allowed)
            for (const auto& text : named)
                EXPECT_TRUE (output.contains (text)) << text << " in " << output;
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
    tree.expectVerdict (c.allowed, { c.from });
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

namespace
{
struct Naming
{
    const char* file;
    const char* text;
    bool allowed;
};

class SectionWidgets : public ::testing::TestWithParam<Naming>
{
};
} // namespace

TEST_P (SectionWidgets, TheCheckTellsWhoMayNameASectionsWidget)
{
    ASSERT_TRUE (sourceDir().getChildFile ("scripts/check-layers").existsAsFile()) << "TOLVA_SOURCE_DIR names the source tree";
    const auto& c = GetParam();
    MadeUpTree tree;
    // The pattern section holds the band; the sound band is held by two sections.
    tree.write ("ui/generator/MachineBand.h", "#pragma once\nclass MachineBand\n{\npublic:\n    void setSending (bool);\n};\n");
    tree.write ("ui/sound/SoundBand.h", "#pragma once\nclass SoundBand\n{\n};\n");
    tree.write ("ui/editor/pattern/PatternSection.h",
                "#pragma once\n#include \"ui/generator/MachineBand.h\"\n#include \"ui/sound/SoundBand.h\"\n"
                "namespace dusker\n{\nnamespace editor\n{\nclass PatternSection\n{\npublic:\n"
                "    MachineBand& machineBand() noexcept { return band; }\n    void showTakesSending (bool sending) { band.setSending (sending); }\n"
                "private:\n    MachineBand band;\n    SoundBand preview;\n    int lanes = 0;\n};\n}\n}\n");
    tree.write ("ui/editor/sound/SoundSection.h",
                "#pragma once\n#include \"ui/sound/SoundBand.h\"\nnamespace dusker::editor\n{\nclass SoundSection\n{\n    SoundBand soundBand;\n};\n}\n");
    tree.write (c.file, c.text);
    tree.expectVerdict (c.allowed, { c.file, "MachineBand" });
}

INSTANTIATE_TEST_SUITE_P (Widgets, SectionWidgets,
                          ::testing::Values (
                              // Another section, or what the shell gives every section, may not name it.
                              Naming { "ui/editor/library/EditorGrooves.cpp", "void lower (MachineBand& band);\n", false },
                              Naming { "ui/editor/shell/EditorShell.h", "class EditorShell\n{\n    virtual MachineBand& machineBand() = 0;\n};\n", false },
                              // Its own section may; so may comments, strings and includes.
                              Naming { "ui/editor/pattern/EditorBand.cpp", "void lower (MachineBand& band);\n", true },
                              Naming { "ui/editor/library/EditorGrooves.cpp",
                                       "#include \"ui/generator/MachineBand.h\"\n// the MachineBand's key\nconst char* name = \"MachineBand\";\n", true },
                              // A widget two sections hold is free for both, and the window composing them names any.
                              Naming { "ui/editor/sound/EditorSound.cpp", "SoundBand* shown = nullptr;\n", true },
                              Naming { "ui/editor/DuskerEditor.cpp", "MachineBand* band = nullptr;\n", true }));

namespace
{
struct Write
{
    const char* file;
    const char* text;
    bool allowed;
};

class ProcessorWrites : public ::testing::TestWithParam<Write>
{
};
} // namespace

TEST_P (ProcessorWrites, TheCheckKeepsTheWindowsEditsInTheProcessor)
{
    ASSERT_TRUE (sourceDir().getChildFile ("scripts/check-layers").existsAsFile()) << "TOLVA_SOURCE_DIR names the source tree";
    const auto& c = GetParam();
    MadeUpTree tree;
    tree.write ("processor/DuskerProcessor.h",
                "#pragma once\nclass DuskerProcessor : public Base\n{\npublic:\n    void patternChanged();\n"
                "    const PatternModel& getPattern() const noexcept { return pattern; }\n"
                "    PatternModel& patternToEdit() noexcept { return pattern; }\n"
                "    template <typename> friend struct ProcessorFields;\n"
                "private:\n    PatternModel pattern;\n    juce::String undoLabel;\n    juce::String kitPackId, kitId;\n};\n");
    tree.write (c.file, c.text);
    tree.expectVerdict (c.allowed, { c.file });
}

INSTANTIATE_TEST_SUITE_P (Writes, ProcessorWrites,
                          ::testing::Values (
                              // The processor keeps its fields private, however they are declared.
                              Write { "processor/DuskerProcessor.h",
                                      "class DuskerProcessor : public Base\n{\npublic:\n    juce::String kitPackId, kitId;\n};\n", false },
                              Write { "processor/DuskerProcessor.h",
                                      "class DuskerProcessor : public Base\n{\npublic:\n    std::atomic<bool> hostRunning { false };\n};\n",
                                      false },
                              // The window never names the undo label, and takes the live loop to edit
                              // only in its edit targets.
                              Write { "ui/editor/mixer/EditorMixer.cpp", "void f() { dusker.undoLabel = x; }\n", false },
                              Write { "ui/sequencer/SequencerKeys.cpp", "void f() { p.patternToEdit().lanes[i].locked = true; }\n", false },
                              Write { "ui/editor/takes/EditorTakes.cpp", "void f() { auto& t = dusker.takesToEdit(); }\n", false },
                              Write { "ui/shared/EditTarget.cpp", "PatternModel& ProcessorEditTarget::pattern() { return p.patternToEdit(); }\n", true },
                              Write { "ui/mixer/MixTarget.cpp", "PatternModel& ProcessorMixTarget::pattern() { return p.patternToEdit(); }\n", true },
                              // It reads the state and calls the processor's operations.
                              Write { "ui/editor/pattern/EditorRoll.cpp",
                                      "void f() { if (dusker.getPattern().lanes.size() == 3) dusker.edit (x).commit(); }\n", true },
                              Write { "ui/editor/pattern/EditorRoll.cpp", "// dusker.undoLabel = x;\nconst char* s = \"p.patternToEdit()\";\n", true },
                              // The processor's own files edit it.
                              Write { "processor/EditCommit.cpp", "void f() { p.undoLabel = x; }\n", true }));
