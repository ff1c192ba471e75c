#pragma once
// Signing this device in to the user's account with an e-mailed code (no password), and out
// again, over the process's backend session. The device token the backend hands out and the
// address it belongs to live in memory only: a new process starts signed out.
#include "online/BackendSession.h"
#include <juce_events/juce_events.h>

namespace dusker
{
namespace account
{
// The address of the signed-in account; empty while signed out.
juce::String signedInAddress();
bool isSignedIn();
// Forgets the token and the address at once and asks the backend to drop the token.
void signOut (BackendSession& session);
// Whether the text can be an e-mail address worth sending a code to.
bool looksLikeAddress (const juce::String& text);
} // namespace account

class AccountSignIn
{
public:
    enum class Stage { address, code, signedIn };

    explicit AccountSignIn (BackendSession& session);

    // The stage follows the token: whoever signs out elsewhere moves this back to the address.
    Stage stage() const;
    // The address a code went to, or the signed-in one.
    juce::String address() const;
    bool isWaiting() const noexcept { return waiting; }

    // Each completion runs once on the message thread with the line to show, unless this is gone.
    using Done = std::function<void (const juce::String& line)>;
    void sendCode (const juce::String& address, Done done);
    void verify (const juce::String& code, Done done);
    void useAnotherAddress();
    void signOut();

private:
    BackendSession& session;
    juce::String pendingAddress;
    bool codeSent = false, waiting = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AccountSignIn)
    JUCE_DECLARE_NON_COPYABLE (AccountSignIn)
};
} // namespace dusker
