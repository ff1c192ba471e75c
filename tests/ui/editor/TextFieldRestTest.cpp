// The text fields' timers while the window stands still: no field's caret blinks on its own
// timer and the desktop does not poll the pointer while no field has the focus; the field that
// gets the focus blinks again and keeps the poll, at once on the next tick.
#include "EditorOnScreen.h"
#include "EditorRig.h"
#include "MenuAndField.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// A pointer move over the window as its peer hands it on: it starts the desktop's poll again.
void movePointer (DuskerEditor& ed, juce::Point<float> at)
{
    auto* peer = ed.getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

int blinkingCarets (juce::Component& c)
{
    int n = 0;
    if (auto* field = dynamic_cast<juce::TextEditor*> (&c); field != nullptr && field->isCaretVisible())
        ++n;
    for (auto* child : c.getChildren())
        n += blinkingCarets (*child);
    return n;
}
} // namespace

TEST (TextFieldRest, NoFieldTimerRunsWhileNoFieldHasTheFocusAndTheFocusedOneBlinksAtOnce)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    test::EditorOnScreen screen (ed);
    ASSERT_FALSE (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()));

    rig.tick();
    EXPECT_EQ (blinkingCarets (ed), 0) << "an unfocused field's caret timer rests";
    EXPECT_GT (ed.textFieldRest().restingCarets(), 0);
    movePointer (ed, { 300.0f, 300.0f });
    EXPECT_TRUE (editor::TextFieldRest::desktopPollRuns()) << "a mouse event starts the poll";
    rig.tick();
    EXPECT_FALSE (editor::TextFieldRest::desktopPollRuns()) << "the next tick stops it";

    // A field with the focus: its caret is back on the next tick and the poll stays.
    ed.chromeSection().nameInline ({ 100, 100, 120, 24 }, "LANE 1", [] (juce::String) {});
    auto* field = test::openField (ed);
    ASSERT_NE (field, nullptr);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return field->hasKeyboardFocus (false); }, 3000));
    rig.tick();
    EXPECT_TRUE (field->isCaretVisible());
    EXPECT_EQ (blinkingCarets (ed), 1);
    movePointer (ed, { 310.0f, 300.0f });
    rig.tick();
    EXPECT_TRUE (editor::TextFieldRest::desktopPollRuns()) << "a focused field keeps JUCE's own behaviour";

    // The focus back on the window: the field rests again, and so does the poll.
    ed.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! field->hasKeyboardFocus (false); }, 3000));
    rig.tick();
    EXPECT_EQ (blinkingCarets (ed), 0);
    EXPECT_FALSE (editor::TextFieldRest::desktopPollRuns());
}

TEST (TextFieldRest, AHeldButtonKeepsThePollForTheDrag)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    test::EditorOnScreen screen (ed);
    auto* peer = ed.getPeer();
    ASSERT_NE (peer, nullptr);
    const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 400.0f, 400.0f }, held,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
    juce::ModifierKeys::currentModifiers = held;
    rig.tick();
    EXPECT_TRUE (editor::TextFieldRest::desktopPollRuns());

    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 400.0f, 400.0f }, {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
    rig.tick();
    EXPECT_FALSE (editor::TextFieldRest::desktopPollRuns());
}
