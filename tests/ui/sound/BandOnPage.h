#pragma once
// A lone sound band where the editor puts it, on a page the size of the editor.
#include "../UiTestSupport.h"
#include "ui/sound/SoundBand.h"

namespace dusker::test
{
struct BandOnPage
{
    BandOnPage()
    {
        page.setBounds (0, 0, 1100, 668);
        page.addAndMakeVisible (band);
        band.setBounds (0, 470, 1100, 138);
    }
    Page page;
    SoundBand band;
};
} // namespace dusker::test
