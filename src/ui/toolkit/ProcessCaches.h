#pragma once
// One mechanism for every process-wide interface cache: a cache registers a clear callback, and a
// reaper that the GUI framework deletes with its shutdown objects calls them all once.
namespace dusker::processcaches
{
using ClearCallback = void (*)();

// Adds the callback (once; a second registration of the same callback is ignored).
void registerClear (ClearCallback callback);

// How many callbacks the live reaper holds (0 when there is none); for tests.
int registeredCount();
} // namespace dusker::processcaches
