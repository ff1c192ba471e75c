// The editor's chrome: the transport bar idle, playing and with a hot meter, the top bar, the
// clear menu, the MIDI link menu, the learn strip and the rename field.
#include "Gallery.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/editor/chrome/ClearMenu.h"
#include "ui/editor/chrome/InlineRename.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/editor/shell/ComponentWindow.h"
#include "ui/chrome/TopBar.h"
#include "ui/chrome/TransportBar.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Palette.h"

namespace dusker::gallery
{
namespace
{
// Lays out and paints with the same 1100 by 60 rectangle, so the transport shots differ only in
// the view passed in.
juce::Image transportShot (const TransportView& v)
{
    const juce::Rectangle<int> bar (0, 0, 1100, 60);
    const auto layout = layoutTransportBar (bar);
    return paintShot (1100, 60, palette::lightPaper, [&] (juce::Graphics& g) { paintTransportBar (g, bar, layout, v); });
}

// A paper ground for component shots. A snapshot of a component that is not opaque starts
// transparent, so without this fill the area around the children would stay see-through in the
// PNG.
struct Stage : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (palette::lightPaper); }
};
} // namespace

void addChromeShots (Gallery& gallery)
{
    TransportView idle;
    idle.standalone = true;
    idle.undoAvailable = true;
    gallery.add ("chrome-transport-idle", transportShot (idle));

    // Starts as a copy of idle, so standalone and undoAvailable stay set here and in the hot shot,
    // which is copied from this one in turn.
    auto playing = idle;
    playing.running = playing.internalRunning = playing.pastStart = true;
    playing.clickOn = true;
    playing.clickLevel = 0.6f;
    playing.positionBeats = 2.02;
    playing.timeMultiplier = 0.5;
    playing.redoAvailable = true;
    playing.meter.levels = { 0.3f, 0.4f };
    playing.meter.heldPeak = -6.0f;
    playing.chromeHover = chromebit::play;
    gallery.add ("chrome-transport-playing", transportShot (playing));

    // Inherits the running state, the click and the 0.5 multiplier from playing; the lines below
    // override the meter and hover and add the drag, recording, count-in and export sheet.
    auto hot = playing;
    hot.meter.levels = { 1.0f, 0.9f };
    hot.meter.heldPeak = 0.0f;
    hot.chromeHover = chromebit::meter;
    hot.activeDrag = dragtarget::masterGain;
    hot.masterGainDb = 3.5f;
    hot.recording = true;
    hot.countIn = 2;
    hot.exportSheetShowing = true;
    gallery.add ("chrome-transport-meter-hot", transportShot (hot));

    {
        TopBarState state;
        state.kitName = "Dusty Boom Kit";
        state.swing = 0.25f;
        state.loose = 0.4f;
        state.phoneItems = 2;
        state.updateOffered = true;
        state.bandHover = 0x800;
        // The layout depends on the kit name, so the first two shots can share it. The third
        // clears the name and has to lay the bar out again.
        const auto layout = layoutTopBar (state.kitName);
        // The kit's cover as the sound browser's tile draws it.
        SoundBrowserModel model;
        SoundBrowserModel::Kit kit;
        kit.key = "gallery.dusty:main";
        kit.packId = "gallery.dusty";
        kit.name = state.kitName;
        // Captures the model and kit by reference. That holds because paintShot runs its painter
        // before it returns, while these locals are still alive.
        const auto cover = [&] (juce::Graphics& g, juce::Rectangle<int> r) { soundbrowser::paintThumb (g, model, kit, r.toFloat(), 3.0f); };
        gallery.add ("chrome-top-bar", paintShot (1100, 44, palette::cream, [&] (juce::Graphics& g) {
                         // The pointer position is taken from the layout, so the hover stays on
                         // the mixer tab if the bar's geometry changes.
                         paintTopBar (g, { 0, 0, 1100, 44 }, layout, state, { chromebit::pageTab, dragtarget::swing, 0, layout.mixerTab.getCentre() },
                                      cover);
                     }));
        // Must be copied before state is changed for the download shot, because it still needs the
        // kit name that the shared layout was made for.
        auto veiled = state;
        veiled.kitNotInstalled = true;
        veiled.phoneItems = 0;
        veiled.bandHover = 0;
        gallery.add ("chrome-top-bar-not-installed", paintShot (1100, 44, palette::cream, [&] (juce::Graphics& g) {
                         // The cover goes down first and the veil over the same rectangle; in the
                         // other order the cover would hide the veil.
                         paintTopBar (g, { 0, 0, 1100, 44 }, layout, veiled, {}, [&] (juce::Graphics& gg, juce::Rectangle<int> r) {
                             cover (gg, r);
                             veilKitCover (gg, r);
                         });
                     }));
        // From here state is reused, so swing, loose, the phone items, the update offer and the
        // band hover carry over into the download shot. The empty name matches the empty layout
        // name, and no cover painter is passed.
        state.kitName = {};
        state.downloadText = "1 kit";
        state.downloadFraction = 0.4f;
        state.downloadCount = 1;
        state.selectedLanesLabel = "2 LANES";
        state.laneColour = juce::Colour (0xffd2a951);
        state.page = 1;
        gallery.add ("chrome-top-bar-downloading", paintShot (1100, 44, palette::cream, [&] (juce::Graphics& g) {
                         paintTopBar (g, { 0, 0, 1100, 44 }, layoutTopBar ({}), state, {});
                     }));
    }

    {
        // The stage is declared before its children, here and in the blocks below, so the children
        // are destroyed first and detach from a parent that still exists.
        Stage stage;
        stage.setBounds (0, 0, 260, 160);
        ClearMenu menu;
        stage.addChildComponent (menu);
        menu.enabled[1] = false;
        // The anchor is the same rectangle the button gets below, so the menu hangs from the
        // button. Row 0 is armed and row 1 disabled to show both states in one picture.
        menu.openBelow ({ 20, 4, 80, 26 });
        menu.armedRow = 0;
        ClearButton key;
        // The button asks this function whether its menu is open; a constant true gives the open
        // look without wiring it to the menu.
        key.isMenuOpen = [] { return true; };
        key.setBounds (20, 4, 80, 26);
        stage.addAndMakeVisible (key);
        gallery.add ("chrome-clear-menu", componentShot (stage));
    }

    {
        Stage stage;
        stage.setBounds (0, 0, 360, 230);
        InkMenu menu;
        stage.addAndMakeVisible (menu);
        menu.setBounds (stage.getLocalBounds());
        std::vector<InkMenu::Item> items;
        items.emplace_back ("LINK A DIFFERENT CONTROL", [] {});
        items.emplace_back ("UNLINK CC 21", [] {}, true, false, true);
        // The label holds bytes above 127, which juce::String does not accept from a plain char
        // pointer, hence the UTF-8 wrapper. This item has no action, unlike the two above.
        items.emplace_back (juce::String (juce::CharPointer_UTF8 ("BPM \xe2\x80\x94 CC 21")), nullptr, false, false, true);
        menu.showBelow (items, { 20, 4, 120, 24 }, 176);
        // No message loop runs before the snapshot, so the fade is moved on by hand in one large
        // step.
        menu.fadeTick (1000.0f);
        gallery.add ("chrome-midi-link-menu", componentShot (stage));
    }

    {
        Stage stage;
        stage.setBounds (0, 0, 380, 110);
        MidiLearnStatus learning, assigned;
        stage.addChildComponent (learning);
        stage.addChildComponent (assigned);
        // The strips are stacked: the first covers y 8 to 52 and the second 58 to 102, which
        // leaves a gap of 6 and a margin of 8 below in the 110 high stage.
        learning.setBounds (10, 8, 360, 44);
        assigned.setBounds (10, 58, 360, 44);
        learning.beginLearn ("SWING", false);
        // A fixed pulse, set after learning begins, makes the strip come out at the same phase on
        // each run.
        learning.pulse = 0.25f;
        assigned.showAssigned ("LANE 2 SNARE", juce::String (juce::CharPointer_UTF8 ("38 \xc2\xb7 D1")));
        gallery.add ("chrome-learn-strip", componentShot (stage));
    }

    {
        Stage stage;
        stage.setBounds (0, 0, 320, 60);
        InlineRename rename;
        // Wraps the stage, so the rename field opens through the window interface and still lands
        // in the stage's snapshot. The callback ignores the new name.
        editor::ComponentWindow window (stage);
        rename.nameInline (window, { 16, 16, 100, 28 }, "BIG KICK", [] (juce::String) {});
        gallery.add ("chrome-rename-field", componentShot (stage));
    }
}
} // namespace dusker::gallery
