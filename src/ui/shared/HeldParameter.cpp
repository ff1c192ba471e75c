#include "ui/shared/HeldParameter.h"
#include <cmath>

namespace dusker
{
HeldParameter::HeldParameter (const juce::AudioProcessorValueTreeState& parameters, const char* id)
    : raw (parameters.getRawParameterValue (id)), parameter (parameters.getParameter (id))
{
}

float HeldParameter::value() const noexcept
{
    if (raw == nullptr)
        return 0.0f;
    if (const float v = live(); std::isfinite (v))
        return v;
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : 0.0f;
}
} // namespace dusker
