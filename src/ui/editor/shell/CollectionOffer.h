#pragma once
// The small card that pops up beside a control after a sound was saved and offers "Save to
// collection"; resting on it or clicking it opens the collection menu for that sound, a press
// anywhere else or a few seconds without attention hide it.
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::editor
{
class CollectionOffer final : public juce::Component, private juce::Timer
{
public:
    CollectionOffer();
    ~CollectionOffer() override;

    std::function<void (juce::Rectangle<int>, const juce::String&)> onPick;
    std::function<void (const juce::String&)> onHint;
    // The high-resolution clock; tests step their own.
    std::function<double()> nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); };

    // Shows the offer for the sound beside the anchor (parent coordinates), inside the clip
    // area when that is at least 1 x 1.
    void showFor (juce::Rectangle<int> anchor, const juce::String& soundId, juce::Rectangle<int> clip);
    void pick();
    void dismiss();

    const juce::String& soundId() const noexcept { return sound; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    static constexpr int width = 196, height = 48;

private:
    struct Watch final : juce::MouseListener
    {
        explicit Watch (CollectionOffer& o) : offer (o) {}
        void mouseDown (const juce::MouseEvent&) override;
        CollectionOffer& offer;
    };

    Watch watch { *this };
    juce::String sound;
    bool hovered = false, watching = false;
    double shownAt = 0.0, hideAt = 0.0, enteredAt = 0.0;
};

// The header's "Chop a break" key, which switches the editor's chop mode.
class ExtractButton final : public juce::Component
{
public:
    ExtractButton();
    std::function<void()> onClick;
    std::function<bool()> isActive;
    std::function<void (juce::String)> onHint;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool hovered = false;
};

// A strip that takes clicks over a band of the editor while a library overlay is open, so a
// click there closes the overlay; it lets the pointer through during drag and drop. From the
// open drawer's edge down to the band's bottom it draws the drawer shade while that shows.
class LibraryCatcher final : public juce::Component
{
public:
    LibraryCatcher();
    std::function<void()> onClick;
    std::function<bool()> isDragging;
    bool catching = false, shade = false;
    int bandTop = 0, bandBottom = 0, shadeTop = 0;

    juce::Rectangle<int> shadeBand() const;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
};
} // namespace dusker::editor
