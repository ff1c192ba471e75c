// A small VST3 host of our own, on the interface headers alone: it loads the built bundle,
// attaches the plug-in's view to an X window, runs the host's side of the run loop, and ends as
// Steinberg's editorhost ends (the frame cleared before removed(), the view released, the
// module unloaded), then lets go of what the plug-in left registered with its run loop, as that
// host's run loop does when it is destroyed.
//
//   tolva_view_host BUNDLE exit
//   tolva_view_host BUNDLE sizes STATE_PREFIX   checkSizeConstraint answers, then host-set sizes
//                                               each followed by the component's state in a file
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace Steinberg;

// The interface headers only declare these iid members; each line here defines one. An interface
// whose iid is used below without its line fails at link time.
DEF_CLASS_IID (FUnknown)
DEF_CLASS_IID (IPluginBase)
DEF_CLASS_IID (IPluginFactory)
DEF_CLASS_IID (IBStream)
DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)
DEF_CLASS_IID (Linux::IRunLoop)
DEF_CLASS_IID (Linux::IEventHandler)
DEF_CLASS_IID (Linux::ITimerHandler)
DEF_CLASS_IID (Vst::IComponent)
DEF_CLASS_IID (Vst::IEditController)
DEF_CLASS_IID (Vst::IConnectionPoint)
DEF_CLASS_IID (Vst::IHostApplication)

namespace
{
// Reference counting for the host's own objects, which live on main's stack.
#define HOST_REFS                                   \
    uint32 PLUGIN_API addRef() override { return 1; } \
    uint32 PLUGIN_API release() override { return 1; }

// TUID is a 16-byte array, but as a parameter it decays to a pointer. sizeof (TUID) names the type
// and so compares all 16 bytes, where sizeof (a) would give a pointer's size.
bool sameIid (const TUID a, const TUID b)
{
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

struct HostApplication final : Vst::IHostApplication
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, Vst::IHostApplication::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    HOST_REFS
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* text = "Tolva view host";
        // Widens the ASCII text into 16-bit characters and stops once the terminator itself is
        // copied: 15 letters and spaces, then the zero at index 15. The bound of 128 is the size
        // of String128.
        for (int i = 0; i < 128; ++i)
            if ((name[i] = (Vst::TChar) text[i]) == 0)
                break;
        return kResultOk;
    }
    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }
};

// The host's run loop as Steinberg's editorhost keeps it: a reference to the handler for each
// descriptor, a descriptor registered once only, and one descriptor let go for each time its
// handler is unregistered.
struct RunLoop final : Linux::IRunLoop
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, Linux::IRunLoop::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    HOST_REFS
    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        // The check is by descriptor, so one handler may hold several entries, one for each
        // descriptor. It comes before addRef(), so a refused call leaves the handler's count as it
        // was.
        for (const auto& entry : handlers)
            if (entry.first == fd)
                return kInvalidArgument;
        handler->addRef();
        handlers.emplace_back (fd, handler);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        // Removes the first match alone: a handler registered for three descriptors needs three
        // calls. Returning straight after erase() matters, as erase() invalidates the iterator.
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->second == handler)
            {
                it->second->release();
                handlers.erase (it);
                return kResultTrue;
            }
        return kResultFalse;
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval ms) override
    {
        if (handler == nullptr || ms == 0)
            return kInvalidArgument;
        handler->addRef();
        // Counting starts at registration, so the first onTimer() comes one full interval later,
        // not at once.
        timers.push_back ({ handler, ms, std::chrono::steady_clock::now() });
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        for (auto it = timers.begin(); it != timers.end(); ++it)
            if (it->handler == handler)
            {
                it->handler->release();
                timers.erase (it);
                return kResultTrue;
            }
        return kResultFalse;
    }

    // Serves the handlers' descriptors and the timers for a while.
    void run (int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            // Built anew on each pass, since callbacks may register or unregister descriptors. The
            // 5 ms limit on poll() keeps the timers served when no descriptor is ready; with no
            // descriptors at all it is a plain sleep.
            std::vector<pollfd> fds;
            for (const auto& [fd, handler] : handlers)
                fds.push_back ({ fd, POLLIN, 0 });
            ::poll (fds.data(), (nfds_t) fds.size(), 5);
            // The descriptor is looked up again in the live list, so a handler that an earlier
            // callback of this pass removed is not called. The break is needed because onFDIsSet()
            // may have changed the list; descriptors are unique, so there is no second match to
            // find.
            for (const auto& p : fds)
                if ((p.revents & POLLIN) != 0)
                    for (size_t i = 0; i < handlers.size(); ++i)
                        if (handlers[i].first == p.fd)
                        {
                            handlers[i].second->onFDIsSet (p.fd);
                            break;
                        }
            const auto now = std::chrono::steady_clock::now();
            // Goes by index with the size read afresh, because onTimer() may add or remove timers
            // and so invalidate iterators.
            for (size_t i = 0; i < timers.size(); ++i)
                if (now - timers[i].last >= std::chrono::milliseconds (timers[i].interval))
                {
                    // Set before the call, after which index i may name another timer or none.
                    // Missed ticks are not made up: a 16 ms timer last served at 0 and seen at 40
                    // gets one call and is next due at 56.
                    timers[i].last = now;
                    timers[i].handler->onTimer();
                }
        }
    }

    struct Timer
    {
        Linux::ITimerHandler* handler;
        Linux::TimerInterval interval;
        std::chrono::steady_clock::time_point last;
    };
    std::vector<std::pair<Linux::FileDescriptor, Linux::IEventHandler*>> handlers;
    std::vector<Timer> timers;
};

// What the view receives through setFrame(). It also answers for the run loop, which is how a
// Linux plug-in view reaches the host's timers and descriptors.
struct Frame final : IPlugFrame
{
    explicit Frame (RunLoop& r) : loop (r) {}
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, IPlugFrame::iid))
        {
            *obj = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }
        if (sameIid (iid, Linux::IRunLoop::iid))
        {
            *obj = static_cast<Linux::IRunLoop*> (&loop);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    HOST_REFS
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;
        // Grants the size as asked and calls the view back with onSize() before returning, so the
        // plug-in must expect that call inside its own request. The X window is left as it is.
        size = *newSize;
        return view->onSize (newSize);
    }
    RunLoop& loop;
    ViewRect size;
};

// A stream into memory, for the component's state.
struct MemoryStream final : IBStream
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, IBStream::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    HOST_REFS
    tresult PLUGIN_API read (void*, int32, int32* numBytesRead) override
    {
        // The stream only collects what is written, so a read reports zero bytes and fails.
        if (numBytesRead != nullptr)
            *numBytesRead = 0;
        return kResultFalse;
    }
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* b = static_cast<const char*> (buffer);
        bytes.insert (bytes.end(), b, b + numBytes);
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult PLUGIN_API seek (int64, int32, int64* result) override
    {
        if (result != nullptr)
            *result = (int64) bytes.size();
        return kResultOk;
    }
    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = (int64) bytes.size();
        return kResultOk;
    }
    std::vector<char> bytes;
};

// Returns 2 so that main can leave with it directly; 1 is kept for registrations left behind.
int fail (const char* what)
{
    std::fprintf (stderr, "view host: %s\n", what);
    return 2;
}

// Gives null for a null object or a refused interface. A pointer it does return carries the
// reference queryInterface() took, so the caller must release it, as main does with both
// connection points.
template <typename T>
T* queryFrom (FUnknown* object)
{
    void* out = nullptr;
    return object != nullptr && object->queryInterface (T::iid, &out) == kResultOk ? static_cast<T*> (out) : nullptr;
}
} // namespace

// Builds component, controller and view in that order and takes them down before the module goes.
// The mode is compared with "sizes" only; another word gives the plain attach and close. Exit
// status is 0 when nothing stays registered, 1 when something does, 2 when setup fails.
int main (int argc, char** argv)
{
    if (argc < 3)
        return fail ("usage: tolva_view_host BUNDLE exit|sizes [STATE_PREFIX]");
    const std::string bundle = argv[1], mode = argv[2];
    const std::string statePrefix = argc > 3 ? argv[3] : "";
    // Without a window manager some of the plug-in's window properties name atoms nobody made.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    auto* module = dlopen ((bundle + "/Contents/x86_64-linux/Tolva.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr)
        return fail (dlerror());
    using Entry = bool (*) (void*);
    using Exit = bool (*)();
    using GetFactory = IPluginFactory* (*)();
    auto moduleEntry = (Entry) dlsym (module, "ModuleEntry");
    auto moduleExit = (Exit) dlsym (module, "ModuleExit");
    auto getFactory = (GetFactory) dlsym (module, "GetPluginFactory");
    // The order of the tests matters: ModuleEntry is called last, with the handle from dlopen,
    // once all three symbols are known to exist. It must succeed before the factory is asked for.
    if (moduleEntry == nullptr || moduleExit == nullptr || getFactory == nullptr || ! moduleEntry (module))
        return fail ("no module entry");

    // These live outside the inner scope because the loop is read after the module is closed.
    // frame keeps a reference to loop, so loop comes first.
    HostApplication host;
    RunLoop loop;
    Frame frame (loop);
    int status = 0;
    {
        auto* factory = getFactory();
        if (factory == nullptr)
            return fail ("no factory");
        TUID componentId {};
        bool found = false;
        for (int32 i = 0; i < factory->countClasses() && ! found; ++i)
        {
            PClassInfo info;
            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                std::memcpy (componentId, info.cid, sizeof (TUID));
                found = true;
            }
        }
        Vst::IComponent* component = nullptr;
        if (! found || factory->createInstance (componentId, Vst::IComponent::iid, (void**) &component) != kResultOk
            || component == nullptr || component->initialize (&host) != kResultOk)
            return fail ("no component");
        TUID controllerId {};
        Vst::IEditController* controller = nullptr;
        // The controller is a class of its own, named by the component. A component that names
        // none ends here.
        if (component->getControllerClassId (controllerId) != kResultOk
            || factory->createInstance (controllerId, Vst::IEditController::iid, (void**) &controller) != kResultOk
            || controller == nullptr || controller->initialize (&host) != kResultOk)
            return fail ("no controller");
        auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component);
        auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);
        if (componentPoint == nullptr || controllerPoint == nullptr)
            return fail ("no connection points");
        // Joined directly and in both directions, so that either side can send messages to the
        // other; both links are undone before the points are released.
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);

        auto* view = controller->createView (Vst::ViewType::kEditor);
        if (view == nullptr || view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
            return fail ("no view");
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return fail ("no display");
        // Larger than the biggest size set below, 2200x1336, so the window need not follow the
        // view.
        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 2400, 1400, 0, 0, 0);
        XMapWindow (display, window);
        // Sends the requests and waits for the server. A view that uses its own X connection could
        // otherwise name a window the server has not made yet.
        XSync (display, False);

        // Set before attached(), so the view can already find the run loop while it attaches.
        view->setFrame (&frame);
        if (view->attached ((void*) (uintptr_t) window, kPlatformTypeX11EmbedWindowID) != kResultOk)
            return fail ("not attached");
        loop.run (600);

        if (mode == "sizes")
        {
            std::printf ("canResize %d\n", view->canResize() == kResultTrue ? 1 : 0);
            const int asked[][2] = { { 128, 128 }, { 600, 400 }, { 600, 365 }, { 5000, 5000 }, { 1650, 1002 }, { 1400, 1000 } };
            for (const auto& a : asked)
            {
                ViewRect r (0, 0, a[0], a[1]);
                const auto result = view->checkSizeConstraint (&r);
                std::printf ("constraint %dx%d %d %dx%d\n", a[0], a[1], result == kResultTrue ? 1 : 0, r.getWidth(), r.getHeight());
            }
            // Sizes a host sets, each one the plug-in asked for at some scale, and the state after.
            const int set[][2] = { { 1375, 835 }, { 1650, 1002 }, { 2200, 1336 }, { 1100, 668 }, { 1925, 1169 } };
            int k = 0;
            // Against 1100x668 these are 1.25, 1.5, 2, 1 and 1.75 times the size, so the view is
            // made both larger and smaller.
            for (const auto& s : set)
            {
                ViewRect r (0, 0, s[0], s[1]);
                view->checkSizeConstraint (&r);
                view->onSize (&r);
                loop.run (200);
                ViewRect now;
                view->getSize (&now);
                MemoryStream state;
                component->getState (&state);
                const auto file = statePrefix + std::to_string (k++);
                // The temporary stream is closed at the end of this statement, so the file is
                // complete before its name is printed.
                std::ofstream (file, std::ios::binary).write (state.bytes.data(), (std::streamsize) state.bytes.size());
                std::printf ("set %dx%d size %dx%d state %s\n", s[0], s[1], now.getWidth(), now.getHeight(), file.c_str());
            }
        }

        // As Steinberg's editorhost closes its window.
        view->setFrame (nullptr);
        view->removed();
        view->release();
        XDestroyWindow (display, window);
        XCloseDisplay (display);
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        componentPoint->release();
        controllerPoint->release();
        // terminate() comes before the final release(), and both objects go before the factory and
        // moduleExit().
        controller->terminate();
        component->terminate();
        controller->release();
        component->release();
        factory->release();
    }
    moduleExit();
    dlclose (module);

    // The run loop goes last, letting go of whatever is still registered with it.
    const auto leftHandlers = loop.handlers.size(), leftTimers = loop.timers.size();
    std::printf ("left registered: %zu handlers, %zu timers\n", leftHandlers, leftTimers);
    // Puts the count out now, so it is not lost in the buffer if a release() below brings the
    // process down.
    std::fflush (stdout);
    // The module was closed above, so these calls need the handler's code to be still mapped.
    for (auto& [fd, handler] : loop.handlers)
        handler->release();
    for (auto& timer : loop.timers)
        timer.handler->release();
    if (leftHandlers != 0 || leftTimers != 0)
        status = 1;
    // Printed with status 1 as well: it shows that the releases above returned.
    std::printf ("clean exit\n");
    return status;
}
