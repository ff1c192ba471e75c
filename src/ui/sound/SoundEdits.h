#pragma once
// The sound band's edits of one lane's sound: its values and trim, reverse, EQ, blend, hit
// response, how a hit ends, and muting or removing a layer. Each re-checks the lane and layer
// against the live pattern, writes the lane, commits one undo step with its label and says
// which lane row the page should refresh. Layer -1 is the whole sound, 0..2 the layers A..C.
#include "ui/shared/EditOutcome.h"
#include "ui/shared/EditTarget.h"

namespace dusker
{
class SoundEdits
{
public:
    explicit SoundEdits (EditTarget& t) : target (t) {}

    // The band's 0..1 position for a parameter of the lane or layer; 0 without such a lane.
    float soundValue (int lane, int layer, int parameter) const;
    EditOutcome setSoundValue (int lane, int layer, int parameter, float value);
    EditOutcome setTrim (int lane, int layer, float start, float end);
    EditOutcome toggleReverse (int lane, int layer);
    EditOutcome setEq (int lane, int layer, const LaneEQ& eq);
    EditOutcome setBlend (int lane, float a, float b, float c);
    EditOutcome setHand (int lane, const HandSettings& hand);
    // mode 0 lets a hit ring, 1 cuts it, 2 fades it over fadeMs.
    EditOutcome setRing (int lane, int mode, float fadeMs);
    EditOutcome muteLayer (int lane, int layer);
    EditOutcome muteLane (int lane);
    EditOutcome removeLayer (int lane, int layer);

    // The rows of the ring menu: text, whether it is the lane's current choice, mode and time.
    struct RingRow
    {
        juce::String text;
        bool current;
        int mode;
        float fadeMs;
    };
    static std::vector<RingRow> ringRows (const Lane& lane);

private:
    Lane* laneAt (int lane) const;
    EditOutcome committed (int lane, const juce::String& label);

    EditTarget& target;
};

// Whether a layer (0..2) holds a sound of the lane.
bool layerPresent (const Lane& lane, int layer) noexcept;
// Whether any layer of the lane is in use with a sound.
bool laneHasSound (const Lane& lane) noexcept;
// Moves layers B and C down one slot with all that belongs to them and drops layer A's part
// from every hit; nothing without a layer B or C.
void dropFirstLayer (Lane& lane);
} // namespace dusker
