#pragma once
// Where every key of the transport bar sits, which chrome regions a point touches (the hover
// mask), what a change of that mask repaints, and which draggable label lies under a point.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// The codes of the header's draggable controls.
namespace dragtarget
{
constexpr int none = 0, tempo = 1, ageAmount = 2, reverbAmount = 3, remixAmount = 4, masterGain = 5, balance = 6,
              swing = 10, loose = 11;
}

// Bits of the chrome hover mask.
namespace chromebit
{
constexpr int settings = 0x80, undo = 0x200, redo = 0x400, play = 0x800, record = 0x1000, tempo = 0x4000,
              speed = 0x8000, mute = 0x10000, fx = 0x20000, meter = 0x40000, midiOut = 0x80000, done = 0x100000,
              pageTab = 0x400000, stepsTab = 0x800000, padsTab = 0x2000000, stop = 0x4000000, sync = 0x8000000,
              click = 0x10000000, master = 0x20000000;
}

struct TransportLayout
{
    juce::Array<juce::Rectangle<int>> segments;
    juce::Array<int> dividers;
    juce::Rectangle<int> playKey, stopKey, recordKey, syncToggle, tempoField, tempoNumber, speedBox, clickPill,
        undoKey, redoKey, masterSegment, fxToggle, muteKey, balanceArea, balanceLabel, balanceSlider, masterLabel,
        masterKnob, meterArea, meterBar, exportKey;
};

// Every key of the bar from its rectangle; it depends on nothing but the fonts.
TransportLayout layoutTransportBar (juce::Rectangle<int> bar);

// The regions of the other chrome that share the hover mask; empty ones never hover.
struct ChromeRegions
{
    TransportLayout transport;
    juce::Rectangle<int> settingsKey, patternTab, mixerTab, midiOutKey, doneKey, stepsTab, padsTab;
};

// The tempo follows the host only in a plug-in with DAW sync on.
inline bool tempoFollowsHost (bool standalone, bool syncTempo) noexcept { return ! standalone && syncTempo; }

int chromeHoverAt (const ChromeRegions& regions, juce::Point<int> p, bool standalone, bool syncTempo);

// What a change of the mask repaints.
struct ChromeRepaint
{
    bool topBar = false, transportBar = false, recordStrip = false;
};
ChromeRepaint chromeRepaintFor (int oldMask, int newMask) noexcept;

// What a change of the band hover repaints: the smallest rectangle holding the transport bar,
// the record options strip and the vary-sounds key (empty ones skipped).
juce::Rectangle<int> bandHoverRepaintArea (juce::Rectangle<int> transportBar, juce::Rectangle<int> recordStrip,
                                           juce::Rectangle<int> varyKey);

// The export sheet opens 300 px wide over the export segment: its right edge on the segment's
// right edge, its bottom on the segment's top.
juce::Rectangle<int> exportSheetBounds (juce::Rectangle<int> exportSegment, int sheetHeight);

// The union of the MASTER label and dial (either alone when the other is empty).
juce::Rectangle<int> masterControlArea (const TransportLayout&);

// SWING and LOOSE first, then the master gain and the balance.
int dragTargetAt (const TransportLayout&, juce::Rectangle<int> swingControl, juce::Rectangle<int> looseControl,
                  juce::Point<int> p);

// A point is inside when left <= x < right and top <= y < bottom.
inline bool holds (juce::Rectangle<int> r, juce::Point<int> p) noexcept
{
    return ! r.isEmpty() && p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
}
} // namespace dusker
