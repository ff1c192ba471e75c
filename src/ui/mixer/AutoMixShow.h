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
    // Each stage change of the run's timeline, so that the stage's mix can be heard.
    std::function<void (int stage)> onStage;
    // At the result, holding the picture plays the loop as it was (false) until release (true).
    std::function<void (bool after)> onCompare;
    // At the result, a press on one of its two variants: its own (false) or the other (true).
    std::function<void (bool other)> onVariant;
    std::function<void (const juce::String&)> onHover;

    // Shown while open; the line is the run's.
    void open (bool on);
    bool isOpen() const noexcept { return revealTarget > 0.5f; }
    float revealValue() const noexcept { return reveal; }
    // The editor's tick: moves the slide; true while it moved.
    bool tick (int ms);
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
    // The editor tells what is heard: the loop as it was, or the mix.
    void setShowingBefore (bool before);
    bool showingBefore() const noexcept { return before; }
    // The editor tells which variant of the result is heard; the look follows.
    void setVariantChosen (bool other);
    bool variantChosen() const noexcept { return otherChosen; }
    // The character ids of the result's own variant and of the other one.
    const std::array<int, 2>& variantLooks() const noexcept { return looks; }
    // The variant shown, as a character id moving from one to the other; -1 before the result's look.
    float shownChoice() const;
    // Where variant 0 or 1 is offered at the result (empty when the result has no other).
    juce::Rectangle<int> variantRect (int which) const;

    WavePicture livePicture;
    std::vector<juce::uint32> laneColours;
    juce::StringArray laneLabels;
    std::vector<bool> laneHasSound; // per lane: heard in the loop (its label drawn bright)
    float sweep = 0.0f;             // the play position in the loop, 0..1

    // 0 none, 1 the page under the panel, 2 cancel, 3 keep or skip, 4 the picture at the result,
    // 5 a variant (variantAt tells which).
    int regionAt (juce::Point<int> p) const;
    int variantAt (juce::Point<int> p) const;
    static juce::Rectangle<int> fieldRect() noexcept { return { 24, 62, 1052, 164 }; }
    juce::Rectangle<int> cancelRect() const;
    juce::Rectangle<int> keepRect() const;
    int stageShown() const noexcept { return stage; }
    static int stepsLit (int stage) noexcept;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    // The dark field under the steps: its grid, the mix picture, the lanes' labels and the playhead.
    void paintField (juce::Graphics&);
    // Where lane i's label is drawn in the field's row of labels (empty when it does not fit).
    juce::Rectangle<float> laneLabelRect (int lane) const;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void setHover (int region, int sub = -1);
    CharacterLook chosenLook() const;
    bool slide (int ms);
    float reveal = 0.0f, revealTarget = 0.0f;
    WavePicture resultPicture (int index) const;
    // The picture at the result, before the crossfade from the last compare switch.
    Shown resultShown() const;
    std::shared_ptr<const automix::Result> runResult;
    CharacterLook resultLook;
    int stage = 0;
    float time = 0.0f;
    bool running = false;
    bool result = false, loopPlaying = false, heard = false;
    float heardFraction = 0.0f;
    int hover = 0, hoverSub = -1;
    std::array<int, 2> looks { 5, 5 };
    bool otherChosen = false;
    CharacterLook lookFrom; // the look drawn when the variant last changed
    float lookFade = 1.0f, choiceFrom = 5.0f, choiceProgress = 1.0f;
    int choiceTarget = -1;
    bool before = false, comparePressed = false;
    float compareFade = 1.0f;
    Shown comparedFrom; // what was drawn when the compare last switched
};
} // namespace dusker
