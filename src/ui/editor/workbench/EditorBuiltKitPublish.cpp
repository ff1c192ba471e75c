// A built kit's sound goes onto the lanes by its library reference, so the library must hold the
// kit with that sound, printed, before the lane asks for it.
#include "processor/DuskerProcessor.h"
#include "ui/editor/workbench/WorkbenchSection.h"

namespace dusker
{
void editor::WorkbenchSection::ensureBuiltKitPublished (const juce::String& soundId)
{
    auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr)
        return;
    if (const auto* kit = dusker.getLibrary().findUserKit (service->getProject().id); kit != nullptr && ! service->isPrinting())
        for (const auto& sample : kit->samples)
            if (sample.id == soundId)
                return;
    service->publish (4000);
}
} // namespace dusker
