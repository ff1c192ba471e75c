#pragma once
// One section made on a real processor and a shell that answers nothing, without the window.
#include "../EditorRig.h"
#include "FakeShell.h"

namespace dusker::test
{
template <typename Section>
struct SectionAlone
{
    SectionAlone()
    {
        processor->setRateAndBufferSizeDetails (48000.0, 480);
        processor->prepareToPlay (48000.0, 480);
        shell.window_.setSize (editorlayout::width, editorlayout::height);
        shell.layoutRegions_ = editorlayout::compute ({});
    }
    ~SectionAlone() { processor->releaseResources(); }

    // Ticks of the window's pace, at the points of the tick the section names, as the shell
    // calls them.
    void ticks (int count = 30)
    {
        for (int i = 0; i < count; ++i)
        {
            now += 16.0;
            for (int at = 0; at < editor::tickPointCount; ++at)
                if (section.tickPoints().has ((editor::TickPoint) at))
                    section.tick ((editor::TickPoint) at, 16, now);
        }
    }

    TempDataRoot root;
    WrapperTypeAs wrapper { juce::AudioProcessor::wrapperType_Standalone };
    std::unique_ptr<DuskerProcessor> processor { makeProcessor() };
    FakeShell shell { *processor };
    Section section { shell, *processor };
    double now = 1000.0;
};
} // namespace dusker::test
