#pragma once
// The sound panel's control vocabulary without paint: every value the panel edits by its id,
// its 0..1 position, its readout, its reset, and the shared room's four dials. It holds the
// pattern and a lane index and finds the lane on each use, so a lane vector that changed under
// it never leaves it pointing at a lane that is gone.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker
{
class SoundControls
{
public:
    enum ControlId
    {
        pitch = 1,
        level = 2,
        saturate = 3,
        dust = 4,
        reverbSend = 6,
        attack = 7,
        release = 8,
        nudge = 9,
        pan = 14,
        roomSize = 51,
        roomDamp = 52,
        roomPreDelay = 53,
        roomWidth = 54
    };

    // Shows lane `index` of the pattern (or none for -1 or an index past the lanes).
    void setLane (PatternModel* pattern, int index) noexcept;
    Lane* shownLane() const noexcept;
    int laneIndex() const noexcept { return index; }

    float controlValue (int id) const;
    // Writes the lane (nothing without one) and reports through onSoundEdited.
    void setControlValue (int id, float v);
    juce::String controlReadout (int id) const;
    float controlDefault (int id) const noexcept;
    // Attack and release readouts in ms need the trimmed sound's length.
    void setDurationSeconds (double seconds) noexcept;

    void setReverbSettings (const PadReverbSettings& s) noexcept { reverb = s; }
    const PadReverbSettings& reverbSettings() const noexcept { return reverb; }

    std::function<void()> onSoundEdited;
    std::function<void (const PadReverbSettings&)> onReverbEdited;

    static const char* divisionLabel (int division) noexcept;

private:
    float reverbValue (int which) const noexcept;
    void setReverbValue (int which, float v);
    juce::String reverbReadout (int which) const;

    PatternModel* pattern = nullptr;
    int index = -1;
    double durationSeconds = 1.0;
    PadReverbSettings reverb;
};
} // namespace dusker
