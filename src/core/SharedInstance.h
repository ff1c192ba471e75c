#pragma once
// One instance of a service per process, shared by every processor: made by the first user,
// kept alive by its holders, and made again after the last holder let it go.
#include <juce_core/juce_core.h>
#include <memory>

namespace dusker
{
template <typename Service>
class SharedInstance
{
public:
    // The live instance, made when none is alive. Safe from several threads at once.
    static std::shared_ptr<Service> get()
    {
        auto& h = holder();
        const juce::SpinLock::ScopedLockType lock (h.lock);
        if (auto live = h.instance.lock())
            return live;
        auto made = std::make_shared<Service>();
        h.instance = made;
        return made;
    }

    // Whether an instance is alive, without making one.
    static bool alive()
    {
        auto& h = holder();
        const juce::SpinLock::ScopedLockType lock (h.lock);
        return ! h.instance.expired();
    }

private:
    // Destroyed at exit, which only drops the weak reference.
    struct Holder
    {
        juce::SpinLock lock;
        std::weak_ptr<Service> instance;
    };

    static Holder& holder()
    {
        static Holder h;
        return h;
    }
};
} // namespace dusker
