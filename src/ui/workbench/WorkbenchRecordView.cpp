/*
 * Rounds up to the next step: 3.5 s gives 4, 3.6 s gives 8.
 */
#include "ui/workbench/WorkbenchRecordView.h"
#include <algorithm>
#include <cmath>

namespace dusker::workbench
{
double recordWindowSeconds (double recordedSeconds)
{
    return std::max (4.0 * std::ceil ((std::max (recordedSeconds, 0.0) + 0.5) * 0.25), 4.0);
}
} // namespace dusker::workbench
