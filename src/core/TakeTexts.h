#pragma once
// The text each kept take writes in a saved session, kept beside the shared value of the take
// it came from: a save writes again only the takes that changed since the one before.
#include "core/SharedTakes.h"
#include <juce_data_structures/juce_data_structures.h>
#include <string>
#include <vector>

namespace dusker
{
class TakeTexts
{
public:
    // The texts of the takes, in order, as writeSession writes them; valid until the next call.
    const std::vector<const std::string*>& textsOf (const SharedTakes& takes);
    // The text of tree with the takes' texts added after the children of its shelf, as
    // treexml::appendText writes it; valid until the next call, whose text takes its memory.
    const std::string& blockText (const juce::ValueTree& tree, const juce::ValueTree& shelf, const SharedTakes& takes);
    // Lets go of the texts of takes that are not among these (another session opened), and of
    // the block's.
    void keepHeld (const SharedTakes& takes);
    size_t size() const noexcept { return written.size(); }

private:
    struct Written
    {
        SharedTake take;
        std::string text;
    };
    // The texts kept for the takes, in their order; with writeOthers, the others' written anew.
    std::vector<Written> match (const SharedTakes& takes, bool writeOthers);
    std::vector<Written> written;
    std::vector<const std::string*> texts;
    std::string block;
};
} // namespace dusker
