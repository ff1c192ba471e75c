#pragma once
// The written bar patterns of the trap-planned styles: the pattern text and its parser, one
// style's patterns per voice with its voice combinations, and the seven tables.
#include <array>
#include <cstdint>
#include <vector>

namespace dusker
{
struct TrapHit
{
    float step = 0.0f; // steps from the start of the bar, fractional for rolls and triplets
    float velocity = 0.0f;
};

struct TrapPattern
{
    std::array<std::vector<TrapHit>, 4> bars;
};

struct BackbeatPair
{
    TrapPattern clap;
    TrapPattern snare;
};

// One pattern index per voice (kick, backbeat, closedHat, openHat, perc, fx); -1 = none.
struct TrapCombo
{
    std::array<std::int32_t, 6> voices {};
};

struct TrapStyle
{
    const char* name = "";
    std::vector<TrapPattern> kickPatterns;
    std::vector<TrapPattern> closedHatPatterns;
    std::vector<TrapPattern> openHatPatterns;
    std::vector<TrapPattern> percPatterns;
    std::vector<TrapPattern> fxPatterns;
    std::vector<BackbeatPair> backbeatPairs;
    std::vector<TrapCombo> combos;
    bool clapDoublesSnare = false;
    bool sparseThinning = false;
};

// One to four bars of 16 steps; a rejected text gives four empty bars and ok = false.
TrapPattern parseTrapPattern (const char* text, float accent, float plain, float soft, bool& ok);

const std::vector<TrapStyle>& trapStyles();
int trapStyleCount() noexcept;
const TrapStyle& trapStyle (int index); // clamped to 0..4
const TrapStyle& buffaloStyle();
const TrapStyle& buffaloLentStyle();

// The texts of one table, voice by voice, as the catalogue spells them.
struct TrapTableText
{
    const char* name;
    std::vector<const char*> kick, closedHat, openHat, perc, fx;
    std::vector<std::array<const char*, 2>> backbeatPairs; // clap, snare
    std::vector<TrapCombo> combos;
};
namespace trapcatalogue
{
extern const TrapTableText trap, drill, cloud, phonk, rage, buffalo, buffaloLent;
}
} // namespace dusker
