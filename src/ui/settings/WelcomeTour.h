#pragma once
// The five-step walk through the editor for a new user: pick a genre, get a first kit, hit the
// die, go. It dims the editor but for lights over the control a step is about, shows a red card
// with the step's texts and buttons beside it, and lets clicks inside a light reach the control
// below. It knows nothing of the editor: everything comes through its callbacks.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

namespace dusker
{
class WelcomeTour : public juce::Component, private juce::Timer
{
public:
    enum Step { intro = 0, pickGenre, kits, hitDie, done };
    enum Mode { firstRun = 0, replay };
    enum Button { showMe = 0, noThanks, nextButton, skipButton, letsCook };

    struct Light
    {
        juce::Rectangle<float> area;
        bool round = false;
        bool operator== (const Light& o) const { return area == o.area && round == o.round; }
    };

    struct CardLayout
    {
        juce::Rectangle<float> card, title, body;
        float titleSize = 20.0f;
        juce::Rectangle<float> buttons[5];
        juce::Rectangle<float> targetArea;
        juce::Point<float> pointerBase, pointerTip;
        bool hasPointer = false, compact = false, pointerOnRight = false;
    };

    WelcomeTour();
    ~WelcomeTour() override;

    std::function<void (Step)> onStep;
    std::function<std::vector<Light> (Step)> lights;
    std::function<juce::Rectangle<float> (Step)> target;
    std::function<bool()> browserOpen;
    std::function<void()> openLibrary;
    std::function<void (bool)> onIntroChoice;
    std::function<bool()> kitReady;
    std::function<bool()> downloadingFirstKit;
    // False in a build without an online service: the kits step offers no download.
    bool canDownload = true;
    std::function<void (Mode)> onClose;
    // The high-resolution clock in ms; tests step it by hand.
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes(); };

    void open (Mode, Step);
    void goTo (Step);
    void next();
    void dismiss();
    void flashNote (const juce::String& text, int ms);
    void refreshTargets (bool force);
    bool hasKit() const;
    struct Texts
    {
        juce::String title, body;
    };
    Texts stepText() const;

    bool isOpen() const noexcept { return openNow; }
    bool isClosing() const noexcept { return closing; }
    bool isNoteShowing() const noexcept { return noteShowing; }
    Step stepNow() const noexcept { return step; }
    Mode modeNow() const noexcept { return mode; }
    const CardLayout& cardLayout() const noexcept { return layout; }
    const std::vector<Light>& lightsNow() const noexcept { return currentLights; }
    // What is drawn at a time: the lights, the card and the pointer's tip, each on its way.
    std::vector<Light> drawnLights (double now) const;
    juce::Rectangle<float> drawnCard (double now) const;
    juce::Point<float> drawnPointer (double now) const;
    // When the card's current motion started (-1e9 when it never moved).
    double cardMotionStart() const noexcept { return cardMovedAt; }
    // Whether "NEXT" can be pressed on this step now.
    bool nextEnabled() const;
    // The card button under a point (-1 for none, a disabled "NEXT" or while a note shows).
    int buttonAt (juce::Point<float>) const;
    // What a press of that card button does (nothing for -1).
    void press (int button);
    juce::String installedKit;

    // Runs the timer's work once (the editor's tests step the clock and call it).
    void tick() { timerCallback(); }

    bool hitTest (int x, int y) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;
    CardLayout layOut (juce::Rectangle<float> t, float titleSize, bool compact) const;
    CardLayout place() const;
    float dimLevel (double now) const;
    juce::StringArray buttonLabels() const;
    bool showsDots() const;

    Step step = intro;
    Mode mode = firstRun;
    bool openNow = false, closing = false, noteShowing = false, libraryOpened = false, browserWasOpen = false, skipToEnd = false;
    juce::String note;
    int noteMs = 1200;
    int hover = -1;
    double openedAt = -1e9, stepStartedAt = -1e9, noteStartedAt = -1e9, closingAt = -1e9, dimStartedAt = -1e9;
    float dimFrom = 0.0f;
    std::vector<Light> currentLights, fromLights;
    double lightsMovedAt = -1e9, cardMovedAt = -1e9, pointerMovedAt = -1e9;
    juce::Rectangle<float> cardFrom;
    juce::Point<float> pointerFrom, pointerTo;
    CardLayout layout;
    bool laidOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeTour)
};
} // namespace dusker
