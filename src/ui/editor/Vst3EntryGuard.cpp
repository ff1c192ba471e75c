// Tolva's own VST3 entry: JUCE's factory (built under the name juceGetPluginFactory) behind a
// thin guard around the views it makes. JUCE 7.0.5's view gives up its run-loop handler in
// removed() only through the frame it still has, and unregisters it once although it registered
// it for each of its descriptors. A host that clears the frame first (as Steinberg's editorhost
// does at exit), or lets go of one descriptor per unregistration (as that host does), keeps the
// handler and calls into it once the plug-in is unloaded. The guard keeps the frame's clearing
// back until after removed(), and unregisters a handler as often as it was registered.
// Everything else goes through to JUCE's objects as it is.
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

// Wraps each layer a host walks through, so that the view's frame and handler calls can be
// corrected on their way. GetPluginFactory hands out a FactoryGuard; its createInstance wraps edit
// controllers, whose createView wraps views, and a view's setFrame gives the inner view a
// FrameRelay in place of the host's frame. On Linux that relay answers the run loop query with a
// RunLoopRelay. The guards own references to what they wrap and give them back in their
// destructors.
extern "C" Steinberg::IPluginFactory* PLUGIN_API juceGetPluginFactory();

namespace dusker::vst3entry
{
using namespace Steinberg;

namespace
{
// An interface id is sixteen raw bytes that may include zeros, so the whole array is compared and
// not a string.
bool sameId (const TUID a, const TUID b) noexcept
{
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

// A counted object that deletes itself with its last reference.
class Counted
{
public:
    // Virtual, because countDown() deletes through this base and the derived destructor has to run
    // to release what it wraps.
    virtual ~Counted() = default;
    uint32 countUp() noexcept { return ++count; }
    uint32 countDown() noexcept
    {
        // Kept in a local, since the member is gone after the delete; when two holders let go at
        // once, just the one that gets zero deletes.
        const auto left = --count;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // Starts at one, the creator's own reference, so a new guard can be handed out without a
    // further addRef.
    std::atomic<uint32> count { 1 };
};

#if SMTG_OS_LINUX
// The host's run loop as the plug-in's views see it: each handler is unregistered from the
// host once for every descriptor it was registered for. One per host run loop, for the life of
// the module, since JUCE keeps the loop it was given until its handler goes.
class RunLoopRelay final : public Linux::IRunLoop
{
public:
    explicit RunLoopRelay (Linux::IRunLoop* l) : loop (l) {}

    // Finds the relay by the host loop's address and makes one at the first ask, so that a handler
    // registered after one query and unregistered after a later one meets the same lists.
    static Linux::IRunLoop* of (Linux::IRunLoop* host)
    {
        static std::vector<std::unique_ptr<RunLoopRelay>> relays;
        for (auto& relay : relays)
            if (relay->loop == host)
                return relay.get();
        relays.push_back (std::make_unique<RunLoopRelay> (host));
        return relays.back().get();
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameId (iid, FUnknown::iid) || sameId (iid, Linux::IRunLoop::iid))
        {
            *obj = static_cast<Linux::IRunLoop*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // Constant counts: the list in of() owns the relay, so no release may delete it.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        return kept (handlers, handler, loop->registerEventHandler (handler, fd));
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        return letGo (handlers, handler, [this] (Linux::IEventHandler* h) { return loop->unregisterEventHandler (h); });
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        return kept (timers, handler, loop->registerTimer (handler, milliseconds));
    }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        return letGo (timers, handler, [this] (Linux::ITimerHandler* h) { return loop->unregisterTimer (h); });
    }

private:
    // Adds one entry per registration the host accepted, so a handler stands in the list as often
    // as the host holds it: three descriptors give three entries.
    template <typename Handler>
    static tresult kept (std::vector<Handler*>& registered, Handler* handler, tresult result)
    {
        if (result == kResultTrue || result == kResultOk)
            registered.push_back (handler);
        return result;
    }

    // The first unregistration's answer is the host's; the others are for hosts that let go of
    // one descriptor at a time.
    template <typename Handler, typename Unregister>
    static tresult letGo (std::vector<Handler*>& registered, Handler* handler, Unregister&& unregister)
    {
        // With three entries the host is called once below and twice in the loop (i = 2, then 1).
        // A handler with one entry, or none, gets just the first call, so the host still answers
        // for a handler not listed here.
        const auto times = std::count (registered.begin(), registered.end(), handler);
        // The entries go whatever the host answers, so a repeated unregistration is passed on once
        // and not multiplied again.
        registered.erase (std::remove (registered.begin(), registered.end(), handler), registered.end());
        const auto result = unregister (handler);
        for (auto i = times - 1; i > 0; --i)
            unregister (handler);
        return result;
    }

    Linux::IRunLoop* loop;
    std::vector<Linux::IEventHandler*> handlers;
    std::vector<Linux::ITimerHandler*> timers;
};
#endif

class ViewGuard;

// The frame JUCE's view is given: the host's, with the guard named as the view it resizes.
class FrameRelay final : public IPlugFrame
{
public:
    explicit FrameRelay (ViewGuard& g) : guard (g) {}

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameId (iid, FUnknown::iid) || sameId (iid, IPlugFrame::iid))
        {
            // Counts on the guard, as the relay is a member of it and cannot live longer.
            addRef();
            *obj = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }
        if (host == nullptr)
        {
            *obj = nullptr;
            return kNoInterface;
        }
#if SMTG_OS_LINUX
        // This still works while cleared is set, as host stays in place until the view's removed()
        // has returned: the view can fetch the loop then and give up its handler.
        if (sameId (iid, Linux::IRunLoop::iid))
        {
            void* loop = nullptr;
            if (host->queryInterface (iid, &loop) != kResultOk || loop == nullptr)
            {
                *obj = nullptr;
                return kNoInterface;
            }
            *obj = RunLoopRelay::of (static_cast<Linux::IRunLoop*> (loop));
            // No count is taken for the loop's relay, whose addRef changes nothing.
            return kResultOk;
        }
#endif
        return host->queryInterface (iid, obj);
    }
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;
    tresult PLUGIN_API resizeView (IPlugView*, ViewRect* newSize) override;

    // Held without a reference of its own: the host's frame must stay valid until the guard drops
    // it, which after an early clearing is at the end of removed().
    IPlugFrame* host = nullptr;
    bool cleared = false;  // the host has cleared its frame; it resizes nothing more

private:
    ViewGuard& guard;
};

class ViewGuard final : public IPlugView, public Counted
{
public:
    // Takes over the caller's reference to the view without adding one; the destructor gives it
    // back.
    explicit ViewGuard (IPlugView* v) : view (v) {}
    ~ViewGuard() override { view->release(); }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameId (iid, FUnknown::iid) || sameId (iid, IPlugView::iid))
        {
            addRef();
            *obj = static_cast<IPlugView*> (this);
            return kResultOk;
        }
        return view->queryInterface (iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return countUp(); }
    uint32 PLUGIN_API release() override { return countDown(); }

    tresult PLUGIN_API isPlatformTypeSupported (FIDString type) override { return view->isPlatformTypeSupported (type); }
    tresult PLUGIN_API attached (void* parent, FIDString type) override
    {
        const auto result = view->attached (parent, type);
        // A failed attach leaves this false, so a frame cleared afterwards goes through to the
        // view at once.
        isAttached = result == kResultOk;
        return result;
    }
    tresult PLUGIN_API removed() override
    {
        // The view goes first, while relay.host is still set, because it reaches the run loop
        // through its frame. When the host cleared the frame early, cleared is set, the view
        // unregisters during this call, and the delayed clearing follows below. In the usual order
        // cleared is false, and the host's later setFrame (nullptr) goes straight through.
        const auto result = view->removed();
        isAttached = false;
        if (relay.cleared)
        {
            view->setFrame (nullptr);
            relay.host = nullptr;
            relay.cleared = false;
        }
        return result;
    }
    tresult PLUGIN_API onWheel (float distance) override { return view->onWheel (distance); }
    tresult PLUGIN_API onKeyDown (char16 key, int16 keyCode, int16 modifiers) override
    {
        return view->onKeyDown (key, keyCode, modifiers);
    }
    tresult PLUGIN_API onKeyUp (char16 key, int16 keyCode, int16 modifiers) override
    {
        return view->onKeyUp (key, keyCode, modifiers);
    }
    tresult PLUGIN_API getSize (ViewRect* size) override { return view->getSize (size); }
    tresult PLUGIN_API onSize (ViewRect* newSize) override { return view->onSize (newSize); }
    tresult PLUGIN_API onFocus (TBool state) override { return view->onFocus (state); }
    tresult PLUGIN_API setFrame (IPlugFrame* frame) override
    {
        if (frame == nullptr && isAttached)
        {
            // Kept until removed(), which still needs the frame's run loop.
            relay.cleared = true;
            // The host is told the clearing worked although the view still has its frame; from
            // here on resizeView() refuses.
            return kResultTrue;
        }
        // A new frame replaces the old one even while attached and calls off a clearing still
        // pending.
        relay.host = frame;
        relay.cleared = false;
        return view->setFrame (frame != nullptr ? &relay : nullptr);
    }
    tresult PLUGIN_API canResize() override { return view->canResize(); }
    tresult PLUGIN_API checkSizeConstraint (ViewRect* rect) override { return view->checkSizeConstraint (rect); }

private:
    friend class FrameRelay;
    IPlugView* view;
    FrameRelay relay { *this };
    bool isAttached = false;
};

uint32 PLUGIN_API FrameRelay::addRef()
{
    return guard.addRef();
}

uint32 PLUGIN_API FrameRelay::release()
{
    return guard.release();
}

tresult PLUGIN_API FrameRelay::resizeView (IPlugView*, ViewRect* newSize)
{
    // Testing host alone would not do: after an early clearing it is still set for the run loop's
    // sake.
    if (host == nullptr || cleared)
        return kResultFalse;
    // The host was given the guard as its view, so the guard is named here and not the view passed
    // in.
    return host->resizeView (&guard, newSize);
}

// JUCE's edit controller, whose views come guarded.
class ControllerGuard final : public Vst::IEditController, public Counted
{
public:
    explicit ControllerGuard (Vst::IEditController* c) : controller (c) {}
    ~ControllerGuard() override { controller->release(); }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        // One cast serves all three ids, since IEditController derives from IPluginBase and that
        // from FUnknown. Other ids are answered by JUCE's controller itself, and calls through
        // those pointers bypass the guard.
        if (sameId (iid, FUnknown::iid) || sameId (iid, IPluginBase::iid) || sameId (iid, Vst::IEditController::iid))
        {
            addRef();
            *obj = static_cast<Vst::IEditController*> (this);
            return kResultOk;
        }
        return controller->queryInterface (iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return countUp(); }
    uint32 PLUGIN_API release() override { return countDown(); }

    tresult PLUGIN_API initialize (FUnknown* context) override { return controller->initialize (context); }
    tresult PLUGIN_API terminate() override { return controller->terminate(); }
    tresult PLUGIN_API setComponentState (IBStream* state) override { return controller->setComponentState (state); }
    tresult PLUGIN_API setState (IBStream* state) override { return controller->setState (state); }
    tresult PLUGIN_API getState (IBStream* state) override { return controller->getState (state); }
    int32 PLUGIN_API getParameterCount() override { return controller->getParameterCount(); }
    tresult PLUGIN_API getParameterInfo (int32 index, Vst::ParameterInfo& info) override
    {
        return controller->getParameterInfo (index, info);
    }
    tresult PLUGIN_API getParamStringByValue (Vst::ParamID id, Vst::ParamValue value, Vst::String128 text) override
    {
        return controller->getParamStringByValue (id, value, text);
    }
    tresult PLUGIN_API getParamValueByString (Vst::ParamID id, Vst::TChar* text, Vst::ParamValue& value) override
    {
        return controller->getParamValueByString (id, text, value);
    }
    Vst::ParamValue PLUGIN_API normalizedParamToPlain (Vst::ParamID id, Vst::ParamValue value) override
    {
        return controller->normalizedParamToPlain (id, value);
    }
    Vst::ParamValue PLUGIN_API plainParamToNormalized (Vst::ParamID id, Vst::ParamValue value) override
    {
        return controller->plainParamToNormalized (id, value);
    }
    Vst::ParamValue PLUGIN_API getParamNormalized (Vst::ParamID id) override { return controller->getParamNormalized (id); }
    tresult PLUGIN_API setParamNormalized (Vst::ParamID id, Vst::ParamValue value) override
    {
        return controller->setParamNormalized (id, value);
    }
    tresult PLUGIN_API setComponentHandler (Vst::IComponentHandler* handler) override
    {
        return controller->setComponentHandler (handler);
    }
    IPlugView* PLUGIN_API createView (FIDString name) override
    {
        // The new view's reference passes to the guard, whose own first count is the host's. A
        // null view stays null, so the host still sees that there is none for this name.
        auto* view = controller->createView (name);
        return view != nullptr ? new ViewGuard (view) : nullptr;
    }

private:
    Vst::IEditController* controller;
};

class FactoryGuard final : public IPluginFactory3, public Counted
{
public:
    explicit FactoryGuard (IPluginFactory* f) : factory (f)
    {
        void* three = nullptr;
        // A successful query adds a second reference to JUCE's factory, which the destructor gives
        // back along with the first.
        if (factory->queryInterface (IPluginFactory3::iid, &three) == kResultOk)
            factory3 = static_cast<IPluginFactory3*> (three);
    }
    ~FactoryGuard() override;

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        // The second and third interfaces are offered together or not at all: without factory3, a
        // host asking for either learns here that it is absent.
        if (sameId (iid, FUnknown::iid) || sameId (iid, IPluginFactory::iid)
            || (factory3 != nullptr && (sameId (iid, IPluginFactory2::iid) || sameId (iid, IPluginFactory3::iid))))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return countUp(); }
    uint32 PLUGIN_API release() override { return countDown(); }

    tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) override { return factory->getFactoryInfo (info); }
    int32 PLUGIN_API countClasses() override { return factory->countClasses(); }
    tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) override { return factory->getClassInfo (index, info); }
    tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) override
    {
        return factory3 != nullptr ? factory3->getClassInfo2 (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) override
    {
        return factory3 != nullptr ? factory3->getClassInfoUnicode (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API setHostContext (FUnknown* context) override
    {
        return factory3 != nullptr ? factory3->setHostContext (context) : kNotImplemented;
    }

    tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) override
    {
        const auto result = factory->createInstance (cid, iid, obj);
        // The class lookup comes last, once there is an object to wrap. Failures and objects of
        // other classes go back to the host as they came.
        if (result != kResultOk || obj == nullptr || *obj == nullptr || ! isController (cid))
            return result;
        // The controller as the host asked for it, given again through the guard.
        auto* asked = static_cast<FUnknown*> (*obj);
        void* found = nullptr;
        if (asked->queryInterface (Vst::IEditController::iid, &found) != kResultOk)
            return result;
        // The pointer found has a reference of its own, so the one from createInstance can go
        // without destroying the controller: one more from the query, one less here.
        asked->release();
        auto* guard = new ControllerGuard (static_cast<Vst::IEditController*> (found));
        TUID asks;
        // The id arrives as a character pointer but is raw bytes, so its fixed length is copied
        // and no terminator is looked for.
        std::memcpy (asks, iid, sizeof (TUID));
        const auto given = guard->queryInterface (asks, obj);
        // Drops the creator's reference. If the guard answered the id itself, its count went 1, 2,
        // 1 and the host holds the last one. If the id was passed on to the controller, the count
        // reaches zero here: the guard goes and releases its controller, while a pointer the host
        // received keeps its own reference.
        guard->release();
        return given;
    }

private:
    // The first class with this id decides by its category. An entry the factory cannot describe
    // is passed over, and an unknown id counts as no controller.
    bool isController (FIDString cid)
    {
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;
            if (factory->getClassInfo (i, &info) == kResultOk && std::memcmp (info.cid, cid, sizeof (TUID)) == 0)
                return std::strcmp (info.category, kVstComponentControllerClass) == 0;
        }
        return false;
    }

    IPluginFactory* factory;
    IPluginFactory3* factory3 = nullptr;
};

// The factory guard now alive, or null. It holds no count of its own, so the hosts' references
// alone decide when the guard goes.
FactoryGuard* theFactory = nullptr;

FactoryGuard::~FactoryGuard()
{
    if (factory3 != nullptr)
        factory3->release();
    factory->release();
    // Without this the next GetPluginFactory() would add a reference to a deleted object instead
    // of building a new guard.
    theFactory = nullptr;
}
} // namespace
} // namespace dusker::vst3entry

// Hosts find the factory by this name.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    using dusker::vst3entry::theFactory;
    // The call that builds the guard returns it with its initial count of one as the host's
    // reference; calls while it lives add one each. After the last release a further call starts
    // afresh. If JUCE gives no factory, null is returned.
    if (theFactory != nullptr)
        theFactory->addRef();
    else if (auto* factory = juceGetPluginFactory())
        theFactory = new dusker::vst3entry::FactoryGuard (factory);
    return theFactory;
}
