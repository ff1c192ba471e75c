/*
 * Spares reading a take again when its text has not changed. While a block is parsed, skips passes
 * over known text and leaves an empty node, and read keeps the text of elements that were parsed.
 * For each recording, known hands back the held take or keep stores a new one; shelfRead then
 * makes these the known takes. blockRead drops whatever is left of the pass.
 */
#include "core/KnownTakes.h"
#include "core/SameTake.h"
#include "core/SessionIds.h"
#include <algorithm>
#include <cstring>

namespace dusker
{
namespace
{
// The shelf of the session of the block's root: the state, its session, the shelf.
bool isTopShelf (const juce::ValueTree& shelf)
{
    if (! shelf.hasType (ids::shelfType))
        return false;
    const auto session = shelf.getParent();
    if (! session.hasType (ids::sessionType))
        return false;
    const auto root = session.getParent();
    return root.isValid() && ! root.getParent().isValid();
}
} // namespace

KnownTakes::KnownTakes() : ElementSkipper (3) {}

size_t KnownTakes::skips (juce::ValueTree& parent, std::string_view text)
{
    if (takes.empty() || ! isTopShelf (parent))
        return 0;
    const int place = parent.getNumChildren();
    for (size_t i = 0; i < takes.size(); ++i)
    {
        const auto& known = takes[i];
        // The text may run on past this element, so only its beginning is compared; the size check
        // keeps memcmp within it.
        if (known.place != place || known.text.size() > text.size()
            || std::memcmp (known.text.data(), text.data(), known.text.size()) != 0)
            continue;
        juce::ValueTree stand (ids::recType);
        parent.appendChild (stand, nullptr);
        // The index points into takes, which must not change until shelfRead has used it.
        passed.emplace_back (stand, i);
        return known.text.size();
    }
    return 0;
}

void KnownTakes::read (const juce::ValueTree& element, std::string_view text)
{
    if (element.hasType (ids::recType) && isTopShelf (element.getParent()))
        texts.emplace_back (element, std::string (text));
}

const Take* KnownTakes::known (const juce::ValueTree& rec)
{
    for (const auto& [node, index] : passed)
        if (node == rec)
        {
            used.push_back (index);
            shelf.push_back (takes[index].take);
            return takes[index].take.get();
        }
    return nullptr;
}

void KnownTakes::keep (const juce::ValueTree& rec, int place, const Take& take)
{
    for (auto& [node, text] : texts)
        if (node == rec)
        {
            next.push_back ({ std::move (text), place, std::make_shared<const Take> (take) });
            shelf.push_back (next.back().take);
            return;
        }
    // No text was kept for this recording. The null makes shelfTakes return an empty list rather
    // than one with a gap.
    shelf.push_back (nullptr);
}

void KnownTakes::shelfRead()
{
    // Only what the shelf took: a known text passed over elsewhere in the block (a second
    // session or shelf) is not what was read.
    for (const auto index : used)
        next.push_back (std::move (takes[index]));
    // Replaces the whole list, so the indices in passed and used no longer hold and are cleared.
    takes = std::move (next);
    next.clear();
    passed.clear();
    used.clear();
    lastShelf = std::move (shelf);
    shelf.clear();
}

SharedTakes KnownTakes::shelfTakes()
{
    auto taken = std::move (lastShelf);
    lastShelf.clear();
    if (std::find (taken.begin(), taken.end(), nullptr) != taken.end())
        taken.clear();
    return taken;
}

void KnownTakes::blockRead()
{
    passed.clear();
    used.clear();
    texts.clear();
    next.clear();
    shelf.clear();
    lastShelf.clear();
}

SharedTakes KnownTakes::keepHeld (const std::vector<Take>& held)
{
    // Entries out of range or with a changed take go first, which also makes the indexing by place
    // below valid.
    takes.erase (std::remove_if (takes.begin(), takes.end(),
                                 [&held] (const Known& known) {
                                     return (size_t) known.place >= held.size() || ! sameTake (*known.take, held[(size_t) known.place]);
                                 }),
                 takes.end());
    SharedTakes shared (held.size());
    for (const auto& known : takes)
        shared[(size_t) known.place] = known.take;
    // Places without a known take get a fresh copy: with three held and 0 and 2 known, only 1 is
    // copied.
    for (size_t i = 0; i < held.size(); ++i)
        if (shared[i] == nullptr)
            shared[i] = std::make_shared<const Take> (held[i]);
    return shared;
}

void KnownTakes::keepPlaces (size_t count)
{
    // Places count from 0, so a count of 0 forgets every take.
    takes.erase (std::remove_if (takes.begin(), takes.end(), [count] (const Known& known) { return (size_t) known.place >= count; }),
                 takes.end());
}
} // namespace dusker
