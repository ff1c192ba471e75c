/*
 * Works out the origin of one layer's sound by ruling cases out in turn. A bad layer, an empty
 * match or a silent layer gives nothing. A sound that is already at hand or cannot be fetched
 * gives its label alone, and the rest get a download state.
 */
#include "ui/browsers/LayerOrigin.h"

namespace dusker::layerorigin
{
namespace
{
juce::String referenceOf (const SampleRef& ref)
{
    if (ref.isExternal)
        return ref.externalPath;
    return ref.packId.isNotEmpty() ? ref.sampleId : juce::String();
}

bool plays (const Lane& lane, int layer) noexcept
{
    // Layer 0 has its own flag, so layers 1 and 2 read layerOn[0] and layerOn[1].
    return layer == 0 ? ! lane.ns : lane.layerOn[(size_t) layer - 1];
}
} // namespace

Origin of (const Lane& lane, int layer, const LibraryIndex& library, const LibrarySync* sync)
{
    if (layer < 0 || layer >= layerCount)
        return {};
    const auto& match = lane.matches[(size_t) layer];
    const auto reference = referenceOf (match.ref);
    if (match.kind.isEmpty() && ! match.hasPrint && ! match.own && reference.isEmpty())
        return {};
    if (! plays (lane, layer))
        return {};
    Origin origin { match.name.isNotEmpty() ? match.name : juce::String ("their sound") };
    if (match.own || reference.isEmpty() || library.packFile (match.ref.packId) != juce::File() || sync == nullptr
        || sync->findPack (match.ref.packId) == nullptr)
        return origin;
    LibrarySync::Job job;
    // A job in state 3 has failed, so its pack counts as downloadable again.
    origin.state = sync->jobFor (match.ref.packId, job) && job.state != 3 ? downloading : downloadable;
    return origin;
}
} // namespace dusker::layerorigin
