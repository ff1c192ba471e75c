#include "core/SharedInstance.h"
#include "online/PhoneDrops.h"
#include "online/PhoneInbox.h"

namespace dusker
{
std::shared_ptr<PhoneInbox> PhoneInbox::shared() { return SharedInstance<PhoneInbox>::get(); }
bool PhoneInbox::alive() { return SharedInstance<PhoneInbox>::alive(); }
std::shared_ptr<PhoneDrops> PhoneDrops::shared() { return SharedInstance<PhoneDrops>::get(); }
bool PhoneDrops::alive() { return SharedInstance<PhoneDrops>::alive(); }

PhoneDrops::Sender::Sender (PhoneDrops& owner) : drops (owner)
{
    const std::lock_guard<std::mutex> lock (drops.sendersLock);
    drops.senders.insert (this);
}

PhoneDrops::Sender::~Sender()
{
    const std::lock_guard<std::mutex> lock (drops.sendersLock);
    drops.senders.erase (this);
}

int PhoneDrops::senderCount() const
{
    const std::lock_guard<std::mutex> lock (sendersLock);
    return (int) senders.size();
}
} // namespace dusker
