#pragma once
// A take pack as a sender makes it: a plain one-bar loop on the first kit, SEND pressed and the
// pack card waited on until the pack is built or has failed.
#include "MessageLoop.h"
#include "PlainKitLoop.h"

namespace dusker::test
{
inline void buildSentTakePack (EditorRig& sender)
{
    plainKitLoop (sender, { { 0, 4, 8, 12 }, { 4 } });
    sender.ed().patternSection().machineBand().onSendTakes ({ 400, 40, 40, 24 });
    auto& card = sender.ed().takesSection().takePackCard();
    ASSERT_TRUE (testsupport::runMessageLoopUntil (
        [&] { return card.state == TakePackCard::built || card.state == TakePackCard::failed; }, 20000));
    ASSERT_EQ (card.state, TakePackCard::built) << card.message;
}
} // namespace dusker::test
