#pragma once
// Opening a take pack received from outside: the zip is checked and unpacked into a fresh
// folder of its own, on a worker thread. Everything in the zip is hostile input: member paths
// are made safe, sizes are capped and checked against what the zip declares, and a failure
// leaves nothing behind.
#include "export/TakePackManifest.h"

namespace dusker::takepack
{
constexpr juce::int64 defaultUnpackLimit = 1073741824; // 1 GiB
constexpr int maxEntries = 10000;

struct OpenedPack
{
    juce::Result result = juce::Result::ok();
    Manifest manifest;
    juce::File folder; // none after a failure
};

// A .zip that holds a manifest member (not junk); the quick test for drops and choices.
bool looksLikeTakePack (const juce::File& file);

OpenedPack openPack (const juce::File& zip, const juce::File& destinationRoot, juce::int64 byteLimit);
} // namespace dusker::takepack
