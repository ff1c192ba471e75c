/*
 * Answers questions about microphone access from a replaceable table, falling back to the platform
 * call for each entry left empty. ScopedAnswers fills that shared table for its lifetime, so a
 * partly filled one overrides only some calls.
 */
#include "kitbuilder/MicAccess.h"
#include "kitbuilder/platform/MicPlatform.h"

namespace dusker::kit::mic
{
namespace
{
Answers& standIn()
{
    static Answers answers;
    return answers;
}
} // namespace

int status()
{
    return standIn().status != nullptr ? standIn().status() : platform::status();
}

bool canAsk()
{
    return standIn().canAsk != nullptr ? standIn().canAsk() : platform::canAsk();
}

void request (std::function<void (bool)> answer)
{
    if (standIn().request != nullptr)
        standIn().request (std::move (answer));
    else
        platform::request (std::move (answer));
}

void openSettings()
{
    if (standIn().openSettings != nullptr)
        standIn().openSettings();
    else
        platform::openSettings();
}

juce::String deniedHint()
{
    return standIn().deniedHint != nullptr ? standIn().deniedHint() : platform::deniedHint();
}

ScopedAnswers::ScopedAnswers (Answers answers)
{
    standIn() = std::move (answers);
}

ScopedAnswers::~ScopedAnswers()
{
    // Empties the table instead of bringing back earlier answers, so two of these must not
    // overlap.
    standIn() = {};
}
} // namespace dusker::kit::mic
