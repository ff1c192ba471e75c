#pragma once
// Start-up frees much of what it builds (the settings, the library's index, the first paints),
// and glibc keeps the freed pages for the next allocation while the program then sits idle.
namespace dusker::platform
{
// Hands the heap's whole free pages back to the system. Nothing happens on other systems,
// whose heaps return them by themselves.
void returnFreeHeapPages();
} // namespace dusker::platform
