/*
 * Percussion mode is tested first, so there the family has no effect on the key.
 */
#include "processor/GenerationStyleId.h"
#include "core/GrooveStyle.h"

namespace dusker
{
juce::String generationStyleId (const RollSettings& settings)
{
    if (settings.generationMode == rolllimit::percussionMode)
        return "percussion";
    return grooveStyleId (genreGroupOf (settings.family));
}
} // namespace dusker
