// The library preview's loudness, handed each tick to the sound browser, whose explore page
// plays the cover of the kit being heard.
#include "processor/PreviewLevel.h"
#include "ui/editor/library/LibrarySection.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
void editor::LibrarySection::followPreviewLevel()
{
    // The page ignores a quiet level after a quiet one: it is not reached for one.
    const float level = previewLevelNow (dusker.getSamplePreview());
    const bool audible = SoundBrowserPage::isAudible (level);
    if (! audible && ! shell.tickState().previewAudible)
        return;
    shell.tickState().previewAudible = audible;
    ++shell.tickState().previewLevelsHanded;
    soundBrowser.page().setPreviewLevel (level);
}
} // namespace dusker
