#pragma once
// The mix preset operations of the mixer page: a factory or own preset put on through the
// output fade, taken off, its amount, the current effects saved as an own preset, and own
// presets updated, renamed and deleted; with the preset state the plate shows. Each returns
// the caption to show (empty for none).
#include "mix/MixPresetStore.h"
#include "ui/mixer/MixTarget.h"

namespace dusker
{
class MixPresetOps
{
public:
    // runFade applies a change at silence (the automatic mix run's fade).
    MixPresetOps (MixTarget& t, mixpreset::Store& s, std::function<void (std::function<void()>)> runFade)
        : target (t), store (s), fade (std::move (runFade))
    {
    }

    // Told with the caption once a faded change was applied.
    std::function<void (const juce::String&)> onApplied;

    void putOnCharacterPreset (int character);
    // "THAT PRESET IS GONE" when the store no longer holds it.
    juce::String putOnUserPreset (const juce::String& storeId);
    void putOnPreset (const mixpreset::Preset& preset);
    void pickNoPreset();
    // How much of every effect plays (the loop's effect amount); whether a step was recorded.
    bool setPresetAmount (float amount, bool final);
    juce::String savePresetAs (const juce::String& name, int colour);
    juce::String updateUserPreset();
    bool renameUserPreset (const juce::String& storeId, const juce::String& name, int colour);
    juce::String remove (const juce::String& storeId);

    void refreshPresetState();
    // A preset is on and the loop no longer sounds as it would make it.
    bool presetEdited() const noexcept { return edited; }
    // No preset that still exists is on, and the loop has effects of its own.
    bool ownEffects() const noexcept { return own; }
    bool canSave() const noexcept { return edited || own; }
    // The preset on now: a factory one, a stored own one, or none.
    std::optional<mixpreset::Preset> currentPreset() const;
    static bool mixHasMoves (const PatternModel& pattern, const MasterSettings& master);

private:
    MixTarget& target;
    mixpreset::Store& store;
    std::function<void (std::function<void()>)> fade;
    bool edited = false, own = false;
};
} // namespace dusker
