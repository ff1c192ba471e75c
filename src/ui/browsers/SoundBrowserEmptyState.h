#pragma once
// What the sound browser's body says when it has nothing to show: the empty kit grid of the own
// or starred kits and of a library out of reach, the empty kind columns of the starred sounds or
// a collection, or one line (nothing found, nothing used yet, nothing here).
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct EmptyState
{
    enum Look { none, kitGrid, kindColumns, line } look = none;
    juce::String text;
};

EmptyState emptyState (const SoundBrowserModel& model, bool fileDragOver);

// The placeholders, over the list from listTop down to bottom (the page's coordinates).
void paintKitGridPlaceholder (juce::Graphics&, const juce::String& message, int listTop, int bottom);
void paintKindShelvesPlaceholder (juce::Graphics&, const juce::String& message, int headHeight, int bottom);
} // namespace dusker::soundbrowser
