// The master strip's deck row in the window: the key is the roll's colour switch, and the row
// follows the loop's colouring, the switch and the style the colouring comes from.
#include "ui/editor/mixer/MixerSection.h"
#include "grooves/StyleCatalogue.h"
#include "ui/generator/RollCaptions.h"
#include <cmath>

namespace dusker::editor
{
void MixerSection::wireMixerDeck()
{
    mixer.onDeck = [this] (bool on) { shell.pattern().setRollColour (on); };
}

void MixerSection::refreshMixerDeck()
{
    const auto& loop = dusker.getPattern();
    const bool percussion = loop.rollOn && loop.rollMode == rolllimit::percussionMode;
    const auto style = loop.rollOn && ! percussion ? juce::String (styleName (rolledStyleKey (loop))) : juce::String();
    const bool on = dusker.getRollRecipe().colour;
    const bool sameAmount = std::abs (mixer.deckAmount - loop.colourAmount)
                            <= 1.1920929e-7f * std::max (std::abs (mixer.deckAmount), std::abs (loop.colourAmount));
    if (mixer.deckKind == (int) loop.colourKind && sameAmount && mixer.deckOn == on && mixer.deckStyleName == style
        && mixer.deckPercussion == percussion)
        return;
    mixer.deckKind = loop.colourKind;
    mixer.deckAmount = loop.colourAmount;
    mixer.deckOn = on;
    mixer.deckStyleName = style;
    mixer.deckPercussion = percussion;
    mixer.repaint();
}
} // namespace dusker
