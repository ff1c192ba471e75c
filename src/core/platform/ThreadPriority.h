#pragma once
// Work that may take seconds beside the audio (the take bounce) runs below the audio's
// priority. JUCE's lowest priority for an ordinary thread changes nothing on Linux, where a
// thread keeps the niceness it was started with; there the calling thread is made as nice as
// it can be.
namespace dusker::platform
{
void lowerCurrentThreadBelowAudio() noexcept;
} // namespace dusker::platform
