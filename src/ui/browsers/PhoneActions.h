#pragma once
// The editor's handling of what the phone sends and of sending to it: taking newly landed
// recordings into the kit being built, the arrival captions that add up while they show, and
// telling the reasons a send cannot start apart.
#include "online/PhoneRegistry.h"

#include <functional>
#include <set>

namespace dusker
{
namespace phone
{
// A landed item's name is display text from another device: cleaned as the inbox cleans it,
// then without the characters a file name cannot hold or a leading dot, at most 64 characters;
// "Phone take" when nothing is left.
juce::String safeItemName (const juce::String& name);

// Hands every landed item that is not part of a phone kit and not known yet to addTake (file,
// safe name), adding its name to the known set. Only files that lie inside the inbox folder are
// taken. Returns the ids addTake gave, in order (empty ids left out).
juce::StringArray takeItemsIntoKit (const std::vector<PhoneLanded>& landed, const juce::File& inboxFolder,
                                    std::set<juce::String>& known,
                                    const std::function<juce::String (const juce::File&, const juce::String&)>& addTake);

// The arrival caption: shown text and count, with the accumulation while it still shows.
struct ArrivalCaption
{
    juce::String text;
    int count = 0;
    double expiresMs = 0.0;

    // What arrived: kits built from phone parts, takes given to the workbench, a break or an
    // ambiance take, or sounds added to the phone kit. stillShown: the chip still shows text.
    // Returns false when nothing is to be shown.
    bool note (int kitsBuilt, int taken, bool isBreak, bool isAmbiance, int newSounds, bool stillShown, double nowMs);

    static constexpr double lifeMs = 4000.0;
};

// Why a send to the phone could not start, told apart: not signed in, no phone link, no phone
// open to take it, or nothing to send. Empty when it started or the sender is busy.
juce::String sendRefusal (bool linkUsable, bool dropsConnected, int dropsState, bool started, int senderState);
} // namespace phone
} // namespace dusker
