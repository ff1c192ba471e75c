/*
 * Creates the kit builder and the kit importer on first request and feeds what they produce into
 * the library. Finished kits and printed sounds come back through hooks that capture this
 * processor, so both objects have to go before it does. The builder's wish for silence is read
 * through an atomic pointer to a flag inside the builder, published once the builder exists and
 * withdrawn before it is destroyed.
 */
#include "core/DataFolders.h"
#include "processor/BuiltSoundRender.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
kit::KitBuilderService& DuskerProcessor::getKitBuilder()
{
    if (kitBuilder == nullptr)
    {
        KitBuilderHooks hooks;
        hooks.onKitReady = [this] (const UserKit& kit) { return onBuiltKitReady (kit); };
        hooks.onSoundPrinted = [this] (const juce::String& kitId, const juce::String& soundId, const juce::File& file,
                                       std::shared_ptr<SampleData> sample) {
            onBuiltSoundPrinted (kitId, soundId, file, std::move (sample));
        };
        kit::KitBuilderSetup setup;
        setup.render = kit::renderBuiltSound;
        kitBuilder = std::make_unique<kit::KitBuilderService> (dataRoot().getChildFile ("Built Kits"),
                                                               std::move (hooks), std::move (setup));
        // The release store pairs with the acquire load in kitBuilderAsksSilence: a thread that
        // sees the pointer also sees the finished builder behind it.
        kitBuilderSilence.store (&kitBuilder->askForSilence, std::memory_order_release);
        kitBuilder->openLatest();
    }
    return *kitBuilder;
}

KitImport& DuskerProcessor::getKitImport()
{
    if (kitImport == nullptr)
    {
        kitImport = std::make_unique<KitImport>();
        kitImport->setCoverFolder (dataRoot().getChildFile ("Kits").getChildFile ("Covers"));
        kitImport->onResults = [this] (std::vector<UserKit>& kits) {
            auto outcomes = library.importKits (kits);
            queueIdentityJobs();
            return outcomes;
        };
    }
    return *kitImport;
}

void DuskerProcessor::releaseKitBuilder()
{
    // The audio thread stops looking at the flag before the flag goes.
    kitBuilderSilence.store (nullptr, std::memory_order_release);
    kitBuilder.reset();
    kitImport.reset();
}

bool DuskerProcessor::kitBuilderAsksSilence() const noexcept
{
    // Null means there is no builder, which counts as no wish for silence.
    const auto* flag = kitBuilderSilence.load (std::memory_order_acquire);
    return flag != nullptr && flag->load (std::memory_order_acquire);
}

bool DuskerProcessor::onBuiltKitReady (const UserKit& kit)
{
    auto copy = kit;
    // A kit that arrives without genres takes those the library holds under the same id; otherwise
    // the saved copy would carry an empty list.
    if (const auto* known = library.findUserKit (kit.id); known != nullptr && copy.genres.isEmpty())
        copy.genres = known->genres;
    return library.saveUserKit (copy);
}

void DuskerProcessor::onBuiltSoundPrinted (const juce::String& kitId, const juce::String& soundId,
                                           const juce::File& file, std::shared_ptr<SampleData> sample)
{
    library.refreshSample (kitId, soundId, file.getFullPathName(), std::move (sample));
}
} // namespace dusker
