/*
 * Reads the variable's old value on construction, writes the new one and writes the old one back
 * on destruction. Objects for the same variable must end in reverse order of creation, or a stale
 * value is put back.
 */
#include "ScopedEnvironment.h"
#include <cstdlib>

namespace dusker::test
{
namespace
{
std::optional<juce::String> readVariable (const juce::String& name)
{
    // A variable set to nothing gives an empty string, not nullopt, so the two states are kept
    // apart.
    if (const char* value = std::getenv (name.toRawUTF8()))
        return juce::String::fromUTF8 (value);
    return std::nullopt;
}

void writeVariable (const juce::String& name, const std::optional<juce::String>& value)
{
#if JUCE_WINDOWS
    // On Windows an empty value removes the variable, so here an empty string and nullopt have the
    // same effect.
    _putenv_s (name.toRawUTF8(), value ? value->toRawUTF8() : "");
#else
    if (value)
        setenv (name.toRawUTF8(), value->toRawUTF8(), 1);
    else
        unsetenv (name.toRawUTF8());
#endif
}
} // namespace

ScopedEnvironment::ScopedEnvironment (const juce::String& name, std::optional<juce::String> value)
    : name_ (name), previous_ (readVariable (name))
{
    writeVariable (name_, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    writeVariable (name_, previous_);
}
} // namespace dusker::test
