#include "ui/editor/shell/ShownWatch.h"
#include <algorithm>

namespace dusker::editor
{
ShownWatch::ShownWatch (juce::Component& c) : ask ([&c] { return c.isShowing(); }), component (c)
{
    listenTo (chain());
}

ShownWatch::~ShownWatch()
{
    listenTo ({});
}

bool ShownWatch::isShown()
{
    if (! known)
    {
        shown = ask();
        known = true;
    }
    return shown;
}

std::vector<juce::Component*> ShownWatch::chain() const
{
    std::vector<juce::Component*> out;
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        out.push_back (c);
    return out;
}

// Listening again only when the chain differs keeps a re-added listener, which the list being
// called may reach once more, from starting over.
void ShownWatch::componentParentHierarchyChanged (juce::Component&)
{
    known = false;
    if (auto now = chain(); now != watched)
        listenTo (std::move (now));
}

void ShownWatch::componentBeingDeleted (juce::Component& c)
{
    known = false;
    watched.erase (std::remove (watched.begin(), watched.end(), &c), watched.end());
}

void ShownWatch::listenTo (std::vector<juce::Component*> components)
{
    for (auto* c : watched)
        c->removeComponentListener (this);
    watched = std::move (components);
    for (auto* c : watched)
        c->addComponentListener (this);
}
} // namespace dusker::editor
