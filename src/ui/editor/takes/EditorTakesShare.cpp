// The takes section's share of the window's tick: the export handles follow what is ready to
// drag out, and the export sheet its file's progress.
#include "ui/editor/takes/TakesSection.h"

namespace dusker::editor
{
TickPoints TakesSection::tickPoints() const noexcept
{
    return { TickPoint::landed, TickPoint::last };
}

void TakesSection::tick (TickPoint at, int, double)
{
    if (at == TickPoint::landed)
        exportHandles.followReadiness();
    else if (at == TickPoint::last)
        tickExport();
}
} // namespace dusker::editor
