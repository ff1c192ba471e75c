#pragma once
// The editor's operations on how the next roll is made: genre and drummer, percussion style,
// shaping amounts, length, tempo lock, sound policy, colour, auto ducking and the kits and
// collections a roll may use. Each change is one labelled undo step.
#include "processor/DuskerProcessor.h"
#include "ui/generator/RollWithItem.h"
#include <functional>

namespace dusker
{
// What the editor refreshes after a settings change; an empty hook is skipped.
struct RollSettingsHooks
{
    std::function<void (const juce::String&)> caption;
    std::function<void()> settingsChanged;   // the band's settings-changed mark
    std::function<void()> refreshMachineBand;
    std::function<void()> clearEditedMark;
    std::function<void()> refreshPanels;     // saved takes and panels after a genre change
    std::function<void()> refreshSequencer;  // the lanes took another kit's sounds
    std::function<void()> refreshRollWith;
    std::function<void()> tempoDisplayChanged;
    std::function<void()> refreshMixerDeck;
    std::function<void()> pickerChanged;     // auto ducking, mode or style changed
};

namespace rollamount
{
constexpr int density = 0, ghosts = 1, fills = 2, weird = 3, leanSwing = 4, leanTolva = 5, leanLoose = 6, hit = 7;
} // namespace rollamount

// The styles the band steps through in percussion mode, "ANY FEEL" first.
constexpr int percussionCycle[13] { 0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 14, 27, 28 };

class RollSettingsOps
{
public:
    explicit RollSettingsOps (DuskerProcessor& processor) : p (processor) {}

    // The plug-in parameter a band knob moves (density, ghosts, weird); nullptr for the others.
    static const char* knobParameter (int index) noexcept;

    void setGenre (int family, int variant);
    void setPercussionStyle (int style);
    void cyclePercussionStyle (int step);
    void setRollAmount (int which, float value);
    void setRollBars (int bars);
    void toggleTempoLock();
    void setNewSounds (bool on);
    void setRollColour (bool on);
    void toggleAutoDucking();

    // The band's knobs: density, ghosts and weird are plug-in parameters, the rest settings.
    void amountChanged (int index, float value);
    float amountDefault (int index) const;

    // The kits and collections the current generation style rolls with.
    juce::StringArray chosenRollKeys() const;
    void toggleRollWith (const juce::String& key);
    void setRollWith (const juce::StringArray& keys, const juce::String& label);

    // The welcome tour's first kit: only while no kit is current, the pack's first listed kit
    // goes on every lane; false when nothing was loaded.
    bool selectKitOfPack (const juce::String& packId);

    RollWithItem rollWithEntryForKit (const LibraryKit& kit) const;
    std::vector<RollWithItem> rollWithEntries (const juce::StringArray& keys);
    std::vector<RollWithItem> collectionRollWithEntries();
    std::vector<RollWithItem> genreKitEntries (const juce::StringArray& chosen);

    RollSettingsHooks hooks;
    std::function<void()> rememberRollKnobs;

private:
    void commit (const juce::String& label, const std::function<void (RollSettings&)>& change);
    void call (const std::function<void()>& f) const
    {
        if (f)
            f();
    }
    juce::String displayNameOf (const juce::String& key);

    DuskerProcessor& p;
};

// The key of a library kit in the roll-with choice, as the processor's roll sources read it.
juce::String rollWithKey (const LibraryKit& kit);
} // namespace dusker
