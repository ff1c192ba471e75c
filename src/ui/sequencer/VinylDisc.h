#pragma once
// The loop drawn as a record seen from above: one ring per lane, the first innermost, every hit
// a segment at the angle where it falls. While the loop plays the record turns past 12 o'clock
// and sounding hits light up; the label plays and stops, dragging scrubs, a click picks a lane.
// It keeps its own copy of what it draws and never writes the pattern.
#include "ui/sequencer/LaneIdentity.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class VinylDisc : public juce::Component
{
public:
    static constexpr int interactiveSize = 150;

    struct Mark
    {
        int step = 0;
        int hit = 0;
        float t = 0.0f;
        float velocity = 0.0f;
        float position = 0.0f;
        bool followsFeel = true, pinned = false;
        float pinnedOffset = 0.0f;
        float length = 1.0f;
        bool operator== (const Mark& o) const noexcept;
    };
    struct Ring
    {
        std::uint32_t colour = 0;
        int role = 0;
        float swingOff = 0.0f, nudge = 0.0f, humTime = 1.0f, humanizeOverride = -1.0f;
        bool bed = false;
        std::vector<Mark> marks;
    };
    struct Flash
    {
        int ring = 0;
        float step = 0.0f;
        float velocity = 0.0f;
        float age = 0.0f;
    };
    struct Radii
    {
        float inner = 100.0f, outer = 100.0f;
    };

    explicit VinylDisc (int size = interactiveSize);

    std::function<void (float position)> onScrub;
    std::function<void()> onLabelClick;
    std::function<void()> onRightClick;
    std::function<void (int lane)> onRingClick;

    void setPattern (const PatternModel& pattern);
    bool setFeel (float swing, float humanize, const Feel& feel);
    void setPlayPosition (float steps, bool repaintNow);
    // Whether the record would turn to this position (it does not while it is dragged), so a
    // caller asks what repainting costs only when it does.
    bool movesTo (float steps) const noexcept { return ! dragging && ! juce::approximatelyEqual (steps, position); }
    void noteHit (int ring, float step, float velocity, float ageMs);
    // Inline, as the editor calls these every tick and they seldom find anything to do.
    void setPlaying (bool on)
    {
        if (on != playing)
            startOrStop (on);
    }
    void setSelectedRing (int ring);
    // The editor's tick: the transition clock and hit trail's ages.
    void tick (float elapsedMs)
    {
        if (transitioning || ! hitTrail.empty())
            advance (elapsedMs);
    }

    const std::vector<Ring>& getRings() const noexcept { return rings; }
    const std::vector<Flash>& getFlashes() const noexcept { return hitTrail; }
    bool isTransitioning() const noexcept { return transitioning; }
    float getPosition() const noexcept { return position; }
    int getSteps() const noexcept { return steps; }
    int getSelectedRing() const noexcept { return selectedRing; }
    Radii ringSlot (int ring) const noexcept;
    Radii ringRadii (int ring, float x) const noexcept;
    float transitionProgress() const noexcept;
    int ringAt (juce::Point<float> p) const;
    float angleAt (juce::Point<float> p) const;

    void paint (juce::Graphics&) override;
    // The record as paint draws it; a panel that hides the band's record draws it this way.
    void paintRecord (juce::Graphics&);
    // Under a panel that hides it the record asks for no repaint, and when the panel draws it
    // itself the window's paint draws nothing of it; uncovered, it repaints whole.
    void setCovered (bool on, bool drawnElsewhere = false);
    void resized() override { dropPictures(); }
    // In a parent that keeps a picture of itself under the band's record the record is opaque:
    // it lays that picture in its corners, and its turn repaints nothing beneath it.
    void parentHierarchyChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;

private:
    bool interactive() const noexcept { return size == interactiveSize; }
    void placeMarks (Ring& ring, int index) const;
    void paintRing (juce::Graphics& g, const Ring& ring, int index, Radii r, float rotation, int stepCount);
    void repaintRecord();
    void startOrStop (bool on);
    void advance (float elapsedMs);
    const juce::Image& turnedPicture (int side);
    bool paintTurnOnPixelGrid (juce::Graphics& g, float rotation, const juce::Image* corners, std::uint32_t cornersVersion);
    void paintFlashes (juce::Graphics& g, float rotation) const;
    void paintLabel (juce::Graphics& g) const;
    void dropPictures();
    Radii bandRadii (int band, float x) const noexcept;
    juce::Colour bandColour (int band, float x) const noexcept;

    int size;
    int steps = 16, previousSteps = 16;
    float swing = 0.0f, humanize = 0.0f;
    Feel feel;
    std::vector<Ring> rings, outgoing;
    std::vector<Radii> startRadii, bandStart, outgoingStart;
    std::vector<juce::Colour> bandColours;
    std::vector<Flash> hitTrail;
    std::vector<LaneIdentity> identities;
    // The rings' picture; the turning disc keeps the two device sizes last drawn, as the band and
    // the groove browser's head paint it at different scales every frame.
    juce::Image cache, otherSize;
    // The record composed at device pixels for the two sizes last painted: its ground (the
    // unturned record) and the frame each turn fills from it; and the one laid on the parent's
    // picture (its version) for the window's own paint of an opaque record.
    struct TurnFrame
    {
        juce::Image ground, frame;
        std::uint32_t version = 0;
        bool opaque = false; // the ground is, so every frame is: it is copied out, not blended
    };
    TurnFrame turnFrames[2], laidFrame;
    float position = 0.0f, extraRotation = 0.0f;
    bool playing = false, covered = false, drawnElsewhere = false;
    int duration = 1, elapsed = 1;
    bool transitioning = false;
    bool dragging = false, pressedLabel = false;
    int selectedRing = -1, pressedRing = -1;
    float pressAngle = 0.0f, dragStartPosition = 0.0f;
    juce::Point<float> pressPoint;
};
} // namespace dusker
