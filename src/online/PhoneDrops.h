#pragma once
// The process-wide sender of loops to the companion app. Each processor keeps a Sender of
// its own, registered with the drops worker while it lives.
#include "online/PhoneService.h"
#include <set>

namespace dusker
{
class PhoneDrops : public PhoneService
{
public:
    PhoneDrops() : PhoneService ("Tolva phone drops") {}
    static std::shared_ptr<PhoneDrops> shared();
    static bool alive();

    class Sender
    {
    public:
        explicit Sender (PhoneDrops& owner);
        ~Sender();

    private:
        PhoneDrops& drops;
    };

    // A new sender, owned by the caller, registered until it is destroyed.
    std::unique_ptr<Sender> makeSender() { return std::make_unique<Sender> (*this); }
    int senderCount() const;

private:
    mutable std::mutex sendersLock;
    std::set<const Sender*> senders;
};
} // namespace dusker
