#pragma once
// The top bar: the wordmark, the kit chooser (cover, name, previous and next), the SWING and
// LOOSE dials, the PATTERN and MIXER tabs and the settings key. The editor fills its state
// and answers its callbacks; swing and looseness without selected lanes it sets itself.
#include "ui/chrome/HoverHelp.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class DuskerProcessor;

struct TopBarLayout
{
    int wordmarkDivider = 0, feelRegionStart = 0;
    juce::Rectangle<int> kitChooser, kitCover, kitNameArea, kitNameText, prevKitKey, nextKitKey, settingsKey,
        mixerTab, patternTab, swingControl, looseControl, swingDial, looseDial;
};

// The chooser grows with the kit name (96..240 px of name, plus 140) and gives way to the
// keys on its right.
int kitChooserWidth (int nameWidth, int wordmarkDivider, int clearKeyWidth, int chopKeyWidth) noexcept;
TopBarLayout layoutTopBar (const juce::String& kitName);

// "54% ·16" while active, else "SWING": the two dials never read alike, and the selected lanes
// they speak for show in the label's colour and the hover help.
juce::String swingLabel (float swing, bool active, bool eighthGrid);
// "35%" while active, else "LOOSE".
juce::String looseLabel (float loose, bool active);
// Sets "humanize" (true) or "swing" clamped to 0..1, telling the host.
void setFeelAmount (DuskerProcessor&, bool humanize, float value);

struct TopBarState
{
    juce::String kitName;              // empty: "No kit"
    juce::String kitKey;               // pack id ":" kit id, whose cover shows
    bool kitNotInstalled = false;      // the catalogue's kit, shown veiled
    juce::String downloadText;         // non-empty while library downloads run
    float downloadFraction = 0.0f;
    int downloadCount = 0;
    int phoneItems = 0, phoneKits = 0;
    int page = 0;                      // 0 pattern, 1 mixer
    int panelMode = 0;                 // 2 settings, 4 sound browser
    bool updateOffered = false;
    juce::String selectedLanesLabel;   // empty: no lane selected
    juce::Colour laneColour;           // the first selected lane's colour
    float swing = 0.0f, loose = 0.0f;  // as shown: the lane's effective feel or the parameters
    bool eighthGrid = false;
    int bandHover = 0;                 // 0x800 name, 0x80 previous, 0x200000 next
};

// The hover state the painting reads.
struct TopBarHover
{
    int chromeHover = 0, activeDrag = 0, hoverDrag = 0;
    juce::Point<int> mouse;
};
// The cover of no kit: paper at 0.09.
void paintEmptyKitCover (juce::Graphics&, juce::Rectangle<int> cover);
// Over the cover of a kit the catalogue lists but this device lacks: a paper veil and a cloud.
void veilKitCover (juce::Graphics&, juce::Rectangle<int> cover);
void paintTopBar (juce::Graphics&, juce::Rectangle<int> bar, const TopBarLayout&, const TopBarState&, const TopBarHover&,
                  const std::function<void (juce::Graphics&, juce::Rectangle<int>)>& paintCover = {});

class TopBar final : public juce::Component
{
public:
    explicit TopBar (DuskerProcessor&);

    struct Callbacks
    {
        std::function<void (int)> onStepKit;          // -1 or 1
        std::function<void()> onKitChooser;           // open the library, or close the sound browser
        std::function<void (int)> onPage;             // 0 pattern, 1 mixer
        std::function<void()> onSettings;
        std::function<void (const juce::String&)> onHint;
        // Lane-specific feel drags and resets; without them SWING and LOOSE move the parameters.
        std::function<void (bool humanize)> onFeelBegin;
        std::function<void (bool humanize, float dy, bool fine)> onFeelDrag;
        std::function<void (bool humanize)> onFeelReset;
        std::function<void()> onFeelChanged;          // hand the sequencer the new feel
        std::function<void (int, juce::Rectangle<int>)> onMidiLinkMenu; // slot, anchor in this bar
        std::function<void (juce::Graphics&, juce::Rectangle<int>)> paintCover;
    };
    Callbacks callbacks;
    TopBarState state;

    // After a change of the kit name or of the state: lays out and repaints.
    void refresh();
    const TopBarLayout& getLayout() const noexcept { return layout; }
    int getHoverMask() const noexcept { return chromeHover; }
    int getHoverDrag() const noexcept { return hoverDrag; }
    juce::String hoverHelpAt (juce::Point<int>) const;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    HelpRegion regionAt (juce::Point<int>) const;
    int feelAt (juce::Point<int>) const;

    DuskerProcessor& processor;
    TopBarLayout layout;
    int chromeHover = 0, hoverDrag = 0, activeDrag = 0;
    float dragStartValue = 0.0f;
};
} // namespace dusker
