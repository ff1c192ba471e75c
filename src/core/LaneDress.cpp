#include "core/LaneDress.h"

namespace dusker
{
LaneDress::LaneDress() noexcept
{
    // A dress holds nothing until it is dressed: unlike a lane's rack, no module is on.
    modules.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (modules, id) = false;
}

bool LaneDress::isActive() const noexcept
{
    return modules.insertedMask > 0 || eq.isShaping() || saturate > 0.0f || dust > 0.0f || reverb > 0.0f;
}
} // namespace dusker
