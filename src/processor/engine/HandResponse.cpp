/*
 * Answers role lookups from two constant tables indexed by role number. Both lookups check the
 * range first and return a copy, so a caller gets usable values for any role, and nothing here
 * changes at run time.
 */
#include "processor/engine/HandResponse.h"
#include <array>
#include <cstddef>

namespace dusker::hitsound
{
namespace
{
// Indexed by role 0..13; roles past the table answer with the defaults.
constexpr std::array<HandResponse, 14> responses { {
    { 3.2f, 90.0f, 45.0f, 4.5f, 0.5f, 0.58f, 5.0f, 15.0f },   // kick
    { 4.2f, 30.0f, 30.0f, 4.0f, 0.46f, 0.64f, 4.0f, 18.0f },  // snare
    { 5.0f, 0.0f, 0.0f, 5.5f, 0.28f, 0.86f, 2.5f, 19.0f },    // closed hat
    { 4.8f, 0.0f, 0.0f, 4.8f, 0.28f, 0.8f, 2.5f, 18.0f },     // open hat
    { 5.0f, 0.0f, 0.0f, 3.2f, 0.18f, 0.86f, 2.5f, 16.0f },    // shaker
    { 3.8f, 20.0f, 20.0f, 3.2f, 0.36f, 0.56f, 2.5f, 15.0f },  // rim
    { 4.2f, 0.0f, 0.0f, 3.2f, 0.36f, 0.64f, 3.2f, 16.0f },    // clap
    { 3.5f, 16.0f, 25.0f, 3.2f, 0.28f, 0.48f, 2.5f, 13.0f },  // cowbell
    { 4.6f, 0.0f, 0.0f, 4.2f, 0.26f, 0.78f, 2.5f, 16.0f },    // ride
    { 4.8f, 0.0f, 0.0f, 4.8f, 0.28f, 0.8f, 2.5f, 18.0f },     // crash
    { 3.4f, 60.0f, 40.0f, 4.0f, 0.46f, 0.6f, 4.5f, 16.0f },   // tom
    { 3.6f, 25.0f, 25.0f, 3.5f, 0.36f, 0.56f, 3.0f, 15.0f },  // percussion
    { 2.0f, 0.0f, 0.0f, 2.0f, 0.1f, 0.3f, 1.0f, 8.0f },       // effect
    { 2.0f, 0.0f, 0.0f, 2.0f, 0.1f, 0.3f, 1.0f, 8.0f },       // ambiance
} };

// Rows follow the same role order as the table above and must move with it: index 10, the tom, has
// brightness 0.2 and crest 0.62.
constexpr std::array<RoleReference, 14> references { {
    { 0.09f, 0.55f }, { 0.46f, 0.78f }, { 0.76f, 0.8f }, { 0.76f, 0.74f }, { 0.8f, 0.74f },
    { 0.52f, 0.7f },  { 0.56f, 0.72f }, { 0.44f, 0.7f }, { 0.7f, 0.7f },   { 0.74f, 0.7f },
    { 0.2f, 0.62f },  { 0.4f, 0.7f },   { 0.45f, 0.6f }, { 0.45f, 0.6f },
} };
} // namespace

HandResponse handResponse (int role) noexcept
{
    // The range test comes before the index is used, so -1 or 14 gives the struct's defaults, such
    // as 4.0 dark octaves.
    return role >= 0 && role < (int) responses.size() ? responses[(std::size_t) role] : HandResponse {};
}

RoleReference roleReference (int role) noexcept
{
    // Out of range, the answer is brightness 0.45 and crest 0.72.
    return role >= 0 && role < (int) references.size() ? references[(std::size_t) role] : RoleReference {};
}
} // namespace dusker::hitsound
