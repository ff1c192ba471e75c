// The caption after a lane's export was written, with its file shown in the file manager.
#include "core/platform/DesktopLaunch.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::reportExportWritten (const juce::File& file)
{
    if (! file.existsAsFile())
    {
        chromePart.showCaption ("NOTHING TO EXPORT");
        return;
    }
    platform::revealInFileManager (file);
    chromePart.showCaption ("WROTE " + file.getFileName().toUpperCase());
}
} // namespace dusker
