#pragma once
// The strip across the top of the pattern page from which the user rolls loops and manages
// takes: the roll button with its die, the genre and drummer chip, length, tempo and sound
// policy with the kits rolls use, the NOTES and FEEL knobs, and the take row. It owns no model:
// it keeps display copies set by the editor and turns gestures into callbacks. Every position
// is in the editor's coordinates; the band subtracts its own top-left corner.
#include "core/PatternModel.h"
#include "ui/generator/RollWithItem.h"
#include "ui/toolkit/CachedLayer.h"
#include "ui/toolkit/ChildGround.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <memory>

namespace dusker
{
struct Tween
{
    int duration = 1;
    int elapsed = 1;
    bool running = false;

    void start (int ms) noexcept { duration = ms; elapsed = 0; running = true; }
    float progress() const noexcept
    {
        return duration < 1 ? 1.0f : juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) duration);
    }
    // True while it ran this step.
    bool advance (int ms) noexcept;
};

class MachineBand : public juce::Component, public juce::DragAndDropTarget, public ChildGround
{
public:
    struct TakeDisc
    {
        juce::String name;
        int number = 0;
        std::shared_ptr<const PatternModel> pattern;
        std::uint64_t fingerprint = 0;
    };

    // A disc's move: offsets from its slot's home (absolute for the drop marker); finished at 160 ms.
    struct Glide
    {
        float nowX = 0, nowY = 0, startX = 0, startY = 0, targetX = 0, targetY = 0, elapsed = 160;
        bool running() const noexcept { return elapsed < 160.0f; }
        static Glide at (float x, float y) noexcept { return { x, y, x, y, x, y, 160 }; }
    };

    MachineBand();
    ~MachineBand() override;

    // Callbacks; each is called only when set. Rectangles are in editor coordinates.
    std::function<void()> onRoll, onSurprise, onNewTake;
    std::function<void (int, float)> onAmountChanged;
    std::function<float (int)> amountDefault;
    std::function<void (int)> onStepStyle;
    std::function<void (juce::Rectangle<int>)> onGenreChip;
    std::function<void (bool)> onNewSoundsChanged, onTempoToggle;
    std::function<void (int)> onBarsChanged;
    std::function<void (juce::Rectangle<int>)> onRollWithChip;
    std::function<void (int)> onLoadTake;
    std::function<void (int, juce::Rectangle<int>)> onTakeMenu;
    std::function<void (int, int)> onReorderTakes;
    std::function<void()> onSaveTakeToCrate, onDeleteTake, onShowTakes;
    std::function<void()> onBrowseGrooves;
    std::function<void (juce::Rectangle<int>)> onSendTakes;
    std::function<void (const juce::String&, int, int)> onTakePackDropped;
    std::function<void (juce::Rectangle<int>)> onRenameTake;
    std::function<void (int)> onLoadVersion;
    // A right-click on a knob: its index and its area in editor coordinates (the MIDI link menu).
    std::function<void (int, juce::Rectangle<int>)> onKnobLinkMenu;
    std::function<void (const juce::String&)> onHover;
    // The remix control: a step button's change of the amount (-5 or +5), and the remix itself.
    std::function<void (int)> onRemixStep;
    std::function<void()> onRemix;

    // Setters; each repaints what it changed and nothing when the value is the same.
    void setNoteAmounts (float busy, float ghosts, float fills, float wild);
    void setFeelAmounts (float swing, float tolva, float loose, float hit);
    void setSettingsChanged (bool changed);
    void setKitWait (int wait, float fraction, bool rollWhenLands);
    void setRollWith (std::vector<RollWithItem> entries);
    void setNewSounds (bool on);
    void setTempoState (bool rollsPick, bool dawSets);
    void setTakes (std::vector<TakeDisc> list, int currentTake);
    // Reorder mode, while the editor's take menu is open.
    void setReordering (bool on);
    // The editor's reorder gesture: a press on a take records it, drags follow, the release
    // ends the drag and asks for the move; true when a move was asked for.
    void pressTake (int take, juce::Point<int> editorPoint);
    bool dragTake (juce::Point<int> editorPoint);
    bool releaseTake (juce::Point<int> editorPoint);
    juce::Point<float> takeDiscPosition (int take) const; // band coordinates
    void layoutTakeDiscs();
    // The take's disc picture at 144 px, kept by its fingerprint (at most 33 kept).
    juce::Image discPicture (const TakeDisc& take) const;
    size_t discCacheSize() const noexcept { return discCache.size(); }
    void setTakeName (const juce::String& name);
    void setVersion (int v);
    // The take pack card for sending the takes is open.
    void setSending (bool on);
    void setOverlaid (bool on);
    bool isOverlaid() const noexcept { return overlaid; }
    void setBars (int n);
    void setGenre (const juce::String& genre, const juce::String& drummer);
    void setTempoTexts (const juce::String& tempo, const juce::String& range);
    void setEmpty (bool isEmpty);
    void setAccent (juce::Colour accent);
    void setRemixPercent (int percent);
    // The die turns up a new face (the editor's roll): spin and bounce.
    void rollDie (int face);
    // Advances the animations by the elapsed milliseconds; true when it repainted.
    bool tick (int ms);

    juce::Rectangle<int> genreChipBounds() const; // band coordinates
    int takeAt (juce::Point<int> editorPoint) const;
    int dropTargetAt (juce::Point<int> bandPoint) const;
    juce::Rectangle<int> takeDiscBounds (int take) const; // band coordinates
    juce::Rectangle<int> addTakeRect() const;             // band coordinates
    juce::Rectangle<int> takeBadgeRect (int take) const;  // editor coordinates
    std::vector<juce::Rectangle<int>> rollWithChipRects() const; // editor coordinates
    // The take row's remix control: step buttons either side of the amount, then the remix
    // button, whose round outline alone takes the pointer. Editor coordinates.
    static juce::Rectangle<int> remixControl() { return { 818, 120, 122, 30 }; }
    static juce::Rectangle<int> remixMinusKey() { return { 818, 122, 20, 26 }; }
    static juce::Rectangle<int> remixAmountValue() { return { 838, 122, 40, 26 }; }
    static juce::Rectangle<int> remixPlusKey() { return { 878, 122, 20, 26 }; }
    static juce::Path remixButtonOutline();
    // The key beside the genre chip that opens the generation options.
    static juce::Rectangle<int> generationOptionsKey() { return { 516, 151, 26, 17 }; }
    // The previous and next groove keys, shown while the row holds more takes than it shows.
    static juce::Rectangle<int> previousGrooveKey() { return { 798, 91, 24, 24 }; }
    static juce::Rectangle<int> nextGrooveKey() { return { 828, 91, 24, 24 }; }
    juce::Colour accentInUse() const;
    juce::String statusText() const;
    juce::String tempoRowText() const;
    juce::String knobLabel (int knob) const;

    // Display state, read by the editor and the tests.
    std::array<float, 8> amounts { 0.46f, 0.32f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f };
    bool feelPage = false;
    int bars = 1;
    juce::String tempoText { "92" }, tempoRangeText;
    std::vector<RollWithItem> rollWith;
    juce::Colour accentFrom { 0xffe04a30 }, accentTo { 0xffe04a30 };
    bool accentSet = false;
    juce::String genreName { "BOOM BAP" }, drummerName { "ANY DRUMMER" }, takeName { "TAKE 1" };
    std::vector<TakeDisc> takes;
    int page = 0, current = -1, version = 0;
    int dieFace = 5, previousFace = 5;
    int remixPercent = 25;
    bool newSounds = false, empty = false, settingsChanged = false;
    int kitWait = 0;
    float kitFraction = 0.0f;
    bool rollWhenLands = false, rollsPickTempo = false, dawSetsTempo = false;
    bool overlaid = false, takeRowHidden = false, rollPressed = false, takesDot = false, sending = false;
    int dropTarget = -2;
    int dragKnob = -1, hoverKnob = -1;
    // What every tick reads, side by side.
    bool reordering = false, dragging = false;
    int pressIndex = -1, dropIndex = -1, pressNumber = 0;
    Tween accentTween, shakeTween, glowTween, spinTween, bounceTween;
    Tween remixFlash; // the remix button's 140 ms flash
    std::array<Glide, 4> glides;
    Glide marker;
    std::array<float, 4> slotFade { 1.0f, 1.0f, 1.0f, 1.0f };
    float wobble = 1.0f, wobblePhase = 0.0f;
    std::array<TakeDisc, 4> previous;

    // What a panel over the band hides (band coordinates), asked as it paints: nothing of the
    // band is drawn there, as the panel's paper covers it.
    std::function<juce::Rectangle<int>()> hiddenArea;
    mutable std::uint64_t bandPaints = 0;
    void paint (juce::Graphics&) override;
    // The band's drawing under its child (the live vinyl): kept at the device's pixels and
    // blitted while only the child repaints; any paint of the band beyond it draws it again.
    void childBoundsChanged (juce::Component*) override;
    // The same picture for the child itself, which then paints the band's pixels it covers.
    Picture groundUnder (const juce::Component& child, float scale) override;
    const CachedLayer& groundLayer() const noexcept { return ground; }
    juce::Rectangle<int> groundArea() const noexcept { return groundRect; }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // "takepack:" + pack id + ":" + take; false for anything else or an empty pack id.
    static bool parseTakePackDrag (const juce::String& description, juce::String& packId, int& packTake);

private:
    juce::Rectangle<int> band (juce::Rectangle<int> editorRect) const { return editorRect - getPosition(); }
    juce::Rectangle<int> editorRect (juce::Rectangle<int> bandRect) const { return bandRect + getPosition(); }
    juce::Point<int> toEditor (const juce::MouseEvent& e) const { return e.getPosition() + getPosition(); }
    void repaintEditor (juce::Rectangle<int> r) { repaint (band (r)); }
    void repaintPanel() { repaintEditor ({ 94, 54, 454, 116 }); }
    void repaintRollArea() { repaintEditor ({ 0, 36, 252, 156 }); repaintEditor ({ 0, 171, 140, 13 }); }

    // Geometry (editor coordinates).
    int genreTextWidth() const;
    juce::Font genreFont() const;
    juce::Rectangle<int> caretBox() const;
    juce::Rectangle<int> drummerLabel() const;
    juce::Rectangle<int> tabRect (bool feel) const;
    juce::Rectangle<int> rollWithBounds() const;
    juce::Rectangle<int> takeControl (int which) const;
    juce::Point<int> slotHome (int slot) const { return { 616 + 56 * slot, 142 }; }
    // The GROOVES key that opens the groove browser, in editor coordinates.
    static juce::Rectangle<int> browseKey() { return { 862, 90, 76, 25 }; }
    juce::Rectangle<int> discBoxAt (juce::Point<int> centre) const { return { centre.x - 26, centre.y - 26, 52, 62 }; }
    int knobAt (juce::Point<int> p) const;
    int lengthArrowAt (juce::Point<int> p) const;
    bool takeRowClick (juce::Point<int> p);
    bool tickTakeRow (int ms);
    void endTakeDrag();
    juce::Point<float> slotHomeBand (int slot) const { return (slotHome (slot) - getPosition()).toFloat(); }
    juce::Point<float> dragCentre, grabOffset, pressPoint;
    mutable std::map<std::uint64_t, juce::Image> discCache;
    void updateHover (juce::Point<int> p);
    void sendHover (const juce::String& text);
    void setAmount (int knob, float position);

    void paintBand (juce::Graphics&);
    void renderGround (float scale);
    void paintPanel (juce::Graphics&) const;
    void paintRollButton (juce::Graphics&) const;
    void paintDie (juce::Graphics&, juce::Point<float> centre, float r) const;
    void paintTakeRow (juce::Graphics&) const;
    void paintChips (juce::Graphics&) const;
    void paintRemixControl (juce::Graphics&) const;
    void paintGenerationOptionsKey (juce::Graphics&) const;

    float pressY = 0.0f, pressAmount = 0.0f;
    int hoverChip = -1, hoverTab = -1, hoverLength = 0, hoverVersion = -1, hoverArrow = -1, hoverTakeButton = -1;
    int hoverDisc = -1;
    bool hoverTempo = false, hoverSoundBox = false, hoverChips = false, hoverGenre = false, hoverRoll = false;
    bool hoverTakeChip = false;
    bool hoverBrowse = false, hoverOptions = false;
    int hoverRemix = 0; // 1 the amount and its step buttons, 2 the remix button
    juce::String lastHover;
    CachedLayer ground;
    juce::Rectangle<int> groundRect;
    std::uint32_t groundVersion = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MachineBand)
};
} // namespace dusker
