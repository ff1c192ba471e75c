#pragma once
// The definition of one built-in groove style: texts, tempo range, feel, the kit it wants and,
// role by role, the figures, weights and velocity ranges a roll draws from. Built once per
// style by its builder, finalised, then read-only.
#include "core/Role.h"
#include "core/SoundKind.h"
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace dusker
{
// Two floats, low then high, from which a reader draws a value.
struct FloatPair
{
    float low = 0.0f;
    float high = 0.0f;
};

struct StepFigure
{
    std::vector<std::int32_t> steps;
    std::vector<std::int32_t> extras;
    float weight = 1.0f;
};

struct StepSet
{
    std::vector<std::int32_t> steps;
    float weight = 1.0f;
};

struct GhostSlot
{
    std::int32_t step = 0;
    float velocityLow = 0.0f;
    float velocityHigh = 0.0f;
    float chance = 0.0f;
};

struct HatFigure
{
    std::uint16_t stepMask = 0;       // bit s = a hat on step s
    std::vector<std::int32_t> extras; // candidate extra hats, earlier ones weighted higher
    bool accentOnBeat = true;
    float weight = 1.0f;
};

// Hat velocity on four consecutive grid positions.
using AccentRow = std::array<float, 4>;

struct EighthAccent
{
    std::array<float, 4> accents {};
    float weight = 1.0f;
};

struct CountWeight
{
    std::int32_t count = 0;
    float weight = 1.0f;
};

struct KindWeight
{
    SoundKind kind = SoundKind::unknown;
    float weight = 1.0f;
};

struct RoleKinds
{
    Role role = Role::kick;
    std::vector<SoundKind> kinds;
};

struct RoleSoundKind
{
    Role role = Role::kick;
    SoundKind kind = SoundKind::unknown;
};

struct WeightedPattern
{
    const char* text = "";
    float weight = 1.0f;
};

struct PercussionPart
{
    Role role = Role::perc;
    std::vector<SoundKind> kinds;
    float level = 1.0f;
    bool avoidBackbeat = false;
    std::vector<WeightedPattern> patterns;
};

namespace backbeatvoice
{
constexpr std::uint8_t snare = 0, rim = 1, clap = 2;
} // namespace backbeatvoice

constexpr int fillKindCount = 12;

struct GrooveStyleSpec
{
    // Identity, tempo and feel.
    const char* id = "";
    const char* name = "";
    const char* description = "";
    const char* tagline = "";
    double tempoMin = 88.0;
    double tempoMax = 96.0;
    double tempoDefault = 92.0;
    double tempoReference = 92.0;
    std::int32_t steps = 16;
    float swing = 0.0f;
    float kickShiftMs = 0.0f;
    float snareShiftMs = 0.0f;
    float hatShiftMs = 0.0f;
    float otherShiftMs = 0.0f;
    float beatFourShiftMs = 0.0f;
    float lastSixteenthShiftMs = 0.0f;
    float offbeatShiftMs = 0.0f;
    float humanize = 0.0f;
    float jitterMs = 0.0f;
    float backbeatAccent = 0.0f;
    bool rimFollowsSnare = false;
    std::uint8_t deckMode = 0;
    float deckAmount = 0.0f;

    // Kit shape.
    float densityScale = -1.0f;
    float ghostScale = -1.0f;
    float extraLanesMin = -1.0f;
    float extraLanesMax = -1.0f;
    float pickupChance = 1.0f;
    float kickDecayMaxMs = 0.0f;

    // Kick.
    std::vector<StepFigure> kickFigures;
    FloatPair kickDownbeatVelocity { 0.9f, 0.98f };
    FloatPair kickVelocity { 0.8f, 0.9f };
    FloatPair kickExtraVelocity { 0.62f, 0.78f };
    float kickExtrasMax = 3.0f;
    float kickExtrasMin = 0.0f;
    FloatPair kickFeatherVelocity { 0.0f, 0.0f };
    std::vector<std::int32_t> backbeatSteps { 4, 12 };
    bool kickOnBackbeat = false;
    std::uint8_t backbeatVoice = backbeatvoice::snare;

    // Snare, ghosts and claps.
    FloatPair backbeatVelocity { 0.86f, 0.96f };
    float layeredSnareVelocity = 0.0f;
    float clapAddChance = 0.0f;
    std::vector<GhostSlot> snareGhostSlots;
    FloatPair backbeatOffset { 0.0f, 0.0f };
    std::vector<std::int32_t> ghostOrder { 11, 3, 7, 14, 9, 15, 2, 10, 6 };
    FloatPair ghostVelocity { 0.26f, 0.4f };
    float ghostMax = 4.5f;
    float ghostMin = 0.0f;
    FloatPair ghostChance { 0.74f, 0.94f };
    FloatPair ghostLength { 0.32f, 0.5f };
    float ghostLate = 0.0f;
    std::vector<std::int32_t> ghostAccentSteps;
    float ghostAccentChance = 0.0f;
    FloatPair ghostAccentVelocity { 0.38f, 0.52f };
    bool snareEighths = false;
    FloatPair snareEighthVelocity { 0.16f, 0.24f };
    std::vector<std::int32_t> snareDragSteps;

    // Closed hat.
    std::vector<HatFigure> hatFigures;
    std::vector<AccentRow> hatAccents { { 1.0f, 0.5f, 0.75f, 0.5f },
                                        { 1.0f, 0.75f, 1.0f, 0.75f },
                                        { 1.0f, 0.65f, 0.85f, 0.65f } };
    bool hatAccentCycle = false;
    std::uint8_t hatMode = 0;
    float quarterHatsFrom = 2.0f;
    float hatLevel = 0.76f;
    float hatRollVelocity = 0.3f;
    float hatExtrasMax = 5.0f;
    float hatExtrasFrom = 0.3f;
    std::int32_t droppableHats = 0;
    float droppableHatChance = 0.8f;
    std::vector<std::int32_t> hatRollSteps;
    float oddStepWeight = 1.0f;

    // Open hat and groove-wide choices.
    std::vector<StepSet> openHatSets;
    FloatPair openHatVelocity { 0.55f, 0.7f };
    float openHatLiftChance = 0.3f;
    std::uint8_t percMode = 0;
    float rideLeadChance = 0.0f;
    std::vector<float> rideFigureWeights { 0.35f, 0.4f, 0.1f, 0.15f };
    std::uint32_t styleRoles = 0;  // bit r: role r plays its style part
    FloatPair extraLanesFallback { 0.35f, 2.2f };
    float clapChance = 0.35f;
    std::vector<float> shakerCurve { 1.0f, 0.7f, 0.55f, 0.5f, 0.4f, 0.3f };
    std::vector<float> rimCurve { 0.2f, 0.2f, 0.15f, 0.15f, 0.1f, 0.08f, 0.07f, 0.05f, 0.0f };
    std::array<float, 5> cowbellWeights { 0.0f, 0.4f, 0.3f, 0.2f, 0.1f }; // figures 4, 0, 1, 2, 3
    float kickAnswerMoves = 1.6f;
    float rollFillWeight = 0.25f;
    std::vector<float> fillWeights;  // twelve after finalisation
    float answerChance = 0.3f;
    float weirdBudget = 1.7f;
    std::uint32_t bannedWeirdMoves = 0;  // bit m: weird move m is never chosen

    // Kit composition lists.
    std::vector<KindWeight> preferredKinds;
    std::vector<RoleKinds> roleKinds;
    std::vector<RoleSoundKind> roleSoundKinds;

    // Pattern lists.
    std::vector<std::uint16_t> hatFigureRests;
    std::vector<HatFigure> rideFigures;
    std::vector<StepFigure> snareFigures;
    std::vector<StepSet> backbeatAlternatives;
    std::vector<EighthAccent> snareEighthAccents;
    std::vector<PercussionPart> percussionParts;
    std::vector<CountWeight> openHatLengths;
    std::vector<WeightedPattern> hatAccentPatterns;
    std::vector<float> hatOffgridLevels;
};

// Builder conveniences.
void setKitShape (GrooveStyleSpec& s, float extraLanes, std::vector<KindWeight> preferred,
                  float ghostScale, float densityScale);
void setTrapKitShape (GrooveStyleSpec& s, float a, float b);
void addOpenHatKinds (GrooveStyleSpec& s);
void addSnareKind (GrooveStyleSpec& s);
// Twelve factors, 1 for fill kinds 0..9 and 0 for 10 and 11, then each (kind, factor) applied.
std::vector<float> makeFillWeights (std::initializer_list<std::pair<int, float>> factors);
std::uint16_t stepMask (std::initializer_list<int> steps);

// Completes a builder's record: the reference tempo, non-negative scales, twelve fill weights.
void finaliseStyle (GrooveStyleSpec& s);
} // namespace dusker
