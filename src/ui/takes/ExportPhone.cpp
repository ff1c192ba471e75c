/*
 * Translates the sender's phase into the state number by which ExportSheet picks its key text,
 * hint and note.
 */
#include "ui/takes/ExportPhone.h"

namespace dusker
{
ExportSheet::PhoneFace phoneFaceOf (const PhoneDrops::Sender::Status& status)
{
    using Phase = PhoneDrops::Phase;
    // Progress is filled in only for state 5 and the message only for state 8; otherwise both keep
    // their defaults. State 3 is not set here.
    ExportSheet::PhoneFace face;
    switch (status.phase)
    {
        case Phase::signInNeeded: face.state = 1; break;
        case Phase::noPhone: face.state = 2; break;
        case Phase::idle: face.state = 4; break;
        case Phase::preparing:
        case Phase::uploading: face.state = 5; face.progress = status.progress; break;
        case Phase::sent: face.state = 6; break;
        case Phase::delivered: face.state = 7; break;
        case Phase::failed: face.state = 8; face.message = status.message; break;
    }
    return face;
}
} // namespace dusker
