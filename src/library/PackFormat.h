#pragma once
// The byte layout of a ".pack" file that the reader and the writer share: little-endian
// header "DSPK", version 1, the pack id and name, a table of 20-byte chunk rows, payloads.
#include <cstdint>

namespace dusker::packformat
{
// A chunk kind: four ASCII letters in reading order, as a little-endian word.
constexpr uint32_t fourcc (const char (&letters)[5])
{
    return (uint32_t) (unsigned char) letters[0] | (uint32_t) (unsigned char) letters[1] << 8
         | (uint32_t) (unsigned char) letters[2] << 16 | (uint32_t) (unsigned char) letters[3] << 24;
}

constexpr uint32_t version = 1;
constexpr int chunkRowSize = 20;
constexpr uint64_t maxTextBytes = 1048576;      // pack id and pack name in the header
constexpr uint32_t maxChunks = 64;
constexpr uint64_t maxManifestBytes = 16777216;
constexpr int maxManifestDepth = 32;
constexpr size_t maxSamples = 65536;
constexpr double minSampleRate = 8000.0;
constexpr double maxSampleRate = 384000.0;
constexpr double maxSoundSeconds = 300.0;

constexpr uint32_t magic = fourcc ("DSPK");
constexpr uint32_t manifestChunk = fourcc ("MANI");
constexpr uint32_t samplesChunk = fourcc ("SMPL");
constexpr uint32_t coverChunk = fourcc ("COVR");
constexpr uint32_t groovesChunk = fourcc ("GRVS");
constexpr uint32_t artworkChunk = fourcc ("ARTW");
} // namespace dusker::packformat
