/*
 * Expands a step text into hits, character by character, each with an offset inside its step, a
 * gate, a velocity and a chance. Hits are appended, so callers wanting only the text's hits must
 * pass empty steps.
 */
#include "grooves/StepPattern.h"
#include <cstddef>

namespace dusker
{
static Hit patternHit (float offset, float gate, float velocity, float chance)
{
    Hit h;
    h.t = offset;
    h.gate = gate;
    h.v = velocity;
    h.p = chance;
    return h;
}

void parseStepPattern (const char* text, RolePattern& steps)
{
    if (text == nullptr)
        return;
    // The bound is tested before the character, so a text of 16 characters is never read past its
    // end.
    for (int i = 0; i < stepsPerBar && text[i] != '\0'; ++i)
    {
        auto& step = steps[static_cast<std::size_t> (i)];
        switch (const char c = text[i])
        {
            case 'X': step.push_back (patternHit (0.0f, -1.0f, 0.95f, 1.0f)); break;
            case 'x': step.push_back (patternHit (0.0f, -1.0f, 0.78f, 1.0f)); break;
            case 'o': step.push_back (patternHit (0.0f, -1.0f, 0.55f, 1.0f)); break;
            case 'g': step.push_back (patternHit (0.0f, 0.35f, 0.26f, 0.78f)); break;
            case '2':
            case '3':
            case '4':
            {
                const int n = c - '0';
                // Splits the step evenly: "4" puts hits at 0, 0.25, 0.5 and 0.75, each with a gate
                // of 0.2125.
                for (int k = 0; k < n; ++k)
                    step.push_back (patternHit (static_cast<float> (k) / static_cast<float> (n),
                                                0.85f / static_cast<float> (n), 0.74f, 1.0f));
                break;
            }
            case 't':
                // Three notes spread over two steps lie 2/3 of a step apart: 0, 2/3 and 4/3, the
                // last being 1/3 into the next step. On the final step of the bar that third note
                // is dropped.
                step.push_back (patternHit (0.0f, 0.32f, 0.74f, 1.0f));
                step.push_back (patternHit (2.0f / 3.0f, 0.32f, 0.74f, 1.0f));
                // The third note lands in the next step, before that step's own character.
                if (i + 1 < stepsPerBar)
                    steps[static_cast<std::size_t> (i + 1)].push_back (patternHit (1.0f / 3.0f, 0.32f, 0.74f, 1.0f));
                break;
            default: break;
        }
    }
}
} // namespace dusker
