/*
 * Checks how the program finds its own binary, keeps it loaded and locates its resources. The pin
 * test loads two real shared libraries through dlopen, one as a control and one that pins itself;
 * the folder test works on made-up paths.
 */
#include "core/ResourcesFolder.h"
#include "core/platform/ModuleLocation.h"
#include "core/platform/OwnModule.h"
#include <gtest/gtest.h>
#if JUCE_LINUX
 #include <dlfcn.h>
#endif

using namespace dusker;

TEST (OwnModule, InTheTestProgramItIsTheProgramAndNeedsNoPin)
{
    EXPECT_EQ (platform::ownModuleFile(), juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    EXPECT_TRUE (platform::pinOwnModule());
}

#if JUCE_LINUX
TEST (OwnModule, PinnedModuleStaysLoadedAfterTheLastClose)
{
    // RTLD_NOLOAD gives a handle only for a module already loaded, but that handle counts as a
    // further reference. Asking before the last dlclose would therefore keep the module loaded by
    // itself.
    const auto loaded = [] (const char* path) { return dlopen (path, RTLD_NOW | RTLD_NOLOAD) != nullptr; };

    // The same module without pinning goes away, so the check below can see an unload.
    auto* control = dlopen (TOLVA_PIN_PROBE_CONTROL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (control, nullptr) << dlerror();
    dlclose (control);
    EXPECT_FALSE (loaded (TOLVA_PIN_PROBE_CONTROL));

    auto* probe = dlopen (TOLVA_PIN_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (probe, nullptr) << dlerror();
    auto* pin = reinterpret_cast<bool (*)()> (dlsym (probe, "tolvaPinProbe"));
    auto* pathOf = reinterpret_cast<const char* (*) ()> (dlsym (probe, "tolvaProbeModulePath"));
    ASSERT_TRUE (pin != nullptr && pathOf != nullptr);
    // The loader may report the real file behind a symbolic link, so the expected path is resolved
    // first.
    EXPECT_EQ (juce::File (pathOf()), juce::File (TOLVA_PIN_PROBE).getLinkedTarget());
    // Both probe functions live in the module and have to be called before dlclose.
    EXPECT_TRUE (pin());
    dlclose (probe);
    EXPECT_TRUE (loaded (TOLVA_PIN_PROBE));
}
#endif

TEST (ResourcesFolder, InsideTheBundleOrBesideTheProgram)
{
    const juce::File base ("/opt/tolva-test");
    const auto arch = platform::bundleArchitectureFolder();
    struct Case
    {
        const char* name;
        juce::String module;
        juce::String resources;
    };
    // Resources lies beside the architecture folder only when that folder's name matches exactly,
    // including case; any other module gets a Resources folder next to itself.
    const Case cases[] = {
        { "bundle", "Tolva.vst3/Contents/" + arch + "/Tolva.so", "Tolva.vst3/Contents/Resources" },
        { "standalone", "bin/Tolva", "bin/Resources" },
        { "other folder in the bundle", "Tolva.vst3/Contents/arm64/Tolva.so", "Tolva.vst3/Contents/arm64/Resources" },
        { "case differs", "Tolva.vst3/Contents/" + arch.toUpperCase() + "/Tolva.so",
          "Tolva.vst3/Contents/" + arch.toUpperCase() + "/Resources" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (resourcesFolderFor (base.getChildFile (c.module)), base.getChildFile (c.resources));
    }
    // The test program is not inside a bundle, so its resources are expected beside it.
    EXPECT_EQ (ownResourcesFolder(), platform::ownModuleFile().getSiblingFile ("Resources"));
}
