// The library preview's loudness, handed each tick to the sound browser, whose explore page
// plays the cover of the kit being heard.
#include "processor/PreviewLevel.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::followPreviewLevel()
{
    // The page ignores a quiet level after a quiet one: it is not reached for one.
    const float level = previewLevelNow (dusker.samplePreview);
    const bool audible = SoundBrowserPage::isAudible (level);
    if (! audible && ! tick.previewAudible)
        return;
    tick.previewAudible = audible;
    ++tick.previewLevelsHanded;
    soundBrowser.page().setPreviewLevel (level);
}
} // namespace dusker
