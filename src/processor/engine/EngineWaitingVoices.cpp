// The voices of lanes with no start left this block, rendered up to four at a time. A lane
// buffer takes its voices' values sample by sample in pool order, as renders one at a time do.
#include "processor/engine/Engine.h"
#include <algorithm>

namespace dusker
{
void Engine::renderWaitingLanes (int n) noexcept
{
    if (waitingCount == 0)
        return;
    // The waiting lanes' voices in lane order, each lane's in pool order: counted per lane in
    // one look through the pool, then placed.
    std::array<std::int8_t, lanes> rank;
    rank.fill (-1);
    for (int k = 0; k < waitingCount; ++k)
        rank[(size_t) waitingLanes[(size_t) k]] = (std::int8_t) k;
    std::array<std::uint8_t, lanes + 1> start {};
    for (const auto& voice : voices.voices)
        if (voice.active && voice.params.lane >= 0 && voice.params.lane < lanes && rank[(size_t) voice.params.lane] >= 0)
            ++start[(size_t) rank[(size_t) voice.params.lane] + 1];
    for (int k = 0; k < waitingCount; ++k)
        start[(size_t) k + 1] = (std::uint8_t) (start[(size_t) k + 1] + start[(size_t) k]);
    const int count = start[(size_t) waitingCount];
    std::array<std::uint8_t, VoicePool::size> order;
    for (int v = 0; v < VoicePool::size; ++v)
        if (const auto& voice = voices.voices[(size_t) v];
            voice.active && voice.params.lane >= 0 && voice.params.lane < lanes && rank[(size_t) voice.params.lane] >= 0)
            order[(size_t) start[(size_t) rank[(size_t) voice.params.lane]]++] = (std::uint8_t) v;

    // Each voice goes with up to three after it that can, each the first of its lane still to
    // play, so every lane's voices keep their order.
    std::array<bool, VoicePool::size> played {};
    for (int i = 0; i < count; ++i)
    {
        if (played[(size_t) i])
            continue;
        played[(size_t) i] = true;
        auto& first = voices.voices[order[(size_t) i]];
        std::array<Voice*, 4> group { &first };
        std::array<int, 4> from { laneAt[(size_t) first.params.lane] };
        int size = 1;
        const bool steady = first.togetherRun (n - from[0]) > 0;
        std::uint32_t passed = 0;
        for (int j = i + 1; j < count && steady && size < 4; ++j)
        {
            auto& other = voices.voices[order[(size_t) j]];
            const auto bit = 1u << other.params.lane;
            if (played[(size_t) j] || (passed & bit) != 0)
                continue;
            passed |= bit;
            const int at = laneAt[(size_t) other.params.lane];
            if (other.togetherRun (n - at) > 0)
            {
                played[(size_t) j] = true;
                group[(size_t) size] = &other;
                from[(size_t) size++] = at;
            }
        }
        renderGroup (group.data(), from.data(), size, n);
    }

    for (int k = 0; k < waitingCount; ++k)
        endLaneVoices (waitingLanes[(size_t) k], n);
    waitingCount = 0;
}

void Engine::renderGroup (Voice** group, int* from, int size, int n) noexcept
{
    std::array<juce::AudioBuffer<float>*, 4> buffers {};
    bool ownLanes = true;
    for (int g = 0; g < size; ++g)
    {
        buffers[(size_t) g] = &laneViews[(size_t) group[g]->params.lane];
        for (int h = 0; h < g; ++h)
            ownLanes = ownLanes && group[h]->params.lane != group[g]->params.lane;
    }
    // Voices of different lanes may play in any order: while any can go on the steady path they
    // do, together, and a voice that can no longer plays out on its own. Two voices of one lane
    // go together once; the rest of their stretch plays one voice at a time, in order.
    std::array<Voice*, 4> members {};
    std::array<juce::AudioBuffer<float>*, 4> into {};
    std::array<int, 4> firsts {};
    for (int pass = 0; size > 0 && (pass == 0 || ownLanes); ++pass)
    {
        int together = 0, run = n;
        std::array<bool, 4> went {};
        for (int g = 0; g < size; ++g)
            if (const int r = group[g]->togetherRun (n - from[g]); r > 0)
            {
                went[(size_t) g] = true;
                members[(size_t) together] = group[g];
                into[(size_t) together] = buffers[(size_t) g];
                firsts[(size_t) together++] = from[g];
                run = std::min (run, r);
            }
        if (together == 0)
            break;
        renderTogether (members.data(), into.data(), firsts.data(), together, run);
        int kept = 0;
        for (int g = 0; g < size; ++g)
        {
            if (! went[(size_t) g])
                group[g]->render (*buffers[(size_t) g], from[g], n - from[g]);
            else if ((from[g] += run) < n && group[g]->active)
            {
                group[kept] = group[g];
                buffers[(size_t) kept] = buffers[(size_t) g];
                from[kept++] = from[g];
            }
        }
        size = kept;
    }
    for (int g = 0; g < size; ++g)
        group[g]->render (*buffers[(size_t) g], from[g], n - from[g]);
}
} // namespace dusker
