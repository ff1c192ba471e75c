/*
 * Defines the accessors of both phone services in one place, each a plain forward to the
 * SharedInstance of its own type.
 */
#include "core/SharedInstance.h"
#include "online/PhoneDrops.h"
#include "online/PhoneInbox.h"

namespace dusker
{
std::shared_ptr<PhoneInbox> PhoneInbox::shared() { return SharedInstance<PhoneInbox>::get(); }
bool PhoneInbox::alive() { return SharedInstance<PhoneInbox>::alive(); }
std::shared_ptr<PhoneDrops> PhoneDrops::shared() { return SharedInstance<PhoneDrops>::get(); }
bool PhoneDrops::alive() { return SharedInstance<PhoneDrops>::alive(); }
} // namespace dusker
