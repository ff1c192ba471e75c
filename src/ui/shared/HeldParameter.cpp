/*
 * Looks a parameter up once and keeps pointers into the parameter state, which must therefore
 * outlive the object.
 */
#include "ui/shared/HeldParameter.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
HeldParameter::HeldParameter (const juce::AudioProcessorValueTreeState& parameters, const char* id)
    : raw (parameters.getRawParameterValue (id)), parameter (parameters.getParameter (id))
{
}

float HeldParameter::value() const noexcept
{
    return finiteParameterValue (raw, parameter);
}
} // namespace dusker
