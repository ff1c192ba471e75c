#pragma once
// The editor's handling of what the phone sends and of sending to it: taking newly landed
// recordings into the kit being built, the arrival captions that add up while they show, and
// telling the reasons a send cannot start apart.
#include "library/UserKit.h"
#include "online/PhoneDrops.h"
#include "online/PhoneRegistry.h"
#include <juce_graphics/juce_graphics.h>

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
juce::StringArray takePhoneItemsIntoKit (const std::vector<PhoneLanded>& landed, const juce::File& inboxFolder,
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
// The sender's phase as the refusal and the captions number it: 0 idle, 1 preparing, 2 sending,
// 3 sent, 4 on the phone, 5 failed, 6 no phone can take it.
int senderState (PhoneDrops::Phase phase) noexcept;

// What the export sheet's phone row shows (its states 0 to 8) from the link and the sender.
struct SendFace
{
    int state = 0;
    float progress = 0.0f;
    juce::String message;
};
struct SendLink
{
    bool inboxConnected = false, dropsConnected = false, usable = false, landed = false;
    int dropsState = 0;          // the inbox's: 0 unknown, 1 the phone takes loops, 2 it does not
    juce::int64 loopHash = 0;    // the loop as it is now
    juce::int64 pollCount = 0;   // the inbox's status counter now
    juce::int64 refusedAt = -1;  // its value when "NO PHONE CAN TAKE IT YET" showed for this status
};
SendFace sendFace (const SendLink& link, const PhoneDrops::Sender::Status& status);

// The caption a change of the sender's state brings; empty for none. sentShown: the chip still
// shows "SENT TO YOUR PHONE", which "ON YOUR PHONE" does not replace.
juce::String sendStatusCaption (int state, const juce::String& message, bool sentShown);

// The newest sounds of the phone kit, newest first, at most `count`, each coloured by its role:
// the kind heard in it, else the lane role or kind chosen for it, else the role it was stored
// with; white without a valid role.
struct NewestSound
{
    juce::String name;
    juce::Colour colour;
};
std::vector<NewestSound> newestSounds (const UserKit& kit, int count);
} // namespace phone
} // namespace dusker
