#pragma once
// Lets MIDI notes play the chop voices while the editor holds a chop bank.
#include "processor/ChopVoices.h"
#include "processor/PadInput.h"

namespace dusker
{
class ChopNoteTarget final : public ChopNotes
{
public:
    explicit ChopNoteTarget (ChopVoices& v) noexcept : voices (v) {}

    int holdBankForNote() noexcept override
    {
        const auto* bank = voices.syncBank();
        return bank != nullptr ? bank->numPicks : -1;
    }
    void trigger (int index, float velocity) noexcept override { voices.trigger (index, velocity); }

private:
    ChopVoices& voices;
};
} // namespace dusker
