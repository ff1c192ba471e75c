// Loads the built Tolva.vst3 the way a host does, through JUCE's VST3 hosting, and checks
// what a host sees: buses, parameters, state and audio blocks.
#include <gtest/gtest.h>
#include "../ParameterRows.h"
#include "HostedPlugin.h"
#include "core/ProgramVersion.h"
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

using dusker::testsupport::parameterRows;

namespace
{
using Vst3Host = dusker::hosttest::Vst3Host;
} // namespace

TEST_F (Vst3Host, DescribesAnInstrument)
{
    EXPECT_EQ (description.name, "Tolva");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.manufacturerName, "Quorrel Audio");
    EXPECT_TRUE (description.category.contains ("Drum"));
}

// The version a host lists is the program's own.
TEST_F (Vst3Host, TellsTheProgramsVersion)
{
    EXPECT_EQ (description.version, juce::String (dusker::programVersionText()).upToFirstOccurrenceOf (" ", false, false));
}

TEST_F (Vst3Host, BusesAsTheHostSeesThem)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Record In");
    EXPECT_EQ (plugin->getBus (true, 0)->getLastEnabledLayout(), juce::AudioChannelSet::stereo());
    ASSERT_EQ (plugin->getBusCount (false), 9);
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Main");
    EXPECT_TRUE (plugin->getBus (false, 0)->isEnabled());
    for (int i = 1; i <= 8; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (plugin->getBus (false, i)->getName(), "Lane " + juce::String (i));
        EXPECT_FALSE (plugin->getBus (false, i)->isEnabled());
    }
    // A lane output can be switched on as stereo but not as mono.
    auto layout = plugin->getBusesLayout();
    layout.outputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    EXPECT_TRUE (plugin->setBusesLayout (layout));
    layout.outputBuses.getReference (1) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout));
}

TEST_F (Vst3Host, ParametersWithTheirIdsRangesAndDefaults)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    for (const auto& row : parameterRows)
    {
        SCOPED_TRACE (row.id);
        auto* p = parameter (*plugin, row.id);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (64), row.name);
        if (row.isSwitch)
        {
            EXPECT_EQ (p->getDefaultValue(), row.def);
            continue;
        }
        const float tolerance = (row.max - row.min) * 0.001f;
        EXPECT_NEAR (p->getText (0.0f, 32).getFloatValue(), row.min, tolerance);
        EXPECT_NEAR (p->getText (1.0f, 32).getFloatValue(), row.max, tolerance);
        EXPECT_NEAR (p->getText (p->getDefaultValue(), 32).getFloatValue(), row.def, tolerance);
    }
}

TEST_F (Vst3Host, StateRoundTripsThroughTheHost)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto* bpm = parameter (*plugin, "bpm");
    auto* swing = parameter (*plugin, "swing");
    ASSERT_NE (bpm, nullptr);
    bpm->setValueNotifyingHost (0.5f); // 140 BPM
    swing->setValueNotifyingHost (0.25f);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 9u);

    auto other = load();
    ASSERT_NE (other, nullptr);
    other->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_NEAR (parameter (*other, "bpm")->getValue(), 0.5f, 1e-4);
    EXPECT_NEAR (parameter (*other, "swing")->getValue(), 0.25f, 1e-4);

    // Garbage from the host changes nothing.
    const char junk[] = "not a state block at all";
    other->setStateInformation (junk, (int) sizeof (junk));
    EXPECT_NEAR (parameter (*other, "bpm")->getValue(), 0.5f, 1e-4);
}

// A host may set a switch to any value (0.37 means off, 0.8 on); after a restore it reads back
// exactly the 0 or 1 that was saved, whatever it had set.
TEST_F (Vst3Host, SwitchesReadBackExactlyTheSavedValueAfterARestore)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    for (const float saved : { 0.0f, 1.0f })
        for (const float hostSet : { 0.37f, 0.8f, 0.5f, 0.01f })
        {
            SCOPED_TRACE ("saved " + std::to_string (saved) + ", host set " + std::to_string (hostSet));
            for (const auto& row : parameterRows)
                if (row.isSwitch)
                    parameter (*plugin, row.id)->setValueNotifyingHost (saved);
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            for (const auto& row : parameterRows)
                if (row.isSwitch)
                    parameter (*plugin, row.id)->setValueNotifyingHost (hostSet);

            plugin->setStateInformation (state.getData(), (int) state.getSize());
            for (const auto& row : parameterRows)
            {
                if (row.isSwitch)
                {
                    EXPECT_EQ (parameter (*plugin, row.id)->getValue(), saved) << row.name;
                }
            }
        }
}

// The controller answers for every MIDI controller of every channel it maps, and for a
// controller number or channel beyond its table says it has none (a validator asks for 130).
TEST_F (Vst3Host, AnswersEveryControllerAssignmentAndNoneBeyondTheTable)
{
    using namespace Steinberg;
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    juce::DynamicLibrary module;
    ASSERT_TRUE (module.open (dusker::hosttest::pluginBundle().getChildFile ("Contents/x86_64-linux/Tolva.so").getFullPathName()));
    using GetFactory = IPluginFactory* (PLUGIN_API*) ();
    auto getFactory = (GetFactory) module.getFunction ("GetPluginFactory");
    ASSERT_NE (getFactory, nullptr);
    auto* factory = getFactory(); // a reference of the test's own
    ASSERT_NE (factory, nullptr);

    Vst::IEditController* controller = nullptr;
    for (int32 i = 0; i < factory->countClasses() && controller == nullptr; ++i)
    {
        PClassInfo info;
        ASSERT_EQ (factory->getClassInfo (i, &info), kResultOk);
        if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
        {
            ASSERT_EQ (factory->createInstance (info.cid, Vst::IEditController::iid, (void**) &controller), kResultOk);
        }
    }
    ASSERT_NE (controller, nullptr);
    ASSERT_EQ (controller->initialize (nullptr), kResultOk);
    Vst::IMidiMapping* mapping = nullptr;
    ASSERT_EQ (controller->queryInterface (Vst::IMidiMapping::iid, (void**) &mapping), kResultOk);

    for (int16 channel = 0; channel <= 16; ++channel)
        for (Vst::CtrlNumber cc = 0; cc <= Vst::kCountCtrlNumber; ++cc)
        {
            Vst::ParamID id = 0;
            const bool inTable = channel < 16 && cc < Vst::kCountCtrlNumber;
            EXPECT_EQ (mapping->getMidiControllerAssignment (0, channel, cc, id), inTable ? kResultTrue : kResultFalse)
                << "channel " << channel << ", controller " << cc;
        }
    mapping->release();
    controller->terminate();
    controller->release();
    factory->release();
}

TEST_F (Vst3Host, ProcessesBlocks)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    const int channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 64), 20);
    for (int block = 0; block < 50; ++block)
    {
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, 512);
        plugin->processBlock (buffer, midi);
        midi.clear();
        for (int ch = 0; ch < plugin->getTotalNumOutputChannels(); ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    }
    plugin->releaseResources();
}

// A host session whose plug-in state is one of the inputs that once corrupted the host's heap or
// overflowed a number reader: the session is refused and the parameters stay as they were, or
// (where only a number or the kept mix's analysis was out of reach) it is read without that part;
// every parameter stays in range, the plug-in keeps playing and its own state still round-trips.
TEST_F (Vst3Host, HostileStatesInASessionAreRefusedAndThePluginPlaysOn)
{
    const auto states = juce::File (TOLVA_REGRESSIONS_DIR).findChildFiles (juce::File::findFiles, false, "state_*");
    ASSERT_GE (states.size(), 3);
    for (const auto& input : states)
    {
        SCOPED_TRACE (input.getFileName());
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        auto* bpm = parameter (*plugin, "bpm");
        ASSERT_NE (bpm, nullptr);
        bpm->setValueNotifyingHost (0.5f);

        // The session as the host keeps it, with the plug-in's own bytes swapped for the input.
        juce::MemoryBlock session;
        plugin->getStateInformation (session);
        auto xml = juce::AudioProcessor::getXmlFromBinary (session.getData(), (int) session.getSize());
        ASSERT_NE (xml, nullptr);
        auto* component = xml->getChildByName ("IComponent");
        ASSERT_NE (component, nullptr);
        juce::MemoryBlock hostile;
        ASSERT_TRUE (input.loadFileAsData (hostile));
        component->deleteAllTextElements();
        component->addTextElement (hostile.toBase64Encoding());
        juce::MemoryBlock poisoned;
        juce::AudioProcessor::copyXmlToBinary (*xml, poisoned);

        auto opened = load();
        ASSERT_NE (opened, nullptr);
        parameter (*opened, "bpm")->setValueNotifyingHost (0.5f);
        opened->setStateInformation (poisoned.getData(), (int) poisoned.getSize());
        const bool readWithoutAPart = input.getFileName().contains ("exponent_overflow") || input.getFileName().startsWith ("state_automix");
        if (! readWithoutAPart)
        {
            EXPECT_NEAR (parameter (*opened, "bpm")->getValue(), 0.5f, 1e-4);
        }
        for (auto* p : opened->getParameters())
            EXPECT_TRUE (p->getValue() >= 0.0f && p->getValue() <= 1.0f) << p->getName (64);

        opened->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (std::max (opened->getTotalNumInputChannels(), opened->getTotalNumOutputChannels()), 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0);
        for (int block = 0; block < 8; ++block)
        {
            buffer.clear();
            opened->processBlock (buffer, midi);
            midi.clear();
            for (int ch = 0; ch < opened->getTotalNumOutputChannels(); ++ch)
                ASSERT_TRUE (std::isfinite (buffer.getMagnitude (ch, 0, 512)));
        }
        opened->releaseResources();

        // Its own state still round-trips.
        juce::MemoryBlock again;
        opened->getStateInformation (again);
        plugin->setStateInformation (again.getData(), (int) again.getSize());
        EXPECT_NEAR (bpm->getValue(), parameter (*opened, "bpm")->getValue(), 1e-4);
    }
}
