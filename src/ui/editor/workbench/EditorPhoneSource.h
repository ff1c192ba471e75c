#pragma once
// The editor's share of recording on the phone: whether an ambiance waits for the phone, and
// the landed phone items already looked at, so a waiting break, ambiance or workbench sound takes
// only a recording that came after the wait began.
#include "online/PhoneRegistry.h"
#include <set>
#include <vector>

namespace dusker::editor
{
struct PhoneWait
{
    bool ambianceOnPhone = false;
    bool workbenchWaiting = false; // the workbench's phone source was on at the last look
    std::set<juce::String> handled;

    // Every item landed so far counts as handled: a new wait takes only what comes after it.
    void begin (const std::vector<PhoneLanded>& landed);
    // The first new recording (not part of a phone kit) whose file exists; every new item is
    // marked handled. None when nothing new landed.
    const PhoneLanded* take (const std::vector<PhoneLanded>& landed);
};
} // namespace dusker::editor
