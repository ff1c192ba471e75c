#pragma once
// Field-by-field comparison of saved session records for round-trip tests: lists every saved
// field that differs, by its path, so a failure names what was lost. Fields the session does
// not save (heard kind, label number, layer names, normalising gains, pending preset) are left out.
#include "core/SessionState.h"
#include <string>
#include <vector>

namespace dusker::testsupport
{
std::vector<std::string> sessionDifferences (const SessionState& a, const SessionState& b);
std::vector<std::string> patternDifferences (const PatternModel& a, const PatternModel& b);
std::vector<std::string> laneDifferences (const Lane& a, const Lane& b);
std::vector<std::string> modulesDifferences (const SoundModules& a, const SoundModules& b);
} // namespace dusker::testsupport
