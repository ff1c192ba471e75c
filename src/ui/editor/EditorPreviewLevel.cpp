// The library preview's loudness, handed each tick to the sound browser, whose explore page
// plays the cover of the kit being heard.
#include "processor/PreviewLevel.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::followPreviewLevel()
{
    soundBrowser.page().setPreviewLevel (previewLevelNow (dusker.samplePreview));
}
} // namespace dusker
