#pragma once
// The panel that slides down over the mixer page while an automatic mix runs: the four steps
// lit as the run goes, the mix as a picture, and CANCEL with SKIP or KEEP MIX. The stage and
// the time come from the run's timeline, which the editor's tick moves.
#include "mix/automix/AutoMixResult.h"
#include "ui/mixer/AutoMixTimeline.h"
#include "ui/mixer/CharacterLook.h"
#include "ui/mixer/WavePicture.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class AutoMixShow : public juce::Component
{
public:
    static constexpr int panelHeight = 244;

    AutoMixShow();

    std::function<void()> onKeep, onCancel, onSkip;
    std::function<void (const juce::String&)> onHover;

    // Shown while open; the line is the run's.
    void open (bool on);
    bool isOpen() const noexcept { return revealTarget > 0.5f; }
    float revealValue() const noexcept { return reveal; }
    // The editor's tick: moves the slide; true while it moved.
    bool tick (int ms) { return ! juce::approximatelyEqual (reveal, revealTarget) && slide (ms); }
    void show (const AutoMixTimeline& line, bool hasResult, bool playing);
    // The run's result: its six pictures (the loop as it was to the final mix) and its look.
    void setResult (std::shared_ptr<const automix::Result> r);

    // What the panel draws now: the live picture, or the morph from the loop before to the mix.
    struct Shown
    {
        WavePicture picture;
        CharacterLook look;
    };
    Shown currentPicture() const;

    WavePicture livePicture;
    std::vector<juce::uint32> laneColours;
    juce::StringArray laneLabels;

    // 0 none, 1 the page under the panel, 2 cancel, 3 keep or skip.
    int regionAt (juce::Point<int> p) const;
    juce::Rectangle<int> cancelRect() const;
    juce::Rectangle<int> keepRect() const;
    int stageShown() const noexcept { return stage; }
    static int stepsLit (int stage) noexcept;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void setHover (int region);
    bool slide (int ms);
    float reveal = 0.0f, revealTarget = 0.0f;
    WavePicture resultPicture (int index) const;
    std::shared_ptr<const automix::Result> runResult;
    CharacterLook resultLook;
    int stage = 0;
    float time = 0.0f;
    bool running = false;
    bool result = false, loopPlaying = false, heard = false;
    float heardFraction = 0.0f;
    int hover = 0;
};
} // namespace dusker
