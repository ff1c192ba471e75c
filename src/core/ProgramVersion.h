#pragma once
// The program's version text, as reports, requests and the About page give it.
namespace dusker
{
inline const char* programVersionText() noexcept
{
    return "0.0.11 beta 14";
}
} // namespace dusker
