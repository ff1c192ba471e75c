// The workbench's rules without a window: scroll maths and the rail, insert positions, tile
// peaks, what a drop of files and folders brings, chop drag descriptions and the menus' rows.
#include "MessageLoop.h"
#include "TempFolder.h"
#include "WorkbenchAudio.h"
#include "ui/editor/workbench/EditorWorkbench.h"
#include "ui/workbench/KitBuilderPage.h"
#include "ui/workbench/WorkbenchDrops.h"
#include "ui/workbench/WorkbenchGeometry.h"
#include "ui/workbench/WorkbenchMenus.h"
#include "ui/workbench/WorkbenchPeaks.h"
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dusker;
using dusker::test::writeHit;

// The expected values follow from a column pitch of 121 px with a 4 px gap, six columns in view, a
// 722 px track and a tile pitch of 38 px. A change to any of these in the geometry has to be
// carried into the tables here.
TEST (WorkbenchScroll, StripRailAndListMaths)
{
    struct Case
    {
        const char* name;
        int categories, maxScroll;
        // The thumb takes the share of the track that the visible strip takes of the whole: for
        // seven columns 722 * 722 / 843, about 618 px. The row for six columns leaves it 0, as it
        // isn't read when nothing scrolls.
        float thumbWidth;
    };
    const Case cases[] {
        { "six fit", 6, 0, 0.0f },
        { "seven scroll one column", 7, 121, (6.0f * 121 - 4) * 722 / (7 * 121 - 4) },
        { "nine scroll three", 9, 363, (6.0f * 121 - 4) * 722 / (9 * 121 - 4) },
        { "forty keep a 32 px thumb", 40, 34 * 121, juce::jmax (32.0f, (6.0f * 121 - 4) * 722 / (40 * 121 - 4)) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (workbench::maxScroll (c.categories), c.maxScroll);
        if (c.maxScroll > 0)
        {
            const auto rail = workbench::railGeometry (workbench::railBounds, c.categories, 6, (float) c.maxScroll);
            EXPECT_NEAR (rail.thumb.getWidth(), c.thumbWidth, 0.01f);
            EXPECT_NEAR (rail.thumb.getRight(), rail.track.getRight(), 0.01f) << "at the end the thumb ends with the track";
            // At the same height x 344 hits part 1 and x 1064 part 2, while a point 10 px lower
            // gives 0.
            EXPECT_EQ (workbench::railPart (rail, { 344, 385 }), 1);
            EXPECT_EQ (workbench::railPart (rail, { 1064, 385 }), 2);
            EXPECT_EQ (workbench::railPart (rail, { 1064, 395 }), 0);
        }
    }
    EXPECT_NEAR (workbench::railGeometry (workbench::railBounds, 7, 6, 0).thumb.getWidth(), 618.0f, 1.0f);
    // Snapping goes to the nearest multiple of 121, so the turning point is 60.5: 423 is 60 past
    // 363 and falls back, 59 falls to 0 and 61 goes on to 121.
    EXPECT_EQ (workbench::snapToColumn (363.0f + 60.0f, 9), 363.0f);
    EXPECT_EQ (workbench::snapToColumn (59.0f, 9), 0.0f);
    EXPECT_EQ (workbench::snapToColumn (61.0f, 9), 121.0f);

    struct ListCase
    {
        int sounds, maxList;
    };
    // Seven tiles fit, and each one beyond them adds 38 px of scroll: 8 gives 38, 9 gives 76.
    for (const auto& c : { ListCase { 0, 0 }, ListCase { 7, 0 }, ListCase { 8, 38 }, ListCase { 9, 76 } })
        EXPECT_EQ (workbench::maxListScroll (c.sounds), c.maxList) << c.sounds;
    // The eighth tile of a column ends at the window's bottom.
    EXPECT_EQ (workbench::revealListScroll (0.0f, 7, 8), 38.0f);
    EXPECT_EQ (workbench::revealListScroll (76.0f, 0, 9), 38.0f) << "the first tile at the window's top";
    EXPECT_EQ (workbench::revealListScroll (20.0f, 3, 9), 20.0f) << "a tile already in view stays put";
    // Tile middles decide where a release lands.
    EXPECT_EQ (workbench::insertIndex (120, 3, 0.0f), 0);
    // The first tile's middle lies between y 120 and y 130, which is why these two differ. Below
    // the last tile the index stops at the count, 3, and a list scrolled by 38 moves the same y
    // one tile on, from 1 to 2.
    EXPECT_EQ (workbench::insertIndex (130, 3, 0.0f), 1);
    EXPECT_EQ (workbench::insertIndex (400, 3, 0.0f), 3);
    EXPECT_EQ (workbench::insertIndex (130, 3, 38.0f), 2);
}

TEST (WorkbenchPeaks, RelativeToTheLoudestAndZerosForNothing)
{
    // Both a missing sample and one with channels but no frames give all-zero peaks, so a tile can
    // be drawn before there is audio.
    EXPECT_EQ (workbench::peaksOf (nullptr, true), workbench::Peaks {});
    SampleData empty;
    empty.buffer.setSize (2, 0);
    EXPECT_EQ (workbench::peaksOf (&empty, true), workbench::Peaks {}) << "no bucket starts at frame -1";

    SampleData s;
    s.sampleRate = 1000.0;
    // 2400 frames at 1000 Hz are 2.4 s. Frame 1200 is halfway and falls in bucket 12, where 0.125
    // against the loudest 0.5 gives 0.25, raised to 0.6, about 0.435.
    s.buffer.setSize (1, 2400);
    s.buffer.clear();
    s.buffer.setSample (0, 0, 0.5f);
    s.buffer.setSample (0, 1200, 0.125f);
    const auto whole = workbench::peaksOf (&s, true);
    EXPECT_FLOAT_EQ (whole[0], 1.0f);
    EXPECT_NEAR (whole[12], std::pow (0.25f, 0.6f), 1e-5f);
    EXPECT_EQ (whole[5], 0.0f);
    // A one-shot shows its first 0.6 s: frame 1200 is beyond that.
    const auto head = workbench::peaksOf (&s, false);
    // 0.6 s is 600 frames here, so only the hit at frame 0 is left and it fills bucket 0; the
    // check starts after it.
    for (size_t k = 1; k < head.size(); ++k)
        EXPECT_EQ (head[k], 0.0f) << k;
}

TEST (WorkbenchDrops, FoldersAreWalkedWithoutLoopsDotFilesOrMoreThan512)
{
    testsupport::TempFolder temp;
    const auto root = temp.path();
    const auto big = root.getChildFile ("big");
    for (int i = 0; i < 600; ++i)
        writeHit (big.getChildFile ("hit" + juce::String (i).paddedLeft ('0', 3) + ".wav"), 80.0f, 50.0f, 256);
    // Of this tree only a.wav, b.wav and c.aif count. The dot-file, the text file and whatever is
    // reached through the link are left out.
    const auto nested = root.getChildFile ("nested");
    writeHit (nested.getChildFile ("a.wav"));
    writeHit (nested.getChildFile ("deeper/b.wav"));
    writeHit (nested.getChildFile ("deeper/still/c.aif"));
    writeHit (nested.getChildFile ("deeper/.hidden.wav"));
    nested.getChildFile ("notes.txt").replaceWithText ("x");
    // A link back up: walking it would never end.
    ASSERT_EQ (symlink (nested.getFullPathName().toRawUTF8(), nested.getChildFile ("deeper/loop").getFullPathName().toRawUTF8()), 0);
    // A leading dot hides a file only from the folder walk; dropped by its own path it is taken.
    const auto loose = root.getChildFile (".loose.wav");
    writeHit (loose);

    struct Case
    {
        const char* name;
        juce::StringArray paths;
        // The cap covers what folders bring: 600 files are cut to 512 and the file dropped by its
        // own path makes 513.
        int expected;
    };
    const Case cases[] {
        { "nested folder with a loop and a dot-file", { nested.getFullPathName() }, 3 },
        { "a dot-file dropped by itself is kept", { loose.getFullPathName() }, 1 },
        { "600 files stop at 512, the loose file comes on top", { big.getFullPathName(), loose.getFullPathName() }, 513 },
        { "a text file alone brings nothing", { nested.getChildFile ("notes.txt").getFullPathName() }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto found = workbench::expandDrop (c.paths);
        EXPECT_EQ (found.size(), c.expected);
        // The result has to arrive already sorted, ignoring case, so the order sounds land in
        // doesn't hang on how the disk lists them.
        auto sorted = found;
        sorted.sort (true);
        EXPECT_EQ (sorted, found);
        for (const auto& f : found)
            EXPECT_FALSE (f.contains ("/loop/")) << f;
    }
    workbench::DropLimits shallow;
    // Depth counts from the dropped folder: a.wav is at 0, deeper/b.wav at 1 and
    // deeper/still/c.aif at 2, so a limit of 1 leaves two files.
    shallow.maxDepth = 1;
    EXPECT_EQ (workbench::expandDrop ({ nested.getFullPathName() }, shallow).size(), 2) << "c.aif lies three folders down";
    EXPECT_TRUE (workbench::isWorthDropping ({ nested.getFullPathName() }));
    EXPECT_FALSE (workbench::isWorthDropping ({ nested.getChildFile ("notes.txt").getFullPathName() }));
}

TEST (WorkbenchDrops, TheWalkAnswersOnTheMessageThreadOnlyWhileItsOwnerLives)
{
    // The answer is delivered through JUCE's message loop, so a message manager must exist for the
    // whole test.
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::TempFolder temp;
    writeHit (temp.path().getChildFile ("f/one.wav"));
    // Declared outside the scan's block because the callback writes to them by reference and they
    // are read after the scan is gone.
    juce::StringArray answer;
    bool answered = false;
    {
        workbench::DropScan scan;
        scan.start ({ temp.path().getChildFile ("f").getFullPathName() }, [&] (juce::StringArray found) {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            answer = found;
            answered = true;
        });
        testsupport::runMessageLoopUntil ([&] { return answered; }, 4000);
        EXPECT_FALSE (scan.isRunning());
    }
    ASSERT_TRUE (answered);
    EXPECT_EQ (answer.size(), 1);

    bool late = false;
    {
        // This scan is destroyed right after it starts, with its walk possibly still going or its
        // answer already posted.
        workbench::DropScan scan;
        scan.start ({ temp.path().getFullPathName() }, [&] (juce::StringArray) { late = true; });
    }
    // The condition never holds, so the loop runs its full 200 ms and gives a stray answer time to
    // show up.
    testsupport::runMessageLoopUntil ([] { return false; }, 200);
    EXPECT_FALSE (late) << "a scan whose owner went says nothing";
}

TEST (WorkbenchDrops, ChopDescriptionsParse)
{
    struct Case
    {
        juce::var description;
        bool ok;
        int serial, index;
    };
    // A chop drag is the prefix and exactly two whole numbers from 0 up, serial then index:
    // "tolva-kitchop:3:7" gives 3 and 7. A missing, extra, negative or non-numeric part is
    // refused, as is another prefix or a value that isn't a string.
    const Case cases[] {
        { "tolva-kitchop:3:7", true, 3, 7 },
        { "tolva-kitchop:0:0", true, 0, 0 },
        { "tolva-kitchop:3", false, 0, 0 },
        { "tolva-kitchop:-1:2", false, 0, 0 },
        { "tolva-kitchop:a:2", false, 0, 0 },
        { "tolva-kitchop:1:2:3", false, 0, 0 },
        { "tolva-sound:16777216", false, 0, 0 },
        { juce::var (12), false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description.toString());
        int serial = 0, index = 0;
        EXPECT_EQ (KitBuilderPage::parseKitChopDrag (c.description, serial, index), c.ok);
        // After a refusal the two outputs are left unchecked, so callers must go by the returned
        // bool.
        if (c.ok)
        {
            EXPECT_EQ (serial, c.serial);
            EXPECT_EQ (index, c.index);
        }
    }
}

TEST (WorkbenchMenus, RowsAreEnabledByWhatTheSoundHolds)
{
    kit::KitProject project;
    // The pointers from makeSound are kept and read after more sounds are made, so they must stay
    // valid while the project grows.
    auto* blank = project.makeSound ("kicks", 0);
    blank->name = "Empty";
    auto* one = project.makeSound ("kicks", 1);
    one->name = "One";
    one->raw[0] = "a.wav";
    one->asIs = true;
    auto* two = project.makeSound ("snares", 0);
    two->name = "Two";
    two->raw = { "a.wav", "b.wav", "" };
    two->asIs = true;
    auto* shaped = project.makeSound ("snares", 1);
    shaped->raw[0] = "a.wav";
    shaped->asIs = false;
    auto* take = project.makeSound (kit::takesId, 0);
    take->raw[0] = "t.wav";

    struct Case
    {
        const char* name;
        const kit::BuiltSound* sound;
        // Hearing and duplicating need a raw file in some layer. The row behind asItCame is off
        // for a blank sound and for an untouched one with a single layer, and on once there is a
        // second layer, shaping, or a take not marked as it came.
        bool hear, duplicate, asItCame;
        int moveRows;
    };
    // Taken from the project, so new default columns don't break the table. Sounds are offered one
    // column fewer than there are; a take is offered them all, recordings included.
    const int columns = (int) project.categories.size();
    const Case cases[] {
        { "blank", blank, false, false, false, columns - 1 },
        { "as it came with one layer", one, true, true, false, columns - 1 },
        { "as it came with two layers", two, true, true, true, columns - 1 },
        { "shaped", shaped, true, true, true, columns - 1 },
        { "a take may stay in recordings", take, true, true, true, columns },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto rows = workbench::soundMenuRows (project, *c.sound, {});
        // Rows are read by position below, so a wrong count has to stop the test before any index
        // is used.
        ASSERT_EQ (rows.size(), 6u);
        EXPECT_EQ (rows[0].text, "HEAR IT");
        EXPECT_EQ (rows[0].enabled, c.hear);
        EXPECT_TRUE (rows[1].enabled);
        EXPECT_EQ ((int) rows[2].children.size(), c.moveRows);
        EXPECT_EQ (rows[3].enabled, c.duplicate);
        EXPECT_EQ (rows[4].enabled, c.asItCame);
        EXPECT_EQ (rows[5].text, "REMOVE");
        EXPECT_TRUE (rows[5].separatorBefore);
        int ticked = 0;
        for (const auto& r : rows[2].children)
            ticked += r.ticked ? 1 : 0;
        EXPECT_EQ (ticked, 1);
    }

    struct ColumnCase
    {
        const char* column;
        const char* removeText;
    };
    // The number in the label leaves blank sounds out: kicks holds two sounds, one of them blank,
    // and says 1. With nothing to lose, as in claps, the plain text is used.
    for (const auto& c : { ColumnCase { "kicks", "REMOVE WITH ITS 1 SOUND" }, ColumnCase { "snares", "REMOVE WITH ITS 2 SOUNDS" },
                           ColumnCase { "claps", "REMOVE COLUMN" } })
    {
        SCOPED_TRACE (c.column);
        const auto rows = workbench::columnMenuRows (project, *project.findCategory (c.column), {});
        ASSERT_EQ (rows.size(), 4u);
        EXPECT_EQ (rows[1].children.size(), 16u);
        EXPECT_EQ (rows[2].children.size(), 13u);
        EXPECT_EQ (rows[3].text, c.removeText);
        EXPECT_TRUE (rows[3].enabled);
    }
    // Built from an empty project so that ONLY is the sole column beside the recordings, and the
    // last one in the list.
    kit::KitProject two_columns { kit::KitProject::Empty {} };
    two_columns.ensureRecordings();
    two_columns.addCategory ("ONLY");
    EXPECT_FALSE (workbench::columnMenuRows (two_columns, two_columns.categories.back(), {})[3].enabled)
        << "a kit keeps at least one column beside its recordings";
}

TEST (WorkbenchCard, SignatureCountsPlayableSoundsOutsideRecordings)
{
    kit::KitProject project;
    project.id = "user.built.x";
    project.name = "MINE";
    const auto empty = editor::builtKitCardSignature (project, false);
    // The signature joins id, name, an empty field here, the count of playable sounds and in or
    // out for the flag, with bars between. Equal strings mean the card shows nothing new.
    EXPECT_EQ (empty, "user.built.x|MINE||0|out");
    project.makeSound (kit::takesId, 0)->raw[0] = "t.wav";
    project.makeSound ("kicks", 0);
    EXPECT_EQ (editor::builtKitCardSignature (project, false), empty) << "takes and blank sounds do not count";
    // A file in the second layer alone makes a sound playable, so the count goes from 0 to 1.
    project.makeSound ("kicks", 0)->raw[1] = "b.wav";
    EXPECT_EQ (editor::builtKitCardSignature (project, true), "user.built.x|MINE||1|in");
    // The browser's key for a built kit is its id twice with a colon between; the part before the
    // colon comes back, and a bare id is returned unchanged.
    EXPECT_EQ (editor::builtKitIdOf ("abc:abc"), "abc");
    EXPECT_EQ (editor::builtKitIdOf ("abc"), "abc");
}
