#pragma once
// Where a layer's missing sound comes from: a take asked the layer for a sound of a pack that
// is not installed, so it plays a stand-in; the origin names the sound asked for and tells
// whether its pack can be downloaded from the catalogue or is downloading.
#include "core/Lane.h"
#include "library/LibraryIndex.h"
#include "online/LibrarySync.h"

namespace dusker::layerorigin
{
constexpr int nothing = 0, downloadable = 1, downloading = 3;

struct Origin
{
    juce::String label;
    int state = nothing;
};

// Layers 0 to 2 (A, B, C); any other layer, a layer that does not play or an empty match gives
// nothing. Without library sync no pack can be fetched.
Origin of (const Lane& lane, int layer, const LibraryIndex& library, const LibrarySync* sync);
} // namespace dusker::layerorigin
