#pragma once
// Test packs installed as the library sync installs its downloads: one kit each, ids the prefix
// and a number from 0.
#include "TestPacks.h"
#include "library/CataloguePack.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>

namespace dusker::testsupport
{
inline void installSyncedTestKits (DuskerProcessor& p, const juce::File& downloads, const juce::String& prefix, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto id = prefix + juce::String (i);
        const auto file = writeTestPack (downloads.getChildFile (id), id, { { "k", "kick", "K", 0.5f } });
        catalogue::Pack entry;
        entry.packId = id;
        ASSERT_TRUE (p.installDownloadedPack (entry, file).wasOk()) << id;
    }
}
} // namespace dusker::testsupport
