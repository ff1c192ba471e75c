#pragma once
// Whether this application may open the computer's microphone, and the ways to ask: the system's
// own prompt, the text shown when access is denied, and the system's privacy settings. Systems
// without a permission of their own answer "allowed" and "cannot ask". Tests stand in for the
// system through `Answers` to reach the other answers.
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker::kit::mic
{
enum Status : int
{
    allowed = 0,
    notDecided = 1,
    denied = 2
};

int status();
// Whether the system can show its own access prompt for this application.
bool canAsk();
// Answers on the message thread.
void request (std::function<void (bool granted)> answer);
void openSettings();
juce::String deniedHint();

// A stand-in for the system's answers; an empty member keeps the system's own.
struct Answers
{
    std::function<int()> status;
    std::function<bool()> canAsk;
    std::function<void (std::function<void (bool)>)> request;
    std::function<void()> openSettings;
    std::function<juce::String()> deniedHint;
};

// Installs the answers while it lives, then the system's again. Message thread only.
class ScopedAnswers
{
public:
    explicit ScopedAnswers (Answers answers);
    ~ScopedAnswers();

private:
    JUCE_DECLARE_NON_COPYABLE (ScopedAnswers)
};
} // namespace dusker::kit::mic
