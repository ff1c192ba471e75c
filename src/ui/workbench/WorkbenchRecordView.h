#pragma once
// The span the workbench band's recording view shows: whole steps of 4 s that keep half a
// second ahead of the take, 4 s at the least.
namespace dusker::workbench
{
double recordWindowSeconds (double recordedSeconds);
} // namespace dusker::workbench
