#include "core/TakeTexts.h"
#include "core/SameTake.h"
#include "core/SessionWriter.h"
#include "core/TreeXml.h"

namespace dusker
{
std::vector<TakeTexts::Written> TakeTexts::match (const SharedTakes& takes, bool writeOthers)
{
    // A take is looked for where it was, then by its number (takes moved, one deleted). A text
    // found by the take's values takes the take's value, so the next match finds it as that.
    std::vector<Written> next;
    next.reserve (takes.size());
    std::vector<bool> used (written.size(), false);
    const auto reuse = [&] (size_t j, const SharedTake& take) {
        if (j >= written.size() || used[j] || (written[j].take != take && ! sameTake (*written[j].take, *take)))
            return false;
        used[j] = true;
        written[j].take = take;
        next.push_back (std::move (written[j]));
        return true;
    };
    for (size_t i = 0; i < takes.size(); ++i)
    {
        const auto& take = takes[i];
        if (reuse (i, take))
            continue;
        bool found = false;
        for (size_t j = 0; j < written.size() && ! found; ++j)
            found = j != i && ! used[j] && written[j].take->number == take->number && reuse (j, take);
        if (found || ! writeOthers)
            continue;
        Written fresh { take, {} };
        appendTakeText (*take, fresh.text);
        next.push_back (std::move (fresh));
    }
    return next;
}

const std::vector<const std::string*>& TakeTexts::textsOf (const SharedTakes& takes)
{
    written = match (takes, true);
    texts.clear();
    for (const auto& w : written)
        texts.push_back (&w.text);
    return texts;
}

const std::string& TakeTexts::blockText (const juce::ValueTree& tree, const juce::ValueTree& shelf, const SharedTakes& takes)
{
    // A block's text runs to megabytes: writing it where the last one was costs no fresh pages.
    block.clear();
    treexml::appendText (tree, block, shelf, textsOf (takes));
    if (block.capacity() > 2 * block.size())
        block.shrink_to_fit(); // fewer takes than before
    return block;
}

void TakeTexts::keepHeld (const SharedTakes& takes)
{
    written = match (takes, false);
    texts.clear();
    block = {};
}
} // namespace dusker
