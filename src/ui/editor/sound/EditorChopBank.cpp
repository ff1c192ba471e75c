// The chop strip's bank on its way to the audio thread, and the pad keys that audition it.
#include "ui/editor/sound/SoundSection.h"

namespace dusker
{
void editor::SoundSection::adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank)
{
    // The chop voices keep the bank alive before the audio thread can see it, and release it
    // only once that thread has moved on (the tick's releaseUnusedBanks).
    dusker.getChopVoices().publishBank (std::move (bank));
}

bool editor::SoundSection::playChopKey (int pad, float velocity)
{
    auto& strip = breaks.strip();
    if (! dusker.getChopVoices().hasBank() || pad < 0 || pad >= (int) strip.chopColumns().size())
        return false;
    // The bank starts with each column's pick, so key i plays column i.
    dusker.getChopVoices().push (pad, velocity);
    strip.flashColumn (pad);
    return true;
}
} // namespace dusker
