#pragma once
// The interface scale steps of the editor and the rules for moving between them.
namespace dusker::editorscale
{
constexpr float steps[] = { 1.0f, 1.25f, 1.5f, 1.75f };
constexpr float minScale = 1.0f, maxScale = 2.0f;

float clampScale (float scale) noexcept;
// The step nearest the scale (the smaller on a tie), then the previous (smaller) or next one,
// wrapping at both ends.
float nextStep (float scale, bool smaller) noexcept;
} // namespace dusker::editorscale
