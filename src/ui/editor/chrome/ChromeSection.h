#pragma once
// The window's frame: the top bar and its kit chooser's cover, the transport bar, the caption
// chip every operation reports through and the hover help, MIDI learn and its links, the Clear
// key and its menu, and the one field that names things in place.
#include "ui/chrome/TopBar.h"
#include "ui/chrome/TransportBar.h"
#include "ui/editor/chrome/ClearMenu.h"
#include "ui/editor/chrome/InlineRename.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/ChromeRole.h"
#include "ui/toolkit/CaptionChip.h"

namespace dusker
{
class DuskerProcessor;

namespace editor
{
class ChromeSection : public Section, public ChromeRole
{
public:
    ChromeSection (EditorShell& shell, DuskerProcessor& dusker);

    void wireChrome();
    void wireClearKey();
    void tickChrome (int dt);

    const TopBar& topBarComponent() const noexcept { return topBar; }
    TopBar& topBarComponent() noexcept { return topBar; }
    const TransportBar& transportBarComponent() const noexcept { return transportBar; }
    TransportBar& transportBarComponent() noexcept { return transportBar; }
    ClearButton& clearButtonComponent() noexcept { return clearButton; }
    CaptionChip& captionChipComponent() noexcept { return captionChip; }
    MidiLearnStatus& learnStatusComponent() noexcept { return learnStatus; }
    InlineRename& inlineRename() noexcept { return rename; }

    // Transport, tempo and captions (EditorTransport.cpp).
    void togglePlay() override;
    void ensurePlaying() override;
    void showCaption (const juce::String& text);
    void showHoverHelp (const juce::String& text);
    const CaptionChip& caption() const noexcept { return captionChip; }
    void setWheelGesture() override;
    void endWheelGesture();

    // Kits, clearing, MIDI links and naming (EditorChrome.cpp).
    bool useLibraryKit (int index) override;
    void stepKit (int delta);
    void clearAll();
    void showMidiLinkMenu (int slot, juce::Rectangle<int> anchor) override;
    void stopMidiLearn() override;
    void nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName,
                     juce::Rectangle<int> within = {});
    ClearMenu& clearMenuComponent() noexcept { return clearMenu; }
    const MidiLearnStatus& learnStrip() const noexcept { return learnStatus; }

    // The Clear key's hover and the rows that have something to clear (EditorClearKey.cpp).
    void openClearMenu();
    void refreshClearMenu();

    // What the other sections show on the frame (EditorChrome.cpp): the feel dials (true when
    // they changed), the settings key's update dot, the EXPORT key lit while its sheet shows,
    // where the kit chooser is, the caption's text and the hover help's switch, a caption that
    // says a setting failed, the caption cleared, and the learn strip listening for a lane.
    bool showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose) override;
    void setUpdateOffered (bool offered) override;
    void setExportSheetShowing (bool showing) override;
    juce::Rectangle<int> kitChooserArea() const noexcept override { return topBar.getLayout().kitChooser; }
    juce::String captionText() const override { return captionChip.getText(); }
    bool isHoverHelpOn() const noexcept override { return captionChip.hoverHelpEnabled; }
    void setHoverHelpOn (bool on) override;
    void showCaptionFailure (const juce::String& text) override;
    void clearCaption();
    void raiseCaption() override { captionChip.toFront (false); }
    void listenForPadNote (int lane) override;
    // Its share of the window's tick, notices, Escape and keys (EditorChromeShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    void changed (What what) override;
    void overlays (OverlayChain& chain) override;
    bool key (const juce::KeyPress& key, KeyRound round) override;

private:
    // The kit chooser's cover, downloads ring and phone dot (EditorTopBarCover.cpp); the feed
    // is true when what the bar shows changed.
    void wireTopBarCover();
    bool feedTopBarCover();
    void paintTopBarCover (juce::Graphics&, juce::Rectangle<int> cover);
    // The kit chip as the tick shows it, made again only when what it is made from moved.
    const editor::TickState::KitChip& followKitChip();

    EditorShell& shell;
    DuskerProcessor& dusker;

    TopBar topBar;
    TransportBar transportBar;
    ClearButton clearButton;
    CaptionChip captionChip;
    MidiLearnStatus learnStatus;
    ClearMenu clearMenu;
    InlineRename rename;

    JUCE_DECLARE_NON_COPYABLE (ChromeSection)
};
} // namespace editor
} // namespace dusker
