// The master section and the play feel as records over the host parameters, and the two
// setters that hand values to the engine and the host state.
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include <cmath>

namespace dusker
{
namespace
{
// One row ties a parameter id to one member of MasterSettings. Exactly one of the two pointers is
// set, and readers test flag first, so a row with neither would dereference a null value pointer.
struct MasterField
{
    const char* id;
    bool MasterSettings::* flag;
    float MasterSettings::* value;
};

// In the order the record is written: the five effects (switch, then mix), then the rest.
const MasterField masterFields[] = {
    { paramid::ageOn, &MasterSettings::ageOn, nullptr },       { paramid::ageMix, nullptr, &MasterSettings::ageMix },
    { paramid::glueOn, &MasterSettings::glueOn, nullptr },     { paramid::glueMix, nullptr, &MasterSettings::glueMix },
    { paramid::tapeOn, &MasterSettings::tapeOn, nullptr },     { paramid::tapeMix, nullptr, &MasterSettings::tapeMix },
    { paramid::reverbOn, &MasterSettings::reverbOn, nullptr }, { paramid::reverbMix, nullptr, &MasterSettings::reverbMix },
    { paramid::limiterOn, &MasterSettings::limiterOn, nullptr }, { paramid::limiterMix, nullptr, &MasterSettings::limiterMix },
    { paramid::masterGain, nullptr, &MasterSettings::masterGain }, { paramid::masterPan, nullptr, &MasterSettings::masterPan },
    { paramid::masterMute, &MasterSettings::masterMute, nullptr }, { paramid::fxBypass, &MasterSettings::fxBypass, nullptr },
};
} // namespace

// masterValues is filled and read by the row numbers of masterFields, so the two must have the
// same length. A row added to the table alone stops the build here.
static_assert (std::size (masterFields) == std::tuple_size<std::decay_t<decltype (std::declval<const DuskerProcessor&>().getMasterValues())>>::value);

// Looks the parameters up by id once and keeps the pointers, so that masterSettings can read the
// live values without a search. It has to run before them: a pointer still null leaves that field
// at its default.
void DuskerProcessor::findLiveValues()
{
    for (size_t i = 0; i < masterValues.size(); ++i)
        masterValues[i] = parameters.getRawParameterValue (masterFields[i].id);
    bpmValue = parameters.getRawParameterValue (paramid::bpm);
}

MasterSettings DuskerProcessor::masterSettings() const noexcept
{
    MasterSettings m;
    for (size_t i = 0; i < masterValues.size(); ++i)
        if (const auto* raw = masterValues[i])
        {
            const auto& f = masterFields[i];
            const float live = raw->load();
            // A NaN or infinite live value is replaced through finiteParameterValue, so it cannot
            // reach the settings from here.
            const float value = std::isfinite (live) ? live : finiteParameterValue (parameters, f.id);
            // Switches are stored as floats, and 0.5 itself reads as off.
            if (f.flag != nullptr)
                m.*f.flag = value > 0.5f;
            else
                m.*f.value = value;
        }
    return m;
}

void DuskerProcessor::setMasterSettings (const MasterSettings& m)
{
    // Switches are written as 1 or 0, which masterSettings reads back as the same state.
    for (const auto& f : masterFields)
        setParameter (f.id, f.flag != nullptr ? (m.*f.flag ? 1.0f : 0.0f) : m.*f.value);
}

PlayFeel DuskerProcessor::playFeel() const noexcept
{
    return { finiteParameterValue (parameters, paramid::swing), finiteParameterValue (parameters, paramid::humanize),
             humanizeSeed, probSeed };
}

void DuskerProcessor::setPadReverb (const PadReverbSettings& settings)
{
    // Both copies are set before the bounce and the undo step are asked for, so neither can pick
    // up the old reverb.
    padReverb = settings;
    padReverbShared.store (settings);
    scheduleTakeBounce();
    pushUndoStep();
}

void DuskerProcessor::publishAutoMixResult (std::shared_ptr<const automix::Result> result)
{
    keptAutoMix.publish (std::move (result));
}
} // namespace dusker
