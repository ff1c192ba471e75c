#pragma once
// Kept takes as values shared by the holders that never edit them (undo steps, the session
// kept for saves off the message thread, the takes known from a host's block): a take that
// did not change is one value however many hold it. The processor's own takes stay plain
// values, edited in place, and are shared again as they stand at each commit.
#include "core/Take.h"
#include <memory>
#include <vector>

namespace dusker
{
using SharedTake = std::shared_ptr<const Take>;
using SharedTakes = std::vector<SharedTake>;

// Brings shared to takes: a take with the values of the one shared at its place keeps that
// value, the others are copied.
void shareTakes (const std::vector<Take>& takes, SharedTakes& shared);
std::vector<Take> copiesOf (const SharedTakes& shared);
} // namespace dusker
