#pragma once
// Points every per-user folder at a fresh temporary root for the life of the object, so tests
// never touch the real home or data folders: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME are set to
// folders under the root (child processes inherit them), and the root is deleted afterwards.
// Then supportFolder() is dataHome()/"Halcrest"/"Tolva" and dataRoot() is
// dataHome()/"Quorrel Audio"/"Dusker". Nothing is created below the root until code asks for it.
#include "ScopedEnvironment.h"
#include <juce_core/juce_core.h>

namespace dusker::test
{
class TempDataRoot
{
public:
    TempDataRoot();
    ~TempDataRoot();

    TempDataRoot (const TempDataRoot&) = delete;
    TempDataRoot& operator= (const TempDataRoot&) = delete;

    // The temporary root itself, created and empty.
    juce::File root() const { return root_; }
    // Where local and roaming application data now resolve ($XDG_DATA_HOME).
    juce::File dataHome() const { return root_.getChildFile ("data"); }
    // $HOME.
    juce::File home() const { return root_.getChildFile ("home"); }

private:
    juce::File root_;
    ScopedEnvironment home_, dataHome_, configHome_;
};
} // namespace dusker::test
