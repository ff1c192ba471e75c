#pragma once
// Where one sound layer's sample comes from: a library sample (pack or kit id and sample id)
// or, when isExternal is set, a file outside the library.
#include <juce_core/juce_core.h>

namespace dusker
{
struct SampleRef
{
    juce::String packId;
    juce::String sampleId;
    juce::String externalPath;
    bool isExternal = false;

    // No sound: an external reference without a path, or a library one missing either id.
    bool isEmpty() const noexcept
    {
        return isExternal ? externalPath.isEmpty() : (packId.isEmpty() || sampleId.isEmpty());
    }

    bool operator== (const SampleRef& o) const noexcept
    {
        return packId == o.packId && sampleId == o.sampleId && externalPath == o.externalPath
               && isExternal == o.isExternal;
    }
    bool operator!= (const SampleRef& o) const noexcept { return ! operator== (o); }
};
} // namespace dusker
