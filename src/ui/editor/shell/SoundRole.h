#pragma once
// What the sound section answers the rest of the window: the sound band, the ambiance well, the
// break's chop strip and the chop bank.
// The section implements it; the others reach it through the shell's sound().
#include "processor/ChopBank.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace dusker
{
struct ChopStripInput;
class SoundBand;
namespace editor
{
class SoundRole
{
public:
    virtual ~SoundRole() = default;

    // The band and its status card fed from the selected lane.
    virtual void feedSoundBand() = 0;
    virtual void feedSoundStatus (int lanesSelected) = 0;
    // What the sound section offers: the band, the break's chop strip (which covers the band's
    // record while open) and recorder, which record from the source the workbench chooses; the
    // ambiance well; the chop strip's bank handed to the chop voices; the workbench's chop
    // panel: its focused chop, heard.
    virtual bool isChopStripOpen() const noexcept = 0;
    virtual void openBreakRecorder (bool phone) = 0;
    virtual void importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip) = 0;
    virtual bool isAmbianceArmed() const noexcept = 0;
    virtual void setAmbianceArmed (bool armed) = 0;
    virtual int armedAmbianceLaneNow() const noexcept = 0;
    virtual bool isAmbianceRecording() const noexcept = 0;
    virtual void armAmbiance (int lane) = 0;
    virtual void refreshAmbianceRecording() = 0;
    virtual bool isBlankAmbianceLane (int lane) const = 0;
    virtual void adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank) = 0;
    virtual int focusedWorkbenchChop() = 0;
    virtual void hearWorkbenchChop (int chop) = 0;
    // The chop panel follows the workbench's band and the sound selected there (each tick).
    virtual void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) = 0;
    // A built kit's chop dropped on a lane.
    virtual void useChopOnLane (int chop, int lane) = 0;
    // What the band shows: its tab, the lane and the layer.
    virtual int soundBandSection() const noexcept = 0;
    virtual int soundBandLane() const noexcept = 0;
    virtual int soundBandLayer() const noexcept = 0;
    // The band's bounds in the window while it shows opaque over the given child of the window,
    // else empty: what of the lanes it covers.
    virtual juce::Rectangle<int> opaqueSoundBandAbove (const juce::Component& below) const = 0;
    // The chop strip: waiting for the phone or ready to record, the phone app open, the strip
    // emptied, its source row, whether it holds chops or a loop, whether it lies over an area.
    virtual bool isChopStripWaitingForPhone() = 0;
    virtual bool isChopStripReadyToRecord() = 0;
    virtual void setChopStripPhoneOpen (bool open) = 0;
    virtual void clearChopStrip() = 0;
    virtual void setChopStripInput (const ChopStripInput& input) = 0;
    virtual bool breakHasChops() = 0;
    virtual bool breakHasLoop() = 0;
    virtual bool chopStripCovers (juce::Rectangle<int> area) = 0;

protected:
    SoundRole() = default;
    SoundRole (const SoundRole&) = delete;
    SoundRole& operator= (const SoundRole&) = delete;
};
} // namespace editor
} // namespace dusker
