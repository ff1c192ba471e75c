// The roll's hooks into the real window: with an empty library and a kit downloading from the
// HTTPS test backend on 127.0.0.1, G waits for the kit and rolls once it lands; an open step
// note editor closes on a roll that changes the bars; and the steps glide from where the hits
// were heard, also from the middle of a glide that a new roll cuts short; a genre picked while a
// knob still reshapes the loop ends the knob's gesture, and a roll ends it too.
#include "EditorRig.h"
#include "CatalogueEntry.h"
#include "LoudestBlock.h"
#include "MessageLoop.h"
#include "../UiTestSupport.h"
#include "../../online/OnlineFixtures.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/GenrePicker.h"
#include "ui/generator/RollSettingsOps.h"
#include "ui/generator/TimedHits.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Each test drives a real editor through key presses, ticks and parameter changes, then reads the
// pattern, the glide or the knob gesture straight from its owner. G is the common way into a roll,
// and what it does is checked either at once or after enough ticks for motion to end. The glide
// checks first collect the heard positions lane by lane and then compare them with the frame shown
// right after the roll, before a tick can move it on.
void pressG (DuskerEditor& ed) { ed.keyPressed (juce::KeyPress ('g', {}, 'g')); }

// Searches only the editor's direct children and returns null when none of them is a step note
// editor, so a note editor nested deeper would not be found.
StepNoteEditor* noteEditorOf (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* editor = dynamic_cast<StepNoteEditor*> (child))
            return editor;
    return nullptr;
}

// Whether every position of the glide's first frame is one the loop was heard at, around a
// loop of the given steps (an early hit on the first step is drawn at the loop's end).
bool startsWhereHeard (const PlacedLanes& frame, const std::vector<std::vector<float>>& heard, int steps)
{
    // Compares two positions on a ring of the given steps. With 16 steps, -0.1 and 15.9 lie 16
    // apart, which fmod brings to about 0; should rounding leave 15.9999 instead, the min with 16
    // - d still calls them near.
    const auto near = [steps] (float a, float b) {
        const float d = std::fmod (std::abs (a - b), (float) steps);
        return std::min (d, (float) steps - d) < 1.0e-3f;
    };
    // Lanes are matched by index as far as both lists reach. A lane where nothing was heard
    // passes, because its new hits have no old position to start from.
    for (size_t lane = 0; lane < frame.size() && lane < heard.size(); ++lane)
        for (const auto& hit : frame[lane])
            if (! heard[lane].empty()
                && std::none_of (heard[lane].begin(), heard[lane].end(), [&] (float at) { return near (at, hit.position); }))
                return false;
    return true;
}

// Copies the positions out, so they stay as they were when a new roll changes the frame. A lane
// without hits still gets an empty entry, which keeps the lane indices in line with the frame's.
std::vector<std::vector<float>> positionsOf (const PlacedLanes& lanes)
{
    std::vector<std::vector<float>> out;
    for (const auto& lane : lanes)
    {
        auto& positions = out.emplace_back();
        for (const auto& hit : lane)
            positions.push_back (hit.position);
    }
    return out;
}
} // namespace

TEST (EditorRollHooks, GWithAnEmptyLibraryWaitsForTheDownloadingKitAndRollsWhenItLands)
{
    testsupport::HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    testsupport::TempFolder sources;
    // The random part gives each run its own pack id, so a pack kept from an earlier run does not
    // pass for this one.
    const auto packId = "roll.wait." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    juce::File source;
    const auto entry = test::oneKitEntry (sources.path(), packId, "Wait", "1.0", source);
    // A slow reply keeps the download running while G is pressed.
    test::serveCatalogue (server, { entry }, source, 600);

    test::EditorRig rig;
    rig.restartOn (sources.path().getChildFile ("no factory content"));
    auto& ed = rig.ed();
    auto& p = rig.p();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (fieldsOf (p).library.getKits().empty());
    p.wireLibrarySync (std::make_unique<online::BackendLibraryService> (test::settingsFor (server)));
    auto* sync = p.getLibrarySync();
    ASSERT_NE (sync, nullptr);
    // The catalogue has to be in before the pack is fetched, as the entry for packId comes with
    // it.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
    rig.tick();
    ed.libraryDesk().fetchPack (packId);
    // Waiting for the job to appear makes sure G is pressed while a download is under way.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->jobs().empty(); }, 4000));
    // With the panels closed first, a sound browser seen after G could only have been opened by G.
    ed.setPanel (editor::Panel::none);

    pressG (ed);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "ROLLS WHEN THE KIT LANDS");
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0) << "nothing rolls before the kit is there";
    EXPECT_NE (ed.panelModeNow(), editor::Panel::soundBrowser) << "the library does not open to pick a kit";

    // The condition never holds, so each call pumps messages for its full timeout of 10 before the
    // editor ticks. The loop ends at the first hit, or after 1500 rounds if the kit never lands.
    for (int i = 0; i < 1500 && test::hitCount (fieldsOf (p).pattern) == 0; ++i)
    {
        testsupport::runMessageLoopUntil ([] { return false; }, 10);
        rig.tick();
    }
    ASSERT_GE (p.currentKitIndex(), 0) << "the landed kit is on the lanes";
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0) << "the roll ran once the kit landed";
    EXPECT_GT (test::loudestBlock (rig, 400), 0.01f) << "and is heard";
}

TEST (EditorRollHooks, AnOpenStepNoteEditorClosesOnARollThatChangesTheBars)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    // Starting from one bar makes the later roll to two bars a real change of length.
    ed.patternSection().rollSettingsOps().setRollBars (1);
    pressG (ed);
    rig.settle();
    ASSERT_EQ (fieldsOf (rig.p()).pattern.bars, 1);
    auto* grid = ed.patternSection().sequencerPanelComponent().gridOf (0);
    ASSERT_NE (grid, nullptr);
    const auto& kick = fieldsOf (rig.p()).pattern.lanes[0].steps;
    const auto hit = std::find_if (kick.begin(), kick.begin() + stepsPerBar, [] (const auto& step) { return ! step.empty(); });
    ASSERT_NE (hit, kick.begin() + stepsPerBar);
    // Aims at the middle of the step: a hit at index 4 with steps 20 wide gives x = 90.
    const int x = juce::roundToInt (((float) (hit - kick.begin()) + 0.5f) * grid->stepWidth());
    grid->mouseDoubleClick (test::mouseAt (*grid, x, grid->getHeight() - 3));
    auto* notes = noteEditorOf (ed);
    ASSERT_NE (notes, nullptr);
    ASSERT_TRUE (notes->isVisible());

    ed.patternSection().rollSettingsOps().setRollBars (2);
    pressG (ed);
    // No tick runs between the key press and these checks, so the new length and the closing must
    // both happen within the roll itself. The pointer is read again afterwards, so closing has to
    // hide the note editor, not delete it.
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, 2);
    EXPECT_FALSE (notes->isVisible());
}

TEST (EditorRollHooks, TheStepsGlideFromWhereTheHitsWereHeard)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    pressG (ed);
    rig.settle();
    const auto& glide = ed.patternSection().sequencerPageOps().rollMorph();
    ASSERT_FALSE (glide.isRunning()) << "a second of ticks ends the glide";

    struct Case
    {
        const char* name;
        bool midGlide;
    };
    // Both cases share one rig, and the settle at the end of a case brings the loop back to rest
    // for the next.
    for (const auto& c : { Case { "from the loop at rest", false }, Case { "from the middle of a glide", true } })
    {
        SCOPED_TRACE (c.name);
        std::vector<std::vector<float>> heard;
        if (c.midGlide)
        {
            // Two ticks of 48 carry the glide off its first frame without finishing it.
            pressG (ed);
            rig.tick (48.0);
            rig.tick (48.0);
            ASSERT_TRUE (glide.isRunning());
            heard = positionsOf (glide.frame());
        }
        else
        {
            // At rest the heard positions follow from the pattern, swing, humanize and the seed.
            // They must be worked out before the next G replaces the pattern.
            for (const auto& lane : timedHits (fieldsOf (p).pattern, finiteParameterValue (fieldsOf (p).parameters, paramid::swing),
                                               finiteParameterValue (fieldsOf (p).parameters, paramid::humanize), fieldsOf (p).humanizeSeed.load()))
            {
                auto& positions = heard.emplace_back();
                for (const auto& hit : lane)
                    positions.push_back (hit.position);
            }
        }
        pressG (ed);
        ASSERT_TRUE (glide.isRunning()) << "the roll starts the glide";
        EXPECT_EQ (glide.getSteps(), 16 * fieldsOf (p).pattern.bars);
        EXPECT_TRUE (startsWhereHeard (glide.frame(), heard, glide.getSteps()));
        rig.settle();
        EXPECT_FALSE (glide.isRunning());
    }
}

TEST (EditorRollHooks, AGenrePickOrARollEndsAKnobsGesture)
{
    struct Case
    {
        const char* name;
        bool roll;
    };
    for (const auto& c : { Case { "a genre picked", false }, Case { "a roll", true } })
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& p = rig.p();
        auto& ed = rig.ed();
        ASSERT_TRUE (rig.loadFirstKit());
        pressG (ed);
        rig.settle();
        auto* density = fieldsOf (p).parameters.getParameter (paramid::density);
        density->setValueNotifyingHost (density->convertTo0to1 (0.9f));
        rig.tick();
        ASSERT_TRUE (ed.patternSection().knobGesture().active);
        if (c.roll)
            pressG (ed);
        else
            ed.patternSection().genrePicker().onPick (4, -1); // JAZZ
        // Checked without a tick in between, so the gesture was ended by the pick or the roll and
        // did not just run out after quiet frames.
        EXPECT_FALSE (ed.patternSection().knobGesture().active);
        EXPECT_FALSE (p.editGesture());
    }
}
