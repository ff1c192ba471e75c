/*
 * Converts between plain takes and shared ones, pairing them by index.
 */
#include "core/SharedTakes.h"
#include "core/SameTake.h"

namespace dusker
{
void shareTakes (const std::vector<Take>& takes, SharedTakes& shared)
{
    // Added slots start null, which makes the loop fill them.
    shared.resize (takes.size());
    for (size_t i = 0; i < takes.size(); ++i)
        if (shared[i] == nullptr || ! sameTake (*shared[i], takes[i]))
            shared[i] = std::make_shared<const Take> (takes[i]);
}

std::vector<Take> copiesOf (const SharedTakes& shared)
{
    // Entries must not be null, since each is dereferenced.
    std::vector<Take> takes;
    takes.reserve (shared.size());
    for (const auto& take : shared)
        takes.push_back (*take);
    return takes;
}
} // namespace dusker
