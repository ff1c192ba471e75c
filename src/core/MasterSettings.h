#pragma once
// The master section as one plain record: the five master effects (always in the order age,
// glue, tape, reverb, limiter), each on with a mix, then gain, balance, mute and effects bypass.
// Each field mirrors the host parameter of the same name.
namespace dusker
{
struct MasterSettings
{
    bool ageOn = true;
    float ageMix = 0.0f;
    bool glueOn = true;
    float glueMix = 0.5f;
    bool tapeOn = true;
    float tapeMix = 0.35f;
    bool reverbOn = false;
    float reverbMix = 0.18f;
    bool limiterOn = true;
    float limiterMix = 1.0f;
    float masterGain = 0.0f;   // dB
    float masterPan = 0.5f;    // 0..1, 0.5 = centre
    bool masterMute = false;
    bool fxBypass = false;
};
} // namespace dusker
