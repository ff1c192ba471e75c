#pragma once
// The one sentence every online part says in a build (or a process) whose online services do
// not connect: the same words from the library, the phone, Explore and the account.
namespace dusker
{
inline const char* noOnlineServiceText() noexcept { return "THIS BUILD HAS NO ONLINE SERVICE"; }
} // namespace dusker
