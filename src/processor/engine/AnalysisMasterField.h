#pragma once
// The analysis request's lane field that asks for the main output rather than a lane.
namespace dusker::analysisrequest
{
constexpr int masterLaneField = 25;
} // namespace dusker::analysisrequest
