#include "processor/DuskerProcessor.h"
#include "online/BackendInboxService.h"
#include "grooves/GroovePresetList.h"
#include "processor/BusLayout.h"
#include "core/KnownTakes.h"
#include "core/LaneFactory.h"
#include "core/TakeTexts.h"
#include "processor/ParameterLayout.h"
#include "processor/ProcessorStartup.h"
#include "export/ExportNames.h"

namespace dusker
{
namespace
{
// The phone services' transport; plug-in scanners and builds without a backend never reach
// the network.
InboxServiceFactory inboxServiceFactory()
{
    return []() -> std::unique_ptr<InboxService>
    {
        if (! online::onlineServicesConnect())
            return online::makeUnconnectedInbox();
        return std::make_unique<online::BackendInboxService>();
    };
}
} // namespace

DuskerProcessor::DuskerProcessor() : DuskerProcessor (factoryContentFolder()) {}

DuskerProcessor::DuskerProcessor (const juce::File& factoryContent)
    : AudioProcessor (makeBusesProperties()),
      takeTexts (std::make_unique<TakeTexts>()),
      knownTakes (std::make_unique<KnownTakes>()),
      standalone (isStandaloneWrapper()),
      crashWatch (diagnostics::CrashWatch::shared()),
      parameters (*this, nullptr, parameterStateType, createParameterLayout()),
      phoneInbox (PhoneInbox::shared()),
      phoneDrops (PhoneDrops::shared())
{
    findLiveValues();
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            hashedParameters.push_back (parameters.getRawParameterValue (ranged->paramID));
    clock.followHost = ! standalone && syncTempo;
    pattern = defaultPattern();
    // The engine always has a kit generation to refer to, empty until a kit is loaded.
    soundBank.publish (std::make_unique<LoadedKit>());
    exportService = std::make_unique<ExportService> (takeBounceFolder());
    patternChanged();
    midiLearn.clear();
    loadGroovePresets (groovePresets);
    startOnlineServices(); // before the library: synced packs live where the sync remembers
    fillLibrary (factoryContent);
    hookLibrarySync();

    const auto factory = inboxServiceFactory();
    phoneInbox->start (factory);
    phoneDrops->start (factory);
    dropsSender = phoneDrops->makeSender();
    refreshPhoneKit(); // what the phone sent while no instance ran
    refreshBuiltKits();

    // A new instance has one base state and never reports a change to the host.
    undoHistory.reset (captureUndoState());
    hostDirtyNotice.stopTimer();
    refreshCachedSession();
    samplePreview.begin();
    learnedControllerTimer.startTimerHz (30);
    ambianceWatch.startTimer (AmbianceWatch::periodMs);
}

DuskerProcessor::~DuskerProcessor()
{
    autoMixTask.reset(); // asks the run to stop; parks its worker if it does not end in time
    releaseKitBuilder(); // before the host tap and the library it uses
    libraryMove.running.reset(); // the packs stay in the old folder
    stopLibrarySync (librarySync, libraryService);
    // Every instance's end is in the log: a host that crashes while removing one shows it.
    crashWatch->noteTeardown();
    ambianceWatch.stopTimer();
    learnedControllerTimer.stopTimer();
    hostDirtyNotice.stopTimer();
    cancelPendingUpdate();
    masterReference.clear();
}

juce::AudioProcessor::BusesProperties DuskerProcessor::makeBusesProperties()
{
    const auto stereo = juce::AudioChannelSet::stereo();
    BusesProperties buses;
    if (! isStandaloneWrapper())
        buses = buses.withInput ("Record In", stereo, true);
    buses = buses.withOutput ("Main", stereo, true);
    for (int i = 1; i <= laneOutputCount; ++i)
        buses = buses.withOutput ("Lane " + juce::String (i), stereo, false);
    return buses;
}

juce::AudioProcessorValueTreeState::ParameterLayout DuskerProcessor::createParameterLayout()
{
    return makeParameterLayout();
}

bool DuskerProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return busLayoutSupported (layouts);
}
} // namespace dusker
