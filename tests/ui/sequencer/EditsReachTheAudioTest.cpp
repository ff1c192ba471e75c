// Every edit reaches the audio: after an edit the processor plays the new hit where the feel
// schedules it (within 2 ms) and the removed one no more.
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/SequencerEdits.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 480;
// At 120 bpm a beat lasts 0.5 s, so a quarter of it is 0.125 s, or 6000 samples at 48000 Hz. A bar
// of 16 steps is 96000 samples, exactly 200 blocks. This has to change together with rate and bpm.
constexpr double samplesPerStep = 6000.0;
constexpr int tolerance = 96; // 2 ms

// Sample indices where sound starts after at least 20 ms of silence.
std::vector<int> onsets (const juce::AudioBuffer<float>& audio)
{
    std::vector<int> found;
    // Starting above the 960 samples of the limit lets a sound at sample 0 count as an onset.
    int quiet = 1000;
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        if (std::abs (audio.getSample (0, i)) > 1.0e-3f || std::abs (audio.getSample (1, i)) > 1.0e-3f)
        {
            if (quiet >= 960)
                found.push_back (i);
            // A loud sample restarts the count, so the zero crossings within a hit do not split it
            // into several onsets.
            quiet = 0;
        }
        else
            ++quiet;
    }
    return found;
}

// The order of the members matters: the data root exists before the processor and outlives it, and
// target and edits refer to members declared before them. The play head is destroyed before the
// processor, which is why TearDown detaches it first.
class EditsReachTheAudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (rate, blockSize);
        p.prepareToPlay (rate, blockSize);
        p.setPlayHead (&head);
        fieldsOf (p).parameters.getParameter (paramid::fxBypass)->setValueNotifyingHost (1.0f);
    }
    void TearDown() override { p.setPlayHead (nullptr); }

    // One pass of the one-bar loop from the host's bar start.
    juce::AudioBuffer<float> playBar()
    {
        // A later bar, so nothing of an earlier pass rings into it.
        return playThrough (p, head, playingBlocks (bpm, rate, blockSize, (int) (16 * samplesPerStep)));
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    ScriptedPlayHead head;
    ProcessorEditTarget target { p };
    SequencerEdits edits { target };
};
} // namespace

TEST_F (EditsReachTheAudio, TheNextBlocksPlayTheEditedLoop)
{
    struct Case
    {
        const char* name;
        std::function<void()> edit;
        // The fields are lane, step and hit. The list is in playing order, because the entries are
        // matched with the onsets by index.
        std::vector<NoteRef> expected; // where the hits are afterwards
    };
    // A drag to 5.25 must land in step 5; the place within the step is read back from the pattern
    // later. The note editor's case changes the pattern directly and so has to commit it itself.
    const Case cases[] = {
        { "moved by a group drag",
          [&]
          {
              edits.beginGroupEdit (GroupKind::move, { { 0, 0, 0 } }, {});
              edits.moveGroupNotes (5.25f, false, 0.0f);
              edits.endGroupEdit (true);
          },
          { { 0, 5, 0 } } },
        { "copied by a group drag",
          [&]
          {
              edits.beginGroupEdit (GroupKind::copy, { { 0, 0, 0 } }, {});
              edits.moveGroupNotes (8.5f, false, 0.0f);
              edits.endGroupEdit (true);
          },
          { { 0, 0, 0 }, { 0, 8, 0 } } },
        { "moved by the note editor",
          [&]
          {
              applyHitEdit (fieldsOf (p).pattern.lanes[0], 0, 0, HitEdit::move, 11.0f, 16, 0.0f, 1.0f);
              target.commit ("EDIT NOTE");
          },
          { { 0, 11, 0 } } },
        { "bar shifted", [&] { edits.shiftBar (0, 3); }, { { 0, 3, 0 } } },
        { "deleted", [&] { edits.deleteNotes ({ { 0, 0, 0 } }); }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The loop is built and loaded afresh, so no case inherits the edit of the one before.
        auto pattern = plainLoop ({ Role::kick }, 1);
        pattern.lanes[0].steps[0] = { Hit {} };
        loadLoop (p, pattern, rate, root.root().getChildFile ("sounds"));
        // Without this check the deleted case, which expects no onset, would also pass on a rig
        // that plays nothing.
        ASSERT_EQ (onsets (playBar()).size(), 1u);

        c.edit();
        const auto heard = onsets (playBar());
        ASSERT_EQ (heard.size(), c.expected.size());
        const auto offsets = edits.laneOffsets();
        for (size_t i = 0; i < heard.size(); ++i)
        {
            const auto& n = c.expected[i];
            const auto& h = fieldsOf (p).pattern.lanes[(size_t) n.lane].steps[(size_t) n.step][(size_t) n.hit];
            // A hit without a feel slot of its own (-1) uses its position in the step.
            const int slot = h.feelIndex >= 0 ? h.feelIndex : n.hit;
            // With step 5, t = 0.25 and no feel offset this gives 5.25 * 6000 = 31500 samples.
            const double at = ((double) n.step + h.t + offsets (n.lane, n.step, slot, h.followsFeel))
                            * samplesPerStep;
            EXPECT_NEAR ((double) heard[i], at, tolerance) << "hit " << i;
        }
    }
}
