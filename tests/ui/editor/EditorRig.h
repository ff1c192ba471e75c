#pragma once
// A real processor on a fresh data root with Tolva's editor on it, built without a window. The
// wrapper type decides whether the processor takes itself for the standalone program.
#include "BuiltFactoryContent.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/DuskerEditor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include "ProcessorFields.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace dusker::test
{
// Sets the wrapper type the processor reads at construction, for the life of the object.
struct WrapperTypeAs
{
    explicit WrapperTypeAs (juce::AudioProcessor::WrapperType type)
        : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }
    ~WrapperTypeAs() { juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous; }
    juce::AudioProcessor::WrapperType previous;
};

// The plug-in's own entry registers how Tolva's window is made; the processor is then one of
// the factory content built beside the tests.
inline DuskerProcessor* makeProcessor()
{
    static const bool registered = [] { delete createPluginFilter(); return true; }();
    juce::ignoreUnused (registered);
    return new DuskerProcessor (builtFactoryContent());
}

// Every hit of every lane's steps.
inline int hitCount (const PatternModel& pattern)
{
    int n = 0;
    for (const auto& lane : pattern.lanes)
        for (const auto& step : lane.steps)
            n += (int) step.size();
    return n;
}

struct EditorRig
{
    explicit EditorRig (bool standalone = true)
        : wrapper (standalone ? juce::AudioProcessor::wrapperType_Standalone : juce::AudioProcessor::wrapperType_VST3),
          processor (makeProcessor())
    {
        processor->setRateAndBufferSizeDetails (48000.0, 480);
        processor->prepareToPlay (48000.0, 480);
        editor.reset (dynamic_cast<DuskerEditor*> (processor->createEditor()));
        // The tick's clock is stepped by hand.
        editor->hiResMs = [this] { return nowMs; };
        editor->timerCallback();
    }
    ~EditorRig()
    {
        editor.reset();
        processor->releaseResources();
    }

    DuskerProcessor& p() { return *processor; }
    DuskerEditor& ed() { return *editor; }

    // Loads the library's first kit onto the lanes; false when the library has none.
    bool loadFirstKit()
    {
        const auto& kits = fieldsOf (*processor).library.getKits();
        if (kits.empty())
            return false;
        fieldsOf (*processor).kitPackId = kits.front().packId;
        fieldsOf (*processor).kitId = kits.front().kitId;
        processor->reloadLaneSamples();
        processor->patternChanged();
        const auto* kit = fieldsOf (*processor).soundBank.getCurrent();
        return kit != nullptr && kit->samples[0] != nullptr;
    }

    // Quits and starts a new processor and window on the same data folders.
    void restart() { restartOn (builtFactoryContent()); }
    // The same on another content folder.
    void restartOn (const juce::File& content)
    {
        editor.reset();
        processor->releaseResources();
        processor.reset (new DuskerProcessor (content));
        processor->setRateAndBufferSizeDetails (48000.0, 480);
        processor->prepareToPlay (48000.0, 480);
        editor.reset (dynamic_cast<DuskerEditor*> (processor->createEditor()));
        editor->hiResMs = [this] { return nowMs; };
        editor->timerCallback();
    }

    void block (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), 480);
        processor->processBlock (buffer, midi);
    }
    void tick (double ms = 16.0)
    {
        nowMs += ms;
        editor->timerCallback();
    }

    // A second of ticks: every motion of the window comes to rest.
    void settle()
    {
        for (int i = 0; i < 60; ++i)
            tick();
    }

    TempDataRoot root;
    WrapperTypeAs wrapper;
    std::unique_ptr<DuskerProcessor> processor;
    std::unique_ptr<DuskerEditor> editor;
    double nowMs = 1000.0;
};

// A first run's welcome tour walked from its start to the kits step, a genre picked on the way;
// the window must count as on screen.
inline bool walkTourToKits (EditorRig& rig)
{
    rig.tick();
    auto& tour = rig.ed().settingsSection().welcomeTour();
    if (! tour.isOpen())
        return false;
    tour.press (WelcomeTour::showMe);
    rig.ed().patternSection().genrePicker().onPick (3, -1);
    rig.tick (1250.0);
    return tour.stepNow() == WelcomeTour::kits;
}
} // namespace dusker::test
