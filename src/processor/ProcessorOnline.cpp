#include "processor/DuskerProcessor.h"
#include "core/DataFolders.h"
#include "core/DeviceIdentity.h"
#include "kitbuilder/PhoneKits.h"
#include "online/BackendLibraryService.h"
#include "processor/BuiltSoundRender.h"

namespace dusker
{
namespace
{
// Writes a complete phone kit as a built kit beside the others, named apart from every kit in use.
juce::String writePhoneKit (const PhoneKitRequest& request)
{
    const auto root = dataRoot();
    const auto builtKits = root.getChildFile ("Built Kits");
    kit::TakeKitRequest kit;
    kit.id = request.kitId;
    kit.name = request.name;
    kit.producer = request.artist;
    kit.art = request.cover;
    for (const auto& take : request.takes)
        kit.takes.push_back ({ take.file, take.name, take.category });
    const auto taken = kit::existingKitNames (root.getChildFile ("Kits"), builtKits, "user.built." + request.kitId);
    const auto built = kit::buildKitFromTakes (builtKits, kit, [taken] (const juce::String& name) { return taken.contains (name, true); },
                                               nullptr, kit::renderBuiltSound);
    return built.wasOk() ? juce::String() : built.getErrorMessage();
}
} // namespace

std::unique_ptr<LibraryService> DuskerProcessor::makeLibraryService() const
{
    // A plug-in scanner only looks at the plug-in, and a build without a backend has nowhere to
    // go: both get a library that never connects.
    if (! online::onlineServicesConnect())
        return makeUnconnectedLibrary();
    return std::make_unique<online::BackendLibraryService> (online::backendSettings(), deviceFingerprint());
}

void DuskerProcessor::startOnlineServices()
{
    libraryService = makeLibraryService();
    librarySync = std::make_unique<LibrarySync> (*libraryService);
    phoneInbox->setKitWriter (writePhoneKit);
}
} // namespace dusker
