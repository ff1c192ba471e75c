#pragma once
// Renders one hit of a built sound through a private render core, for the kit builder
// (which sits below the engine and is handed this renderer).
#include "kitbuilder/BuiltSoundAudio.h"

namespace dusker::kit
{
// Empty when layer A holds nothing, the render stays silent, or the calling worker is asked
// to exit (checked between blocks, so a stop never waits for a long render).
Sample renderBuiltSound (const RenderInput& input);
} // namespace dusker::kit
