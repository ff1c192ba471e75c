#pragma once
// A real pack of one kit "main" with one decaying kick "kick1" ("Kick One"), and optionally a
// cover chunk, for the library menus' and pictures' tests.
#include "library/PackFormat.h"
#include "library/PackWriter.h"

#include <gtest/gtest.h>

namespace dusker::test
{
inline juce::File writeOneKitPack (const juce::File& file, const juce::String& packId, const juce::String& packName,
                                   const juce::String& kitName, const juce::MemoryBlock* cover = nullptr)
{
    juce::AudioBuffer<float> audio (1, 12000);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.5f * std::sin (0.05f * (float) i) * std::exp (-0.0004f * (float) i));
    PackWriter writer (packId, packName);
    writer.addSample ("kick1", "kick", "Kick One", audio, 48000.0, 24);
    PackKit kit;
    kit.id = "main";
    kit.name = kitName;
    kit.samplesByRole.set ("kick", "kick1");
    writer.addKit (kit);
    if (cover != nullptr)
        writer.setChunk (packformat::coverChunk, *cover);
    EXPECT_TRUE (writer.writeTo (file));
    return file;
}
} // namespace dusker::test
