#include "library/PackFile.h"
#include "core/RoleTables.h"

#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The build folder: the test program lies in its "tests" folder.
juce::File binaryDir()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
}
} // namespace

TEST (FactoryPack, HoldsAFullKitThatDecodes)
{
    PackFile pack;
    ASSERT_TRUE (pack.open (binaryDir().getChildFile ("resources/factory/Tolva Factory.pack")));
    const auto& m = pack.getManifest();
    EXPECT_EQ (m.packId, "tolva.factory");
    EXPECT_TRUE (m.license.contains ("CC0"));
    ASSERT_EQ (m.kits.size(), 1u);
    for (int r = 0; r < roleCount; ++r)
    {
        const auto role = (Role) r;
        if (role == Role::fx || role == Role::ambiance)
            continue;
        SCOPED_TRACE (roleId (role));
        const auto sampleId = m.kits[0].samplesByRole[roleId (role)];
        ASSERT_TRUE (sampleId.isNotEmpty());
        const auto sound = pack.loadSample (sampleId);
        ASSERT_NE (sound, nullptr);
        EXPECT_TRUE (sound->analysis.analysed);
        EXPECT_GT (sound->buffer.getMagnitude (0, sound->buffer.getNumSamples()), 0.5f);
    }
}

TEST (FactoryPack, IsPlacedIntoTheBundleAndBesideTheStandalone)
{
    int placed = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (binaryDir().getChildFile ("plugin/Tolva_artefacts"), true,
                                                            "Tolva Factory.pack", juce::File::findFiles))
    {
        const auto path = entry.getFile().getFullPathName();
        EXPECT_TRUE (path.contains ("Tolva.vst3/Contents/Resources/Content/") || path.contains ("Standalone/Resources/Content/")) << path;
        ++placed;
    }
    EXPECT_EQ (placed, 2);
}
