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

    // Ticks of the window's pace.
    template <typename Tick>
    void ticks (Tick&& tick, int count = 30)
    {
        for (int i = 0; i < count; ++i)
            tick (16);
    }

    TempDataRoot root;
    WrapperTypeAs wrapper { juce::AudioProcessor::wrapperType_Standalone };
    std::unique_ptr<DuskerProcessor> processor { makeProcessor() };
    FakeShell shell { *processor };
    Section section { shell, *processor };
};
} // namespace dusker::test
