// The roll settings' model half: the recipe, new or kept sounds, the deck and a chosen kit.
#include "processor/DuskerProcessor.h"
#include "grooves/StyleCatalogue.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Changes the roll's settings and passes each change to an edit: record where the pattern stays
// the same, commit where the deck alters it.
bool nearlyEqual (float a, float b) noexcept
{
    return std::abs (a - b) <= 1.1920929e-7f * std::max ({ 1.0f, std::abs (a), std::abs (b) });
}
} // namespace

void DuskerProcessor::changeRollRecipe (const juce::String& label, const std::function<void (RollSettings&)>& change)
{
    change (rollRecipe);
    edit (label).record();
}

void DuskerProcessor::setVarySounds (bool on)
{
    varySounds = on;
    edit (on ? "NEW SOUNDS" : "KEEP SOUNDS").record();
}

void DuskerProcessor::setRollColour (bool on)
{
    const juce::String label = on ? "DECK ON" : "DECK OFF";
    rollRecipe.colour = on;
    auto& loop = pattern;
    // The deck stays at its defaults when switched off, when the loop was not rolled or when it is
    // a percussion roll.
    StyleDeck deck;
    if (on && loop.rollOn && loop.rollMode != rolllimit::percussionMode)
        deck = styleDeck (rolledStyleKey (loop));
    // If the loop already has this deck, only the setting is recorded; otherwise the take is
    // stored before the commit.
    if (deck.mode == loop.colourKind && nearlyEqual (deck.amount, loop.colourAmount))
        edit (label).record();
    else
    {
        loop.colourKind = deck.mode;
        loop.colourAmount = deck.amount;
        storeCurrentTake();
        edit (label).commit();
    }
}

bool DuskerProcessor::chooseKitOnLanes (int kitIndex)
{
    // Set before loading, so the choice stands even if the load returns false.
    kitChosen = true;
    return loadKitOntoLanes (*this, kitIndex);
}
} // namespace dusker
