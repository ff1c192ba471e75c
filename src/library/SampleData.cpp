/*
 * Replaces a sound's analysis with one computed from its current audio.
 */
#include "library/SampleData.h"

namespace dusker
{
void SampleData::analyse()
{
    analysis = analysis::analyseOneShot (buffer, sampleRate);
}
} // namespace dusker
