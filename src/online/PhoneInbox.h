#pragma once
// The process-wide phone inbox: recordings and kits sent from the companion app.
#include "online/PhoneService.h"

namespace dusker
{
class PhoneInbox : public PhoneService
{
public:
    PhoneInbox() : PhoneService ("Tolva phone inbox") {}
    static std::shared_ptr<PhoneInbox> shared();
    static bool alive();
};
} // namespace dusker
