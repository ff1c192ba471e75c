#pragma once
// The groove-wide decisions of one roll, taken once before any lane is generated so that
// every role generator plays the same groove.
#include "core/PatternModel.h"
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/RollRequest.h"
#include <array>
#include <memory>
#include <vector>

namespace dusker
{
namespace trap
{
struct Plan;
}

enum BarKind : std::int32_t
{
    plain = 0,
    answer = 1,
    fill = 2
};

struct WeirdMove
{
    std::int32_t move = 0; // 0..18
    std::int32_t value = 0;
};

struct GeneratorState
{
    std::int32_t bars = 1;
    std::array<std::int32_t, 4> barKinds {};
    std::int32_t hatFigureIndex = 0;
    std::int32_t openHatSetIndex = 0;
    std::array<std::uint8_t, roleCount> roleOn {};
    std::array<std::uint8_t, roleCount> rolePresent {};
    std::int32_t fillKind = 0;   // 0..11, 0 = none
    std::int32_t answerKind = 0; // 0..11
    bool rideLead = false;
    std::int32_t rideFigureIndex = 0;
    bool tomFill = false;
    std::int32_t tomFillKind = 0;
    bool openHatLift = false;
    std::vector<WeirdMove> weirdMoves;
    float density = 0.5f;
    float ghosts = 0.35f;
    float weird = 0.0f;
    float fills = 0.5f;
    double tempo = 92.0;
    std::uint8_t backbeatVoice = 0; // 0 snare, 1 rim, 2 clap
    bool clapWithSnare = false;
    bool clapAdded = false;
    std::vector<std::int32_t> extraSnareSlots;
    std::uint8_t hatMode = 0;
    bool heavyFills = false;
    std::int32_t backbeatVariant = -1;
    float openHatGate = -1.0f;
    std::int32_t openHatGap = 0;
    std::shared_ptr<const trap::Plan> plan;

    bool has (Role r) const noexcept { return isValidRole (r) && rolePresent[(size_t) r] != 0; }
    bool on (Role r) const noexcept { return isValidRole (r) && roleOn[(size_t) r] != 0; }
    bool hasMove (std::int32_t move) const noexcept;
    // The bar's kind; the index is clamped to the four bars a roll writes.
    std::int32_t barKind (int bar) const noexcept;
};

GeneratorState generateLanes (const PatternModel& pattern, const RollRequest& request, const GrooveStyleSpec& style,
                              std::uint64_t grooveSeed, const std::vector<std::uint64_t>& laneSeeds);

std::int32_t moveValue (std::int32_t move, float x) noexcept;

// Whole 50 ms slots in a sixteenth at the tempo, at least 1.
int tempoDivision (double tempo) noexcept;
} // namespace dusker
