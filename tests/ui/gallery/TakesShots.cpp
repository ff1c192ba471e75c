// The export sheet in its states over the window, the take pack card, and every cover design.
#include "Gallery.h"
#include "editor/EditorRig.h"
#include "ui/shared/KitCovers.h"
#include "ui/takes/CoverWheel.h"
#include "ui/takes/KitExportCard.h"
#include "ui/takes/TakePacksView.h"
#include "ProcessorFields.h"

namespace dusker::gallery
{
namespace
{
// Paints the view straight into an image of its own size, with no parent or window involved, so
// setSize has to come before the first shot. Passing false makes paintEntireComponent apply the
// view's own alpha too.
juce::Image viewShot (TakePacksView& view)
{
    return paintShot (view.getWidth(), view.getHeight(), juce::Colour (0xffece1c6),
                      [&view] (juce::Graphics& g) { view.paintEntireComponent (g, false); });
}

// The take packs view empty, as a grid of generated covers, and an opened pack with a take playing.
void addPacksViewShots (Gallery& gallery, const PatternModel& pattern)
{
    TakePacksView view;
    view.setSize (620, 420);
    // Has to come before setPacks, while the view still holds no rows.
    gallery.add ("take-packs-empty", viewShot (view));
    std::vector<PackRow> rows;
    const char* names[][2] = { { "Basement Tapes", "Nia Vale" }, { "Night Shift", "" }, { "Dusty", "Kwame" },
                               { "Tin Roof", "the band" }, { "Late Bus", "" } };
    for (const auto& n : names)
    {
        PackRow row;
        // The name doubles as the id, which is why openPack and showPackTakes are given "Basement
        // Tapes" below.
        row.id = n[0];
        row.name = n[0];
        row.by = n[1];
        row.takeCount = 3;
        // Mixes both kinds in one grid: the rows without a byline, "Night Shift" and "Late Bus",
        // count as opened and the other three do not.
        row.opened = row.by.isEmpty();
        row.firstTake = pattern;
        rows.push_back (row);
    }
    view.setPacks (rows);
    // The hover is written straight into the field, since no mouse event is sent here.
    view.hoverPos = view.tileArt (1).getCentre();
    gallery.add ("take-packs-grid", viewShot (view));
    view.openPack ("Basement Tapes");
    std::vector<PackTakeTile> tiles (3);
    for (int i = 0; i < 3; ++i)
    {
        tiles[(size_t) i].name = "Take " + juce::String (i + 1);
        tiles[(size_t) i].pattern = pattern;
        // Only the third take lacks audio. Index 1, "Take 2", is the one with missing sounds and
        // also the selected, playing one, so a single tile shows all of that together.
        tiles[(size_t) i].hasAudio = i != 2;
    }
    tiles[1].missing = 2;
    view.showPackTakes ("Basement Tapes", tiles);
    view.selectedTake = 1;
    view.playing = true;
    // A point outside the view, so the hover left from the grid shot does not light anything on
    // the page.
    view.hoverPos = { -1, -1 };
    gallery.add ("take-packs-page", viewShot (view));
}

// The kit card of the kit being built in every cover design, with its foot and with the colour
// wheel open beside it, and the export handles on the steps tool strip.
void addKitCardShots (Gallery& gallery, test::EditorRig& rig)
{
    auto& ed = rig.ed();
    auto& builder = rig.p().getKitBuilder();
    builder.startNew ([] (const juce::String&) { return false; });
    // Name and hue are set once. The edits in the loop change only coverDesign, so the card
    // pictures keep the same title and colour and can be compared by design.
    builder.edit ("", [] (kit::KitProject& k) { k.name = "NIGHT CRATES"; k.coverHue = 0.08f; }, {}, false);
    auto& card = ed.takesSection().kitCardComponent();
    const juce::Rectangle<int> anchor { 300, 160, 40, 24 };
    for (int design = 0; design < covers::designCount; ++design)
    {
        const auto key = covers::coverDesignKey (design);
        // The design is changed before the card is shown, so the card opens on the edited project.
        // The key is captured by value.
        builder.edit ("", [key] (kit::KitProject& k) { k.coverDesign = key; }, {}, false);
        ed.takesSection().showBuiltKitCard (false, anchor, design == 0);
        card.artistEditor().setText ("Nia Vale", juce::dontSendNotification);
        // The margin of 12 goes on every side and the scale doubles the result: a slab of 200 by
        // 100 gives an image of 448 by 248 pixels. The true argument clips the area to the editor,
        // so a slab near the window's edge loses part of its margin.
        gallery.add ("kit-card-" + key, ed.createComponentSnapshot (card.getSlab().expanded (12), true, 2.0f));
        card.dismiss();
    }
    builder.edit ("", [] (kit::KitProject& k) { k.coverDesign = "ridgeline"; }, {}, false);
    ed.takesSection().showBuiltKitCard (false, anchor, false);
    // The section opens the card first. Its state is then altered and passed to open again at the
    // same anchor, so the foot is shown with these values on top of whatever the section had put
    // there.
    card.state.showFoot = true;
    card.state.madeFor = { "lofi" };
    card.state.folderLabel = "SEE ITS FILES";
    card.state.showExport = true;
    card.state.removable = true;
    card.open (anchor, card.state, false);
    // Set after open, so the shot shows the armed removal whatever opening does to this flag.
    card.removeArmed = true;
    gallery.add ("kit-card-foot", ed.createComponentSnapshot (card.getSlab().expanded (12), true, 2.0f));
    card.dismiss();
    ed.takesSection().showBuiltKitCard (false, anchor, false);
    // swatchArea is static and knows nothing of where the slab sits, so the slab's position is
    // added: a swatch at (10, 20) in a slab at (300, 190) becomes (310, 210). The hue matches the
    // project's 0.08.
    card.onPickColour (KitCard::swatchArea() + card.getSlab().getPosition(), 0.08f);
    auto& wheel = ed.takesSection().coverWheelComponent();
    // Card and wheel are separate slabs, so the picture takes the smallest rectangle that holds
    // both, then the margin.
    gallery.add ("kit-card-colour-wheel", ed.createComponentSnapshot (card.getSlab().getUnion (wheel.getSlab()).expanded (12), true, 2.0f));
    wheel.dismiss();
    card.dismiss();

    ed.patternSection().setPadsView (false);
    ed.resized();
    // Read after the switch to the steps view and the resize. The copy serves all the strip shots
    // below, so a layout change between them would leave it out of date.
    const auto strip = ed.layoutRegions().recordBar;
    // The audio handle as it looks with the loop's bounce current and while a new one is made.
    auto& handles = ed.takesSection().exportHandlesComponent();
    // Keeps the handles' own check, because the loop replaces it with fixed answers.
    const auto readiness = handles.isAudioReady;
    for (const bool ready : { true, false })
    {
        handles.isAudioReady = [ready] { return ready; };
        gallery.add (ready ? "steps-tool-strip-handles" : "steps-tool-strip-audio-stale",
                     ed.createComponentSnapshot (strip, true, 2.0f));
    }
    // Without this the handles would go on answering false, the loop's last value, in the MIDI OUT
    // shots as well.
    handles.isAudioReady = readiness;
    // MIDI OUT: the gold sheet with its DONE key, and the lanes' cards on their MIDI drag faces.
    ed.patternSection().setMidiOutMode (true);
    gallery.add ("steps-tool-strip-midi-out", ed.createComponentSnapshot (strip, true, 2.0f));
    // Strip and lanes together make a large area, so this one is taken at scale 1 instead of 2.
    gallery.add ("steps-midi-out-lanes", ed.createComponentSnapshot (strip.getUnion (ed.layoutRegions().content), true, 1.0f));
    ed.patternSection().setMidiOutMode (false);
}

// The kit export card making the file, ready, failed and after a save.
void addKitExportShots (Gallery& gallery)
{
    juce::Component parent;
    parent.setSize (700, 420);
    // Declared after the parent, so it is destroyed first and takes itself out of a parent that
    // still exists.
    KitExportCard card;
    // addChildComponent leaves the card hidden, and a snapshot draws visible children only, so
    // open has to come before the first shot.
    parent.addChildComponent (card);
    KitExportState s;
    s.name = "Night Crates";
    s.artist = "Nia Vale";
    s.kitId = "user.built.nightcrates";
    s.look = { "block", 0.08f, 0 };
    s.rows = { { "Kicks", juce::Colour (0xffe04a30), 4 }, { "Snares", juce::Colour (0xffd2a951), 3 },
               { "Hi-hats", juce::Colour (0xff5aa7c8), 5 }, { "Percussion", juce::Colour (0xff7bbf6a), 2 },
               { "Textures", juce::Colour (0xff9a7bd0), 1 } };
    // The sum of the rows above: 4 + 3 + 5 + 2 + 1.
    s.soundCount = 15;
    s.fileName = "Night Crates.tolvakit";
    card.open ({ 40, 190, 40, 24 }, s);
    struct Shot
    {
        const char* name;
        int state;
        // A save has no build state of its own: it is the ready state with a saved file set.
        bool saved;
    };
    for (const Shot& shot : { Shot { "kit-export-making", KitExportCard::making, false },
                              Shot { "kit-export-ready", KitExportCard::ready, false },
                              Shot { "kit-export-failed", KitExportCard::failed, false },
                              Shot { "kit-export-saved", KitExportCard::ready, true } })
    {
        card.buildState = shot.state;
        // Assigned on every pass, so the empty File clears any earlier one. Building a juce::File
        // only holds the path and creates nothing on disk.
        card.savedFile = shot.saved ? juce::File ("/tmp/Beats/Night Crates.tolvakit") : juce::File();
        gallery.add (shot.name, parent.createComponentSnapshot (card.getSlab().expanded (12), true, 2.0f));
    }
}
// The mix while the loop's bounce is made, and after it failed.
void addUnreadySheetShots (Gallery& gallery, DuskerEditor& ed, ExportSheet& sheet)
{
    // Clears what the last of the ready states left on the sheet, which is midi on, a drag hint in
    // infoNote and phone face 7.
    sheet.midi = sheet.stems = sheet.dry = false;
    sheet.infoNote.clear();
    sheet.phoneFace = [] { return ExportSheet::PhoneFace { 4, 0.0f, {} }; };
    sheet.isAudioReady = [] { return false; };
    // The pass without a text gives the preparing shot, the one with a text the unavailable shot.
    for (const juce::String error : { "", "Choose a sound before exporting audio." })
    {
        sheet.audioError = [error] { return error; };
        sheet.updatePhoneFace();
        // The height is fitted after the new texts are in and before getSlab is read, or the
        // picture would be cut to the previous state's size.
        sheet.fitHeight();
        gallery.add (error.isEmpty() ? "export-sheet-preparing" : "export-sheet-unavailable",
                     ed.createComponentSnapshot (sheet.getSlab().expanded (12), true, 2.0f));
    }
}
} // namespace

// One rig serves nearly all the shots, so the order matters: each group starts from what the one
// before left in the editor.
void addTakesShots (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    auto& sheet = ed.takesSection().exportSheetComponent();
    auto& bar = ed.chromeSection().transportBarComponent();
    // Valid only once setBounds has laid the bar out.
    const auto key = bar.getLayout().exportKey.getCentre();
    // A single left click in the bar's coordinates, with the same point as position and press
    // position and no drag flag, so one event can serve for both down and up.
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), key.toFloat(),
                                  juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f,
                                  0.0f, 0.0f, 0.0f, &bar, &bar, juce::Time::getCurrentTime(), key.toFloat(),
                                  juce::Time::getCurrentTime(), 1, false);
    bar.mouseDown (press);
    bar.mouseUp (press);
    // JUCE timers fire from the message loop, which this function does not run, so the ticks are
    // called directly.
    for (int i = 0; i < 10; ++i)
        sheet.timerCallback(); // the fade in, by hand
    struct State
    {
        const char* name;
        bool midi, stems, dry;
        ExportSheet::PhoneFace face;
        const char* info;
    };
    const State states[] = {
        { "export-sheet-wav", false, false, false, { 4, 0.0f, {} }, "" },
        { "export-sheet-stems-dry", false, true, true, { 1, 0.0f, {} }, "" },
        { "export-sheet-midi", true, false, false, { 5, 0.35f, {} }, "" },
        { "export-sheet-saved", false, false, false, { 8, 0.0f, "Upload failed" }, "Export saved" },
        { "export-sheet-on-phone", true, false, false, { 7, 0.0f, {} }, "HOLD AND DRAG INTO YOUR DAW" },
    };
    // The ready states as a loop whose bounce is current shows them.
    sheet.isAudioReady = [] { return true; };
    for (const auto& s : states)
    {
        sheet.midi = s.midi;
        sheet.stems = s.stems;
        sheet.dry = s.dry;
        // The lambda stays in the sheet after this pass, so it holds its own copy of the face and
        // no reference into the table.
        const auto face = s.face;
        sheet.phoneFace = [face] { return face; };
        sheet.infoNote = s.info;
        sheet.updatePhoneFace();
        sheet.fitHeight();
        gallery.add (s.name, ed.createComponentSnapshot (sheet.getSlab().expanded (12), true, 2.0f));
    }
    addUnreadySheetShots (gallery, ed, sheet);
    sheet.dismiss();

    // A loop with hits, so the row has a take to send.
    rig.loadFirstKit();
    // Puts a hit on steps 0, 4, 8 and 12 of the first lane. The kit has to be loaded first so that
    // lanes[0] exists.
    for (int s = 0; s < 16; s += 4)
        fieldsOf (rig.p()).pattern.lanes[0].steps[(size_t) s] = { Hit {} };
    // The steps were written straight into the processor's fields, so the editor has to be told.
    ed.patternChanged();
    ed.patternSection().machineBand().onSendTakes ({ 400, 40, 40, 24 });
    auto& card = ed.takesSection().takePackCard();
    // Sets the finished state by hand, so the shot shows it without depending on how far the card
    // has come.
    card.state = TakePackCard::built;
    card.by = "Nia Vale";
    card.repaint();
    gallery.add ("take-pack-card", ed.createComponentSnapshot (card.getSlab().expanded (12), true, 2.0f));
    card.dismiss();

    KitCoverSpec spec;
    spec.title = "Dusty Loops";
    spec.byline = "BY Nia Vale";
    spec.kitId = "factory:dusty";
    spec.hue = 0.08f;
    // Eleven sounds in five of the twelve slots; the zeros give the covers empty parts to deal
    // with as well.
    spec.partCounts = { 3, 2, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
    for (int design = 0; design < covers::designCount; ++design)
        gallery.add ("kit-cover-" + covers::coverDesignKey (design), covers::renderKitCover (design, spec, 320));
    gallery.add ("cover-colour-wheel", paintShot (196, 196, juce::Colour (0xffece1c6), [] (juce::Graphics& g)
                 { paintColourWheel (g, { 98.0f, 98.0f }, 80.0f, 18.0f, 0.62f, true); }));
    addPacksViewShots (gallery, fieldsOf (rig.p()).pattern);
    // Comes after the shots that use the loop, because it starts a new kit on the shared rig and
    // switches the pattern section's view.
    addKitCardShots (gallery, rig);
    addKitExportShots (gallery);
}
} // namespace dusker::gallery
