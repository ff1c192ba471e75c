#include "ui/editor/shell/TextFieldRest.h"
#include <algorithm>
#include <type_traits>

namespace dusker::editor
{
namespace
{
// The desktop's pointer poll is its private Timer base; a C-style cast may name an inaccessible
// base, and the assertion keeps it from turning into a reinterpretation should the base go.
static_assert (std::is_base_of_v<juce::Timer, juce::Desktop>, "the desktop polls the pointer on its own timer");
juce::Timer& desktopPoll()
{
    return (juce::Timer&) juce::Desktop::getInstance();
}

template <typename Visit>
void forEachField (juce::Component& c, Visit&& visit)
{
    if (auto* field = dynamic_cast<juce::TextEditor*> (&c))
        visit (*field);
    for (auto* child : c.getChildren())
        forEachField (*child, visit);
}
} // namespace

bool TextFieldRest::desktopPollRuns()
{
    return desktopPoll().isTimerRunning();
}

void TextFieldRest::tick()
{
    auto* focus = juce::Component::getCurrentlyFocusedComponent();
    if (! walked || focus != lastFocus)
    {
        walked = true;
        lastFocus = focus;
        fieldFocused = dynamic_cast<juce::TextEditor*> (focus) != nullptr;
        restCarets (focus);
    }
    // Every mouse event starts the poll again. A focused field, a held button (a drag hears the
    // poll's moves) or an open menu (its bar follows the pointer through it) keep it running.
    if (fieldFocused || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;
    auto& poll = desktopPoll();
    if (poll.isTimerRunning() && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
        poll.stopTimer();
}

void TextFieldRest::restCarets (juce::Component* focus)
{
    // The focused field blinks again; one made read-only meanwhile shows no caret either way.
    rested.erase (std::remove_if (rested.begin(), rested.end(),
                                  [focus] (const auto& field)
                                  {
                                      if (field == nullptr)
                                          return true;
                                      if (field.getComponent() != focus)
                                          return false;
                                      field->setCaretVisible (true);
                                      return true;
                                  }),
                  rested.end());
    // An unfocused field draws no caret, so taking it away changes nothing on screen.
    forEachField (window,
                  [&] (juce::TextEditor& field)
                  {
                      if (&field == focus || ! field.isCaretVisible())
                          return;
                      field.setCaretVisible (false);
                      // Its owner may have shown the caret again since it was rested.
                      if (std::find (rested.begin(), rested.end(), &field) == rested.end())
                          rested.emplace_back (&field);
                  });
}
} // namespace dusker::editor
