#pragma once
// Hover help: the one upper-case line that says what a control of the chrome does, and the
// rule that puts it into the status caption or takes it away.
#include "ui/chrome/TransportLayout.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class CaptionChip;

enum class HelpRegion
{
    none, settingsKey, patternTab, mixerTab, speedBox, muteKey, fxToggle, syncToggle, tempoField, clickPill,
    swingControl, looseControl, playKey, recordKey, masterKnob, balanceArea, stopKey, undoKey, redoKey, prevKitKey,
    nextKitKey, kitChooser, generationOptions, generateButton, exportKey, midiOutKey, stepsTab, padsTab, repeatRate,
    repeatKey, fixedKey, fixedVelocity, countKey, replaceKey, halveLoop, doubleLoop, snapKey, prevGroove, nextGroove,
    grooveName, remixAmount, remixButton, meterArea
};

// What the lines depend on.
struct HoverContext
{
    bool standalone = false, syncTempo = false, internalRunning = false;
    bool muted = false, fxBypassed = false, recording = false;
    int undoCount = 0, redoCount = 0;
    // While the kit workbench is open (and the kit builder exists) its history speaks instead;
    // the labels are empty when it has no step.
    bool workbenchHistory = false;
    juce::String workbenchUndoLabel, workbenchRedoLabel;
    juce::String selectedLanesLabel; // empty when no lane is selected
    int phoneItems = 0, phoneKits = 0;
    bool patternPage = true;
    int loopBars = 1;
};

juce::String hoverHelpText (HelpRegion, const HoverContext&);
// The kit chooser's line about new items from the phone.
juce::String phoneLine (int items, int kits);
// The first region of a table that holds the point.
HelpRegion firstHelpRegion (std::initializer_list<std::pair<juce::Rectangle<int>, HelpRegion>> rows, juce::Point<int> p);
// The transport bar's region under a point.
HelpRegion transportHelpRegionAt (const TransportLayout&, juce::Point<int>);

// Shows the line while hints are enabled, else takes a shown hover line away; a result of an
// operation in the caption is never hidden by this.
void showHoverLine (CaptionChip&, const juce::String& text);
// Takes a shown hover line away (a mouse down, a page switch).
void hideHoverLine (CaptionChip&);
} // namespace dusker
