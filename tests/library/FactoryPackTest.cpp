/*
 * Checks what the build produced: the factory pack itself, its copies beside the programs, and the
 * dependencies that bring them there. Paths start from the running test program for the build
 * folder, and from an environment variable or the build folder's parent for the checkout. The
 * programs therefore have to be built before these tests run, and the test program has to stay in
 * its place in the build tree.
 */
#include "library/PackFile.h"
#include "core/RoleTables.h"

#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The build folder: the test program lies in its "tests" folder.
juce::File binaryDir()
{
    // The first parent is the "tests" folder, the second the build folder: build/tests/program
    // leads to build.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
}

// The checkout (CTest names it; a build folder inside the checkout otherwise).
juce::File sourceDir()
{
    // The fallback is one level up, so it only fits a build folder lying directly in the checkout;
    // otherwise the variable has to be set.
    const auto named = juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {});
    return named.isNotEmpty() ? juce::File (named) : binaryDir().getParentDirectory();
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
        // These two roles may stay empty in the factory kit; each other role must name a sample
        // that loads.
        if (role == Role::fx || role == Role::ambiance)
            continue;
        SCOPED_TRACE (roleId (role));
        const auto sampleId = m.kits[0].samplesByRole[roleId (role)];
        ASSERT_TRUE (sampleId.isNotEmpty());
        const auto sound = pack.loadSample (sampleId);
        ASSERT_NE (sound, nullptr);
        EXPECT_TRUE (sound->analysis.analysed);
        // A peak above half of full scale shows that the sample decoded to real sound, not to
        // silence of the right length.
        EXPECT_GT (sound->buffer.getMagnitude (0, sound->buffer.getNumSamples()), 0.5f);
    }
}

TEST (FactoryPack, IsPlacedIntoTheBundleAndBesideTheStandalone)
{
    int placed = 0;
    // Searches all levels below the artefacts folder, so a copy in an unexpected place is found
    // too and fails the path check.
    for (const auto& entry : juce::RangedDirectoryIterator (binaryDir().getChildFile ("plugin/Tolva_artefacts"), true,
                                                            "Tolva Factory.pack", juce::File::findFiles))
    {
        const auto path = entry.getFile().getFullPathName();
        EXPECT_TRUE (path.contains ("Tolva.vst3/Contents/Resources/Content/") || path.contains ("Standalone/Resources/Content/")) << path;
        ++placed;
    }
    // The count covers the whole artefacts folder: one configuration gives two copies, while two
    // configurations side by side would give four.
    EXPECT_EQ (placed, 2);
}

// What scripts/run builds (the two program targets and nothing else) must give complete programs:
// each program target depends on the copies of its content, so none can be built without them.
TEST (ProgramContent, EachProgramTargetBuildsItsContent)
{
    if (! binaryDir().getChildFile ("build.ninja").existsAsFile())
        GTEST_SKIP() << "the dependency check reads a Ninja build";
    // The model is optional in a checkout, so its target is only expected when the source file
    // exists.
    const bool withModel = sourceDir().getChildFile ("resources/models/strikenet.onnx").existsAsFile();
    for (const auto* program : { "Tolva_VST3", "Tolva_Standalone" })
    {
        SCOPED_TRACE (program);
        juce::ChildProcess ninja;
        // This Ninja tool lists what a target depends on, indirectly as well, without building
        // anything.
        ASSERT_TRUE (ninja.start (juce::StringArray { "ninja", "-C", binaryDir().getFullPathName(), "-t", "inputs", program }));
        // The output is read to its end before the wait. In the other order, ninja could block on
        // a full pipe and the wait would time out.
        const auto inputs = juce::StringArray::fromLines (ninja.readAllProcessOutput());
        ASSERT_TRUE (ninja.waitForProcessToFinish (60000));
        ASSERT_EQ (ninja.getExitCode(), 0u);
        // Compares whole lines, so the names must match exactly as Ninja prints them, relative to
        // the build folder.
        EXPECT_TRUE (inputs.contains ("resources/factory/tolva_factory_content"));
        if (withModel)
            EXPECT_TRUE (inputs.contains ("plugin/tolva_onset_model"));
    }
}

// The built bundle and the standalone's folder hold the factory pack, the onset model and the
// runtime library where the program looks for them.
TEST (ProgramContent, BundleAndStandaloneHoldPackModelAndRuntime)
{
    const bool withModel = sourceDir().getChildFile ("resources/models/strikenet.onnx").existsAsFile();
    const bool withRuntime = sourceDir().getChildFile ("third_party/onnxruntime/lib/libonnxruntime.so.1").existsAsFile();
    int configs = 0;
    for (const auto& config : juce::RangedDirectoryIterator (binaryDir().getChildFile ("plugin/Tolva_artefacts"), false, "*",
                                                             juce::File::findDirectories))
    {
        const auto bundle = config.getFile().getChildFile ("VST3/Tolva.vst3/Contents");
        const auto standalone = config.getFile().getChildFile ("Standalone");
        // Folders with neither program are skipped. If only one of the two exists, both are still
        // checked, so a half-built configuration fails.
        if (! bundle.isDirectory() && ! standalone.isDirectory())
            continue;
        ++configs;
        struct Place
        {
            juce::File module, resources;
        };
        // The layouts differ: in the bundle the module's folder and Resources are siblings, while
        // the standalone has Resources inside its own folder.
        for (const auto& place : { Place { bundle.getChildFile ("x86_64-linux"), bundle.getChildFile ("Resources") },
                                   Place { standalone, standalone.getChildFile ("Resources") } })
        {
            SCOPED_TRACE (place.module.getFullPathName().toStdString());
            EXPECT_TRUE (place.resources.getChildFile ("Content/Tolva Factory.pack").existsAsFile());
            if (withModel)
                EXPECT_TRUE (place.resources.getChildFile ("Models/strikenet.onnx").existsAsFile());
            if (withRuntime)
                EXPECT_TRUE (place.module.getChildFile ("libonnxruntime.so.1").existsAsFile());
        }
    }
    // Without this, an empty artefacts folder would pass, because the loop would have checked
    // nothing.
    EXPECT_GT (configs, 0);
}
