#include "online/InboxService.h"

namespace dusker::online
{
namespace
{
class UnconnectedInbox : public InboxService
{
public:
    bool isConnected() const override { return false; }
};
} // namespace

std::unique_ptr<InboxService> makeUnconnectedInbox()
{
    return std::make_unique<UnconnectedInbox>();
}
} // namespace dusker::online
