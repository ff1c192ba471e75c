#pragma once
// Sets (or removes) an environment variable for the life of the object and puts the old value
// back afterwards. Child processes started meanwhile inherit the new value.
#include <juce_core/juce_core.h>
#include <optional>

namespace dusker::test
{
class ScopedEnvironment
{
public:
    // value empty-optional removes the variable.
    ScopedEnvironment (const juce::String& name, std::optional<juce::String> value);
    ~ScopedEnvironment();

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    juce::String name_;
    std::optional<juce::String> previous_;
};
} // namespace dusker::test
