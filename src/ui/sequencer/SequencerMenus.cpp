// The page's menus: the bar menu of the ruler, the lane menu of a pad card, the menu for
// several selected lanes and the lock menu. Each captures its indices when it opens; the
// edits check them against the live pattern again when an item runs.
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/PadMap.h"
#include "ui/toolkit/Pickers.h"
#include "ui/shared/RecordedKind.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerPage.h"

namespace dusker
{
namespace
{
const juce::Colour warning { 0xffe04a30 };

InkMenu::Item row (juce::String text, std::function<void()> action, bool enabled = true, bool separator = false,
                   int glyph = noIcon)
{
    InkMenu::Item item (std::move (text), std::move (action), enabled, false, separator);
    item.glyph = glyph;
    return item;
}

// Overrides the separator the row was built with, so a destructive entry stands apart from those
// above it whatever was passed to row, and asks for confirmation.
InkMenu::Item destructive (InkMenu::Item item)
{
    item.colour = warning;
    item.separatorBefore = true;
    item.confirm = true;
    return item;
}
} // namespace

// The lists are moved into the callback and are gone afterwards. Without a callback no menu opens.
void SequencerPage::showMenu (std::vector<InkMenu::Item> items, std::vector<InkMenu::Chip> chips,
                              juce::Rectangle<int> area, int width, const juce::String& title, juce::Colour accent)
{
    if (onShowMenuBelow)
        onShowMenuBelow (std::move (items), std::move (chips), area, width, title, accent);
}

void SequencerPage::showBarMenu (int bar, juce::Rectangle<int> area)
{
    auto& e = edits_;
    if (bar < 0 || bar >= e.loopBars())
        return;
    // Whether a chip is enabled is settled as the menu opens: pasting needs a whole bar on the
    // clipboard, and duplicating needs a pattern below maxBars.
    std::vector<InkMenu::Chip> chips {
        { 0, "Copy bar", [&e, bar] { e.copyBar (bar); }, true },
        { 1, "Paste bar", [this, bar] { apply (edits_.pasteBar (bar)); }, e.clipboard().kind == ClipboardKind::bar },
        { 2, "Duplicate bar", [this, bar] { apply (edits_.duplicateBar (bar)); }, processor.getPattern().bars < maxBars },
    };
    std::vector<InkMenu::Item> items {
        InkMenu::Item::submenu ("Shift", { row ("One step left", [this, bar] { apply (edits_.shiftBar (bar, -1)); }),
                                           row ("One step right", [this, bar] { apply (edits_.shiftBar (bar, 1)); }) }),
        destructive (row ("Clear bar", [this, bar] { apply (edits_.clearBar (bar)); })),
    };
    // Bars count from 0 in the code and from 1 in the title.
    showMenu (std::move (items), std::move (chips), area, 204, "Bar " + juce::String (bar + 1), {});
}

void SequencerPage::showLaneMenu (int lane, juce::Rectangle<int> area)
{
    const auto& lanes = processor.getPattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return;
    const auto selection = panel.laneSelection();
    const auto selected = selectedLanes ({ selection.mask, selection.current, false }, (int) lanes.size());
    // A lane that belongs to a selection of several opens the group menu; one outside it gets its
    // own. With mask 5, lanes 0 and 2, a click on lane 2 gives (5 >> 2) & 1 = 1 and the group
    // menu, and lane 1 gives 0. The mask has one bit for each of 32 lanes, so the index is tested
    // before the shift, which is undefined from 32 up.
    if (selected.size() > 1 && lane < 32 && ((selection.mask >> lane) & 1u) != 0)
    {
        showLanesMenu (selected, area);
        return;
    }
    const auto& l = lanes[(size_t) lane];
    auto& e = edits_;
    // Paste takes a whole lane or only a pattern, the two kinds the copy entries of this menu
    // store. A bar on the clipboard leaves it disabled.
    std::vector<InkMenu::Chip> chips {
        { 0, "Copy", [&e, lane] { e.copyLane (lane, ClipboardKind::lane); }, true },
        { 1, "Paste", [this, lane] { apply (edits_.pasteLane (lane)); },
          e.clipboard().kind == ClipboardKind::pattern || e.clipboard().kind == ClipboardKind::lane },
        { 2, "Duplicate", [this, lane] { apply (edits_.duplicateLane (lane)); },
          (int) lanes.size() < patternlimit::maxLanes },
    };
    std::vector<InkMenu::Item> items;
    // Either the full lock or the pattern lock disables this, as generating would replace the
    // notes they protect.
    items.push_back (row ("Generate this lane", [this, lane]
                          {
                              if (onRollLane)
                                  onRollLane (lane);
                              panel.spinRollDie (lane);
                          },
                          ! l.locked && ! l.lockPattern, false, 6));
    items.push_back (row ("Rename lane...", [this, lane, area]
                          {
                              // The lanes are read again when the item runs, as the pattern may
                              // have changed while the menu was open. The name offered is then the
                              // current one, and a lane that is gone opens no editor.
                              const auto& all = processor.getPattern().lanes;
                              if (onRename && lane < (int) all.size())
                                  onRename (area, laneNameWithNumber (all[(size_t) lane]),
                                            [this, lane] (juce::String text) { apply (edits_.renameLane (lane, text)); });
                          },
                          true, false, 44));
    // Offered only for a lane with a name of its own, since there is otherwise nothing to reset.
    if (l.customName.isNotEmpty())
        items.push_back (row ("Use automatic lane name", [this, lane] { apply (edits_.resetLaneName (lane)); }, true, false, 33));
    for (auto& r : laneMenuRows (lane))
        items.push_back (std::move (r));
    // The row collapses first; the lane goes when it has (onRemoveLane).
    items.push_back (destructive (row ("Remove lane", [this, lane] { panel.beginLaneRemoval (lane); },
                                       ! lanes.empty(), true, 42)));
    showMenu (std::move (items), std::move (chips), area, 228, laneTitle (l), juce::Colour (l.colour));
}

// Indexes the lanes without a range test, so the caller must have checked the lane as showLaneMenu
// does. The actions hold laneMenu by reference and test each hook when they run, so a hook that is
// not set makes its item do nothing.
std::vector<InkMenu::Item> SequencerPage::laneMenuRows (int lane)
{
    const auto& lanes = processor.getPattern().lanes;
    const auto& l = lanes[(size_t) lane];
    auto& e = edits_;
    auto& hooks = laneMenu;
    std::vector<InkMenu::Item> items;

    // What the sound is: only a library sound has a kind to record.
    const auto packId = processor.lanePackIdAt (lane), sampleId = processor.laneSampleIdAt (lane);
    if (! l.sample.isExternal && packId.isNotEmpty() && sampleId.isNotEmpty())
    {
        const bool recorded = kindIsRecorded (processor.getLibrary(), packId, sampleId);
        const int current = (int) processor.identifyLaneSound (l).kind;
        // The two ids are copied into the action, so the kind goes to the sound the lane had when
        // the menu opened, even if the lane has been given another since.
        auto kinds = kindItems (current, recorded, [&hooks, packId, sampleId] (int kind)
                                {
                                    if (hooks.onSetKind)
                                        hooks.onSetKind (packId, sampleId, soundKindFromNumber (kind));
                                });
        items.push_back (InkMenu::Item::submenu ("What it is", std::move (kinds), false, 7));
    }

    // The feel panel is the row's side panel; it reads the lane when the row opens.
    InkMenu::Item feel ("Feel");
    feel.glyph = 38;
    // Without the hook this stays false and the lane shows as having no feel of its own.
    feel.custom = hooks.hasOwnFeel && hooks.hasOwnFeel (lane);
    feel.submenuComponent = hooks.feelPanel;
    feel.onSubmenuOpen = [&hooks, lane]
    {
        if (hooks.onFeelOpen)
            hooks.onFeelOpen (lane);
    };
    feel.onSubmenuClose = [&hooks]
    {
        if (hooks.onFeelClose)
            hooks.onFeelClose();
    };
    items.push_back (std::move (feel));

    // The copy made here stores only the pattern, unlike the Copy chip, which stores the whole
    // lane; the Paste chip accepts both.
    items.push_back (InkMenu::Item::submenu (
        "Pattern",
        { row ("Copy pattern", [&e, lane] { e.copyLane (lane, ClipboardKind::pattern); }, true, false, 34),
          row ("Shift left", [this, lane] { apply (edits_.shiftLaneNotes (lane, -1)); }, true, true, 51),
          row ("Shift right", [this, lane] { apply (edits_.shiftLaneNotes (lane, 1)); }, true, false, 52),
          destructive (row ("Clear notes", [this, lane] { apply (edits_.clearLaneNotes (lane)); }, true, false, 42)) },
        false, 39));
    // Fixed as the menu opens and captured by the row, so the item does what its label says even
    // if learning starts or ends meanwhile.
    const bool learning = processor.getPadInput().noteLearnTarget() == lane;
    const int note = laneMidiNote (processor.getPattern(), processor.getPadMap(), lane);
    // A negative note means no pad is assigned. Otherwise the hook words the note, and without it
    // the bare number is shown, so note 36 reads "36".
    const auto noteName = note < 0 ? juce::String()
                                   : (hooks.noteText ? hooks.noteText ((unsigned) note) : juce::String (note));
    items.push_back (InkMenu::Item::submenu (
        "MIDI input",
        { row (learning ? "Stop learning" : "Learn pad", [this, &hooks, learning, lane]
               {
                   if (learning)
                   {
                       if (hooks.onStopLearning)
                           hooks.onStopLearning();
                   }
                   else if (lane < (int) processor.getPattern().lanes.size() && hooks.onLearnPad)
                       hooks.onLearnPad (lane);
               },
               true, false, 45),
          row (note < 0 ? juce::String ("No pad assigned") : "Assigned: " + noteName, {}, false, true, 40) },
        false, 40));

    // Each export row takes its own copy of this helper, because the rows run after this function
    // has returned. The file an export returns is passed on without being looked at here.
    const auto written = [&hooks] (const juce::File& file)
    {
        if (hooks.onExportWritten)
            hooks.onExportWritten (file);
    };
    items.push_back (InkMenu::Item::submenu (
        "Export",
        { row ("Audio with effects...", [this, written, lane] { written (processor.exportLaneAudio (lane, true)); }, true,
               false, 37),
          row ("Audio without effects...", [this, written, lane] { written (processor.exportLaneAudio (lane, false)); },
               true, false, 37),
          row ("MIDI...", [this, written, lane] { written (processor.writeLaneMidiFile (lane)); }, true, true, 40) },
        false, 41));
    return items;
}

void SequencerPage::showLanesMenu (std::vector<int> lanes, juce::Rectangle<int> area)
{
    // No flag rows means no menu at all, so the remove entry is not offered alone either.
    const auto rows = lanesMenuRows (processor.getPattern(), lanes);
    if (rows.empty())
        return;
    std::vector<InkMenu::Item> items;
    for (const auto& r : rows)
        items.push_back (row (r.text, [this, lanes, r] { apply (edits_.setLanesFlag (lanes, r.flag, r.value, r.word)); }));
    items.push_back (destructive (row ("Remove " + juce::String ((int) lanes.size()) + " lanes", [this, lanes]
                                       {
                                           // The shown lane is read when the item runs, not when
                                           // the menu opens. It is selected after the removal, so
                                           // the selection is set against the lanes that remain.
                                           int shown = panel.getCurrentLane();
                                           apply (edits_.removeLanes (lanes, shown));
                                           panel.setSelectedLane (shown);
                                       })));
    const int current = panel.getCurrentLane();
    // With no valid current lane the accent stays the default colour instead of indexing past the
    // lanes.
    const auto accent = current >= 0 && current < (int) processor.getPattern().lanes.size()
                            ? juce::Colour (processor.getPattern().lanes[(size_t) current].colour)
                            : juce::Colour();
    showMenu (std::move (items), {}, area, 200, juce::String ((int) lanes.size()) + " LANES", accent);
}

void SequencerPage::showLockMenu (int lane, juce::Rectangle<int> area)
{
    std::vector<InkMenu::Item> items;
    // Each row carries all three lock states, so choosing one sets them together in a single edit.
    // The separator is found by comparing the row's text: rewording "Unlock lane" in lockMenuRows
    // without changing it here would drop the line above it.
    for (const auto& r : lockMenuRows (processor.getPattern(), lane))
        items.push_back (row (r.text, [this, lane, r]
                              { apply (edits_.setLaneLocks (lane, r.locked, r.lockPattern, r.lockSound, r.label)); },
                              r.enabled, juce::String (r.text) == "Unlock lane"));
    if (! items.empty())
        showMenu (std::move (items), {}, area, 176, {}, {});
}
} // namespace dusker
