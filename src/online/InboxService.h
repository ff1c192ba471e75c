#pragma once
// The phone link's transport as the phone services see it.
#include <functional>
#include <memory>

namespace dusker
{
class InboxService
{
public:
    virtual ~InboxService() = default;
    virtual bool isConnected() const = 0;
};

using InboxServiceFactory = std::function<std::unique_ptr<InboxService>()>;

namespace online
{
// A service that is never connected (for plug-in scanners).
std::unique_ptr<InboxService> makeUnconnectedInbox();
} // namespace online
} // namespace dusker
