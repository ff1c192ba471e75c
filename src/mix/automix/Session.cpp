/*
 * Builds sessions whose lanes all start with the same tone figures.
 */
#include "mix/automix/Session.h"

namespace dusker::automix
{
Session::Session()
{
    tone.fill ({ -20.0f, -10.0f, 0.0f, 0.0f });
}

std::shared_ptr<Session> makeSession()
{
    return std::make_shared<Session>();
}
} // namespace dusker::automix
