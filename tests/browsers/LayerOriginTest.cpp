// Where a layer's stand-in sound comes from, over a real library index and library sync: a layer
// that plays and asked for a sound of a catalogue pack that is not installed can fetch it; an
// installed, unlisted or own sound, an empty match or a silent layer has nothing to fetch.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "library/LibraryService.h"
#include "ui/browsers/LayerOrigin.h"

using namespace dusker;

TEST (LayerOrigin, OnlyAPlayingLayerAskingForAListedPackNotInstalledCanFetchIt)
{
    test::TempDataRoot root;
    LibraryIndex index;
    auto service = makeUnconnectedLibrary();
    LibrarySync::Options options;
    options.dataFolder = root.dataRoot();
    auto sync = std::make_unique<LibrarySync> (*service, options);
    catalogue::Pack listed;
    listed.packId = "night";
    listed.name = "Night Pack";
    sync->catalogue.push_back (listed);

    struct Case
    {
        const char* name;
        int layer;
        juce::String pack, sample, label;
        bool own, aOff, bOn;
        int state;
        juce::String expectedLabel;
    };
    const Case cases[] = {
        { "layer A asks for a listed pack", 0, "night", "s1", "Night kick", false, false, false, layerorigin::downloadable, "Night kick" },
        { "no name reads as their sound", 0, "night", "s1", "", false, false, false, layerorigin::downloadable, "their sound" },
        { "a pack the catalogue does not list", 0, "gone", "s1", "Gone kick", false, false, false, layerorigin::nothing, "Gone kick" },
        { "the user's own sound", 0, "night", "s1", "Mine", true, false, false, layerorigin::nothing, "Mine" },
        { "layer A switched off", 0, "night", "s1", "Night kick", false, true, false, layerorigin::nothing, "" },
        { "layer B off", 1, "night", "s1", "Night snare", false, false, false, layerorigin::nothing, "" },
        { "layer B on", 1, "night", "s1", "Night snare", false, false, true, layerorigin::downloadable, "Night snare" },
        { "an empty match", 0, "", "", "", false, false, false, layerorigin::nothing, "" },
        { "a layer out of range", 3, "night", "s1", "x", false, false, true, layerorigin::nothing, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto lane = makeLane (Role::kick);
        lane.ns = c.aOff;
        lane.layerOn = { c.bOn, false };
        const int slot = juce::jlimit (0, layerCount - 1, c.layer);
        auto& match = lane.matches[(size_t) slot];
        match.ref.packId = c.pack;
        match.ref.sampleId = c.sample;
        match.name = c.label;
        match.own = c.own;
        const auto origin = layerorigin::of (lane, c.layer, index, sync.get());
        EXPECT_EQ (origin.state, c.state);
        EXPECT_EQ (origin.label, c.expectedLabel);
    }

    // Without library sync nothing can be fetched, but the sound asked for is still named.
    auto lane = makeLane (Role::kick);
    lane.matches[0].ref = { "night", "s1", {}, false };
    lane.matches[0].name = "Night kick";
    const auto offline = layerorigin::of (lane, 0, index, nullptr);
    EXPECT_EQ (offline.state, layerorigin::nothing);
    EXPECT_EQ (offline.label, "Night kick");

    std::unique_ptr<LibraryService> none;
    stopLibrarySync (sync, none);
}
