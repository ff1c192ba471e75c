#pragma once
// The editor's ink menu and inline name field driven as a user does: a row chosen, a name typed
// and committed with Return (handed on through the message loop, as the window does).
#include "MessageLoop.h"
#include "ui/editor/DuskerEditor.h"
#include <memory>

namespace dusker::test
{
inline juce::TextEditor* openField (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isVisible())
            return field;
    return nullptr;
}

// The menu closes and the row's action runs, as a click on the row does; false when the open
// menu has no such row.
inline bool chooseRow (DuskerEditor& ed, const juce::String& text)
{
    const auto levels = ed.inkMenu().getLevels();
    if (levels.empty() || ! ed.inkMenu().isVisible())
        return false;
    for (const auto& item : levels[0].items)
        if (item.text == text && item.action)
        {
            const auto action = item.action;
            ed.inkMenu().dismiss();
            action();
            return true;
        }
    return false;
}

inline juce::StringArray rowTexts (DuskerEditor& ed)
{
    juce::StringArray texts;
    if (! ed.inkMenu().getLevels().empty())
        for (const auto& item : ed.inkMenu().getLevels()[0].items)
            texts.add (item.text);
    return texts;
}

inline bool nameInField (DuskerEditor& ed, const juce::String& name)
{
    auto* field = openField (ed);
    if (field == nullptr)
        return false;
    field->setText (name, false);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The field hands Return on through the message loop.
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    return testsupport::runMessageLoopUntil ([done] { return *done; });
}
} // namespace dusker::test
