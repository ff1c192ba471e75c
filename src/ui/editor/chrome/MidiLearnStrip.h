#pragma once
// The MIDI learn strip: says what is being learned (hit a pad, move a knob) with a pulsing dot
// and a STOP button, then for a few seconds what was assigned. The editor decides when a learn
// starts and ends and steps the strip from its tick.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
// "36 · C1": the note number and its name, middle C (60) being C3; "—" from 128 on.
juce::String midiNoteText (unsigned note);

class MidiLearnStatus final : public juce::Component
{
public:
    class StopButton final : public juce::Button
    {
    public:
        StopButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    MidiLearnStatus();

    std::function<void()> onStop;
    juce::String title, detail;
    bool learning = false;
    int holdMs = 0;
    float pulse = 0.0f;

    void beginLearn (const juce::String& target, bool pad);
    void showAssigned (const juce::String& what, const juce::String& how);
    // Out of its learning state and hidden.
    void stopLearning();
    // The editor's tick: the dot's pulse while learning, else the assigned message's countdown.
    void advance (double elapsedMs);
    StopButton& getStopButton() noexcept { return stop; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    StopButton stop;
};
} // namespace dusker
