// A window with nothing changing asks for no painting: the ticks of a stopped editor mark
// nothing, not even while the master meter moves behind the no-output notice.
#include "EditorRig.h"
#include "MarkedRegions.h"
#include "ui/chrome/TransportBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (IdleRepaint, StoppedTicksWithNothingChangingMarkNothing)
{
    struct Case
    {
        const char* name;
        bool outputMissing;
        bool meterMoves;
    };
    const Case cases[] = {
        { "nothing changes", false, false },
        { "no output, nothing changes", true, false },
        { "no output, the master meter moves behind the notice", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        ed.setVisible (true);
        auto* marks = new test::MarkedRegions();
        ed.setCachedComponentImage (marks);
        ed.chromeSection().transportBarComponent().setAudioOutputMissing (c.outputMissing);
        ASSERT_FALSE (fieldsOf (rig.p()).clock.displayPlaying.load());
        // The first ticks show what the window opened with and let fades end; a paint then
        // shows what they asked for, as the window would.
        for (int i = 0; i < 120; ++i)
            rig.tick();
        ed.createComponentSnapshot (ed.getLocalBounds());
        marks->clear();
        for (int i = 0; i < 20; ++i)
        {
            if (c.meterMoves)
            {
                const float level = (i % 2) == 0 ? 0.9f : 0.2f;
                fieldsOf (rig.p()).meters.masterLeft.store (level);
                fieldsOf (rig.p()).meters.masterRight.store (level);
            }
            rig.tick();
        }
        EXPECT_FALSE (marks->all);
        EXPECT_TRUE (marks->marked.isEmpty()) << marks->bounds().toString();
        ed.setCachedComponentImage (nullptr);
    }
}
