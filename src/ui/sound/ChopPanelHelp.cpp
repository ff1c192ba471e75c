// The chop panel's help line: what a press on each of its zones does.
#include "ui/sound/ChopPanel.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
// Picks the sentence for a hit from its zone and the current state, so the same key reads
// differently while sorting or as the number of kept chops changes. The hit's index is a chop for
// bodies and tabs but an encoded edge for chopEdge; zones without an index do not use it.
juce::String ChopPanel::hoverTextFor (const Hit& hit) const
{
    const auto dash = juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
    const auto n = juce::String (hit.index + 1);
    switch (hit.zone)
    {
        case recordZone: return panel.recordAnything ? "RECORD ANYTHING" + dash + "CHOP IT AFTER" : juce::String ("RECORD UNTIL YOU PRESS STOP");
        case stopZone: return "STOP" + dash + "THE TAKE IS KEPT";
        case findZone: return "FIND CHOPS IN THE FULL RECORDING";
        case leftKey: return panel.sorting ? "CLEAR THE CHOPS" : "KEEP THE FULL RECORDING, UNCHOPPED";
        case rightKey:
            // Sorting is asked first, because the right key then files chops however many are
            // kept.
            if (panel.sorting)
                return "FILE EACH KEPT CHOP IN THE COLUMN IT SOUNDS LIKE";
            if (keptChopCount() >= 2)
                return "EACH KEPT CHOP BECOMES ITS OWN SOUND";
            if (keptChopCount() == 1)
                return "THIS SOUND BECOMES CHOP " + juce::String (onlyKeptChop() + 1) + " ALONE";
            return "PUT A CHOP BACK FIRST";
        case middleKey: return "THIS SOUND BECOMES CHOP " + juce::String (focusedChop + 1) + " ALONE";
        case chopBody:
            return "HEAR CHOP " + n + fonts::captionSeparator() + "DRAG IT TO A COLUMN" + fonts::captionSeparator() + "RIGHT-CLICK REMOVES";
        case chopTab: return (isChopKept (hit.index) ? "LEAVE CHOP " : "PUT BACK CHOP ") + n;
        // Undoes chopEdgeAt's numbering: 5 / 2 + 1 is chop 3, and the odd remainder makes it the
        // end.
        case chopEdge: return "DRAG CHOP " + juce::String (hit.index / 2 + 1) + (hit.index % 2 == 1 ? "'S END" : "'S START");
        case zoomStrip: return "DRAG TO SCROLL";
        case zoomStartHandle:
        case zoomEndHandle: return "DRAG TO ZOOM";
        case emptyWave: return "DRAG ACROSS TO MAKE A CHOP";
        case micZone: return "CHOOSE THE MIC, OR TURN IT OFF";
        // An unknown zone, such as the 0 of a default Hit, gives no help.
        default: return {};
    }
}
} // namespace dusker
