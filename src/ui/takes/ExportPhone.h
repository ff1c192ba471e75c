#pragma once
// The export sheet's phone row as the phone sender's status gives it.
#include "online/PhoneDrops.h"
#include "ui/takes/ExportSheet.h"

namespace dusker
{
ExportSheet::PhoneFace phoneFaceOf (const PhoneDrops::Sender::Status& status);
} // namespace dusker
