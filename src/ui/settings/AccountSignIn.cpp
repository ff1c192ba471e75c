/*
 * Runs the sign-in by e-mailed code as two backend requests: the first has a code sent to an
 * address, the second trades that address and the code for a device token. The stage is worked out
 * on demand from the token and codeSent, so it follows a sign-out made elsewhere. The signed-in
 * address is one static shared by the whole process, while the pending address and the waiting
 * flag belong to each AccountSignIn. That flag allows one request in flight per object, and
 * replies reach the object through a weak reference.
 */
#include "ui/settings/AccountSignIn.h"
#include "online/BackendSettings.h"
#include "online/DeviceToken.h"

namespace dusker
{
namespace
{
// Message thread only, like the panel that sets it.
juce::String& addressHeld()
{
    static juce::String address;
    return address;
}

// Any 2xx answer over a live connection: 204 passes, 304 does not.
bool succeeded (const HttpResult& r) { return r.connected && r.status >= 200 && r.status <= 299; }

// Without online services there is no connection to check.
juce::String unreachable()
{
    return online::onlineServicesConnect() ? juce::String ("Could not reach Tolva. Check your connection and try again.")
                                           : juce::String ("This build has no online service.");
}
} // namespace

namespace account
{
bool isSignedIn() { return online::currentDeviceToken().isNotEmpty(); }

// The token gates the address, so an address still held after the token is gone is not given out.
juce::String signedInAddress() { return isSignedIn() ? addressHeld() : juce::String(); }

void signOut (BackendSession& session)
{
    // Read before the next line forgets it, since the request below has to name it.
    const auto token = online::currentDeviceToken();
    online::setCurrentDeviceToken ({});
    addressHeld().clear();
    if (token.isEmpty())
        return;
    // The token goes in the body: the session adds none once it is forgotten.
    auto* body = new juce::DynamicObject();
    body->setProperty ("device_token", token);
    // The empty callback means the answer is ignored: this device is signed out however the
    // request ends.
    session.onlineRequest ("auth-sign-out", juce::var (body), {});
}

bool looksLikeAddress (const juce::String& text)
{
    const auto t = text.trim();
    const int at = t.indexOfChar ('@');
    return at > 0 && at == t.lastIndexOfChar ('@') && t.indexOfChar (at, '.') > at + 1 && ! t.endsWithChar ('.')
           && ! t.containsAnyOf (" \t\r\n");
}
} // namespace account

AccountSignIn::AccountSignIn (BackendSession& s) : session (s) {}

AccountSignIn::Stage AccountSignIn::stage() const
{
    if (account::isSignedIn())
        return Stage::signedIn;
    return codeSent ? Stage::code : Stage::address;
}

juce::String AccountSignIn::address() const
{
    return account::isSignedIn() ? account::signedInAddress() : pendingAddress;
}

void AccountSignIn::sendCode (const juce::String& text, Done done)
{
    const auto email = text.trim();
    // Returns without calling done, so a caller must not wait for a line here.
    if (waiting || ! account::looksLikeAddress (email))
        return;
    waiting = true;
    pendingAddress = email;
    auto* body = new juce::DynamicObject();
    body->setProperty ("email", email);
    juce::WeakReference<AccountSignIn> self (this);
    session.onlineRequest ("auth-send-code", juce::var (body), [self, email, done] (const HttpResult& r)
    {
        if (self == nullptr)
            return;
        // Cleared before done runs, so that done may start the next request.
        self->waiting = false;
        juce::String line;
        if (succeeded (r))
        {
            self->codeSent = true;
            line = "We sent a sign-in code to " + email + ".";
        }
        else if (! r.connected)
            line = unreachable();
        else if (r.status == 429)
            line = "Too many codes asked for. Wait a minute and try again.";
        else
            line = "Could not send a code to that address.";
        if (done)
            done (line);
    });
}

void AccountSignIn::verify (const juce::String& text, Done done)
{
    const auto code = text.trim();
    if (waiting || ! codeSent || code.isEmpty())
        return;
    waiting = true;
    auto* body = new juce::DynamicObject();
    body->setProperty ("email", pendingAddress);
    body->setProperty ("code", code);
    juce::WeakReference<AccountSignIn> self (this);
    session.onlineRequest ("auth-verify-code", juce::var (body), [self, done] (const HttpResult& r)
    {
        if (self == nullptr)
            return;
        self->waiting = false;
        const auto token = r.json["device_token"];
        juce::String line;
        // A 2xx answer without a usable token is no sign-in and ends in the general failure line.
        if (succeeded (r) && token.isString() && token.toString().isNotEmpty())
        {
            const auto answered = r.json["email"].toString().trim();
            // The address is set before the token, so it is already right once isSignedIn turns
            // true.
            addressHeld() = answered.isNotEmpty() ? answered : self->pendingAddress;
            online::setCurrentDeviceToken (token.toString());
            self->codeSent = false;
            line = "Signed in as " + addressHeld() + ".";
        }
        else if (! r.connected)
            line = unreachable();
        else if (r.status == 400 || r.status == 401 || r.status == 403)
            line = "That code did not work. Check it and try again.";
        else
            line = "Could not sign in. Please try again.";
        if (done)
            done (line);
    });
}

void AccountSignIn::useAnotherAddress()
{
    // Ignored while a request is out, because its answer still belongs to the current address.
    if (! waiting)
        codeSent = false;
}

void AccountSignIn::signOut()
{
    // Without this the stage would fall back to the code entry once the token is gone.
    codeSent = false;
    account::signOut (session);
}
} // namespace dusker
