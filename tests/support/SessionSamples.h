#pragma once
// A session filled with non-default values in every field family the session tree saves, for
// round-trip tests. Layer paths point at real files in the given folder.
#include "core/SessionState.h"

namespace dusker::testsupport
{
SessionState richSession (const juce::File& soundFolder);
} // namespace dusker::testsupport
