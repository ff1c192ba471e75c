/*
 * Turns a pointer position into a help line and puts that line into the caption. A table of
 * rectangles gives the region, the region and the current HoverContext give the text, and the text
 * goes to the CaptionChip. An empty text means there is nothing to say and takes a shown line
 * away. The chip's showingHoverHelp flag is the only state kept between calls: it marks the
 * caption as a hover line, so that hiding leaves other captions alone.
 */
#include "ui/chrome/HoverHelp.h"
#include "ui/toolkit/CaptionChip.h"

namespace dusker
{
namespace
{
// Needed for literals with bytes beyond ASCII, such as the dash in the balance line; the plain
// juce::String constructor expects ASCII and would garble them.
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}
} // namespace

// Here items is the total and kits the part of it that are kits. So (3, 0) gives "3 NEW SOUNDS
// FROM YOUR PHONE", (2, 2) gives "2 NEW KITS FROM YOUR PHONE" and the mixed (3, 1) gives the line
// without a number. Zero or fewer items fall back to the browsing line, whatever kits says.
juce::String phoneLine (int items, int kits)
{
    if (items <= 0)
        return "BROWSE KITS";
    if (kits > 0 && kits != items)
        return "NEW FROM YOUR PHONE";
    // Mixed counts have already returned, so a positive kits equals items here and can serve as
    // the number shown.
    if (kits > 0)
        return kits == 1 ? juce::String ("A NEW KIT FROM YOUR PHONE") : juce::String (kits) + " NEW KITS FROM YOUR PHONE";
    return items == 1 ? juce::String ("A NEW SOUND FROM YOUR PHONE") : juce::String (items) + " NEW SOUNDS FROM YOUR PHONE";
}

juce::String hoverHelpText (HelpRegion region, const HoverContext& c)
{
    // Worked out once so that the tempo, play and stop lines agree on who is in charge of the
    // transport.
    const bool follows = tempoFollowsHost (c.standalone, c.syncTempo);
    // There is no default case, which lets compilers that check enum switches report a region
    // added without a line.
    switch (region)
    {
        case HelpRegion::none: return {};
        case HelpRegion::settingsKey: return "SETTINGS & ACCOUNT";
        case HelpRegion::patternTab: return "PATTERN VIEW";
        case HelpRegion::mixerTab: return "MIXER VIEW";
        case HelpRegion::speedBox: return "CHANGE PLAYBACK SPEED";
        case HelpRegion::muteKey: return c.muted ? "UNMUTE TOLVA" : "MUTE ALL OUTPUT";
        case HelpRegion::fxToggle: return c.fxBypassed ? "RESTORE EFFECTS" : "BYPASS ALL EFFECTS";
        case HelpRegion::syncToggle:
            // Tested before syncTempo, so the standalone line is the same whether sync is on or
            // off.
            if (c.standalone)
                return "SYNC: DAW ONLY";
            return c.syncTempo ? "UNLINK TEMPO & PLAYBACK" : "SYNC TEMPO & PLAYBACK";
        case HelpRegion::tempoField: return follows ? "TEMPO FOLLOWS DAW" : "ADJUST TEMPO";
        case HelpRegion::clickPill: return "TOGGLE METRONOME";
        case HelpRegion::swingControl:
            return c.selectedLanesLabel.isEmpty() ? juce::String ("SWING THE OFFBEATS")
                                                  : "SWING " + c.selectedLanesLabel + " ONLY";
        case HelpRegion::looseControl:
            return c.selectedLanesLabel.isEmpty() ? juce::String ("LOOSEN TIMING & TOUCH")
                                                  : "LOOSEN " + c.selectedLanesLabel + " ONLY";
        case HelpRegion::playKey:
            // Following the host wins over internalRunning: the line then points to the DAW even
            // while the internal loop is marked as running.
            if (follows)
                return "PLAY FROM YOUR DAW";
            return c.internalRunning ? "PAUSE LOOP" : "PLAY LOOP";
        case HelpRegion::recordKey: return c.recording ? "STOP RECORDING PAD HITS" : "RECORD PAD HITS";
        case HelpRegion::masterKnob: return "MASTER VOLUME";
        case HelpRegion::balanceArea: return utf8 ("MASTER BALANCE \xe2\x80\x94 DOUBLE-CLICK TO CENTER");
        case HelpRegion::stopKey: return follows ? "STOP FROM YOUR DAW" : "STOP & REWIND";
        case HelpRegion::undoKey:
            // While the workbench history is in charge the edit counts are not consulted, so an
            // empty label reads as nothing to undo even if undoCount is high. Redo works the same
            // way.
            if (c.workbenchHistory)
                return c.workbenchUndoLabel.isEmpty() ? juce::String ("NOTHING TO UNDO") : "UNDO " + c.workbenchUndoLabel;
            return c.undoCount > 1 ? "UNDO LAST EDIT" : "NOTHING TO UNDO";
        case HelpRegion::redoKey:
            if (c.workbenchHistory)
                return c.workbenchRedoLabel.isEmpty() ? juce::String ("NOTHING TO REDO") : "REDO " + c.workbenchRedoLabel;
            return c.redoCount > 0 ? "REDO LAST EDIT" : "NOTHING TO REDO";
        case HelpRegion::prevKitKey: return "PREVIOUS KIT";
        case HelpRegion::nextKitKey: return "NEXT KIT";
        case HelpRegion::kitChooser: return phoneLine (c.phoneItems, c.phoneKits);
        case HelpRegion::generationOptions: return "GENERATION OPTIONS";
        case HelpRegion::generateButton: return "GENERATE A NEW LOOP";
        case HelpRegion::exportKey: return "EXPORT AUDIO OR MIDI";
        case HelpRegion::midiOutKey: return "DRAG LANE MIDI TO DAW";
        case HelpRegion::stepsTab: return "STEPS VIEW";
        case HelpRegion::padsTab: return "PADS VIEW";
        case HelpRegion::repeatRate: return "PAD REPEAT RATE";
        case HelpRegion::repeatKey: return "REPEAT HELD PADS";
        case HelpRegion::fixedKey: return "USE FIXED VELOCITY";
        case HelpRegion::fixedVelocity: return "DRAG TO SET FIXED VELOCITY";
        case HelpRegion::countKey: return "RECORDING COUNT-IN";
        case HelpRegion::replaceKey: return "REPLACE PLAYED LANES";
        case HelpRegion::halveLoop:
            // Off the pattern page the text is empty, which makes showHoverLine clear the caption
            // instead of describing a key that does not apply.
            if (! c.patternPage)
                return {};
            // The clamp lets out-of-range lengths still reach an end line: 0 bars counts as 1 and
            // reads as the minimum, 8 counts as 4 and reads as the maximum below.
            return juce::jlimit (1, 4, c.loopBars) == 1 ? "MINIMUM LOOP LENGTH" : "HALVE LOOP LENGTH";
        case HelpRegion::doubleLoop:
            if (! c.patternPage)
                return {};
            return juce::jlimit (1, 4, c.loopBars) == 4 ? "MAXIMUM LOOP LENGTH" : "DOUBLE LOOP LENGTH";
        case HelpRegion::snapKey: return c.patternPage ? juce::String ("NOTE SNAP GRID") : juce::String();
        case HelpRegion::prevGroove: return "PREVIOUS GROOVE";
        case HelpRegion::nextGroove: return "NEXT GROOVE";
        case HelpRegion::grooveName: return "BROWSE GROOVES";
        case HelpRegion::remixAmount: return "REMIX AMOUNT";
        case HelpRegion::remixButton: return "REMIX THIS TAKE";
        case HelpRegion::meterArea: return "HELD PEAK / CLICK TO OPEN MIXER";
    }
    // Reached only by a value that matches no enumerator, for example one cast from an integer.
    return {};
}

// The order of the rows is the priority: where two areas overlap, the earlier row wins. A point in
// no area gives none, which hoverHelpText turns into an empty text.
HelpRegion firstHelpRegion (std::initializer_list<std::pair<juce::Rectangle<int>, HelpRegion>> rows, juce::Point<int> p)
{
    for (const auto& [area, region] : rows)
        if (holds (area, p))
            return region;
    return HelpRegion::none;
}

// Only regions listed here can come out of this function, so a new transport control needs a row
// as well as a line in hoverHelpText. If its area lies inside a larger one, its row must come
// first.
HelpRegion transportHelpRegionAt (const TransportLayout& t, juce::Point<int> p)
{
    return firstHelpRegion ({
        { t.speedBox, HelpRegion::speedBox },     { t.muteKey, HelpRegion::muteKey },
        { t.fxToggle, HelpRegion::fxToggle },     { t.syncToggle, HelpRegion::syncToggle },
        { t.tempoField, HelpRegion::tempoField }, { t.clickPill, HelpRegion::clickPill },
        { t.playKey, HelpRegion::playKey },       { t.recordKey, HelpRegion::recordKey },
        { t.masterKnob, HelpRegion::masterKnob }, { t.balanceArea, HelpRegion::balanceArea },
        { t.stopKey, HelpRegion::stopKey },       { t.undoKey, HelpRegion::undoKey },
        { t.redoKey, HelpRegion::redoKey },       { t.exportKey, HelpRegion::exportKey },
        { t.meterArea, HelpRegion::meterArea },
    }, p);
}

void showHoverLine (CaptionChip& caption, const juce::String& text)
{
    if (caption.hoverHelpEnabled && text.isNotEmpty())
    {
        // The same text is not set again while the pointer rests on a control. If the chip has
        // been hidden meanwhile, it is placed again instead.
        if (text != caption.getText())
            caption.setText (text);
        else if (! caption.isVisible())
            caption.place();
        // Without this mark hideHoverLine would return early and the line would stay after the
        // pointer has left.
        caption.showingHoverHelp = true;
        return;
    }
    hideHoverLine (caption);
}

void hideHoverLine (CaptionChip& caption)
{
    // An unmarked caption was not put there as hover help, so it is left as it is. This also makes
    // repeated calls harmless.
    if (! caption.showingHoverHelp)
        return;
    caption.setText ({});
    caption.showingHoverHelp = false;
}
} // namespace dusker
