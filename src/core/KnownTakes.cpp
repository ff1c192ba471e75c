#include "core/KnownTakes.h"
#include "core/SessionIds.h"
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
        if (known.place != place || known.text.size() > text.size()
            || std::memcmp (known.text.data(), text.data(), known.text.size()) != 0)
            continue;
        juce::ValueTree stand (ids::recType);
        parent.appendChild (stand, nullptr);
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

const Take* KnownTakes::known (const juce::ValueTree& rec) const
{
    for (const auto& [node, index] : passed)
        if (node == rec)
            return &takes[index].take;
    return nullptr;
}

void KnownTakes::keep (const juce::ValueTree& rec, int place, const Take& take)
{
    for (auto& [node, text] : texts)
        if (node == rec)
        {
            next.push_back ({ std::move (text), place, take });
            return;
        }
}

void KnownTakes::shelfRead()
{
    for (const auto& [node, index] : passed)
        next.push_back (std::move (takes[index]));
    takes = std::move (next);
    next.clear();
    passed.clear();
}

void KnownTakes::blockRead()
{
    passed.clear();
    texts.clear();
    next.clear();
}
} // namespace dusker
