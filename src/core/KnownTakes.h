#pragma once
// The kept takes of the last session read from a host's block, each beside its text: a block
// that hands a take's text back unchanged, at the same place on the shelf, gets the take as it
// was read then instead of reading it again.
#include "core/SharedTakes.h"
#include "core/TreeXml.h"
#include <string>
#include <vector>

namespace dusker
{
class KnownTakes : public treexml::ElementSkipper
{
public:
    // At the depth of the takes on the shelf of a "DUSKER_STATE" block's session.
    KnownTakes();

    // While the block is read: a known take's text is passed over, an empty take in its place.
    size_t skips (juce::ValueTree& parent, std::string_view text) override;
    void read (const juce::ValueTree& element, std::string_view text) override;

    // While the shelf is read: the take known for rec (its place on the shelf), or null.
    const Take* known (const juce::ValueTree& rec);
    // A take read from rec, kept with its text.
    void keep (const juce::ValueTree& rec, int place, const Take& take);
    // The shelf is read: what it held is what is known from now on.
    void shelfRead();
    // The takes of the shelf last read in this block as shared values, in the session's order,
    // once; empty unless each was known or kept.
    SharedTakes shelfTakes();
    // The block is read: lets go of its nodes.
    void blockRead();
    // Lets go of what is known for places these takes do not hold as it was read; gives the
    // takes held as shared values, those known with the value kept for them.
    SharedTakes keepHeld (const std::vector<Take>& held);
    // Lets go of what is known for places from count on.
    void keepPlaces (size_t count);
    size_t size() const noexcept { return takes.size(); }

private:
    struct Known
    {
        std::string text;
        int place = 0;
        SharedTake take;
    };
    std::vector<Known> takes;
    // This block's: the known takes passed over, those the shelf took, and the texts of those read.
    std::vector<std::pair<juce::ValueTree, size_t>> passed;
    std::vector<size_t> used;
    std::vector<std::pair<juce::ValueTree, std::string>> texts;
    std::vector<Known> next;
    SharedTakes shelf, lastShelf;
};
} // namespace dusker
