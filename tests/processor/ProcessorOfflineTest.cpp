// A build that names no backend keeps every online service unconnected: the processor's library
// and phone services never connect, and the backend session never starts, so no update check,
// catalogue, inbox poll or picture request is ever sent.
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "core/AppSettings.h"
#include "online/BackendSession.h"
#include "processor/DuskerProcessor.h"

using namespace dusker;

TEST (ProcessorOffline, WithoutABackendAddressNothingConnects)
{
    const test::TempDataRoot root;
    const auto built = online::defaultBackendSettings();
    EXPECT_EQ (built.baseAddress, "");
    EXPECT_EQ (built.imageHost, "");
    EXPECT_TRUE (built.downloadHosts.isEmpty());
    const auto previous = online::backendSettings();
    online::setBackendSettings (built);
    EXPECT_FALSE (online::onlineServicesConnect());

    {
        DuskerProcessor p;
        ASSERT_NE (p.getLibrarySync(), nullptr);
        EXPECT_FALSE (p.getLibrarySync()->service->isConnected());
        EXPECT_TRUE (PhoneInbox::shared()->isStarted());
        EXPECT_FALSE (PhoneInbox::shared()->isConnected());
        EXPECT_FALSE (PhoneDrops::shared()->isConnected());
        EXPECT_FALSE (p.sendLoopToPhone ("Night Loop"));
    }

    auto app = AppSettings::load();
    app.lastUpdateCheck = 0; // long ago: a session with a backend would check at once
    ASSERT_TRUE (app.save());
    BackendSession session { BackendSession::Options() };
    session.start();
    session.checkForUpdates();
    EXPECT_FALSE (session.isStarted());
    testsupport::runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (session.updateStatus().message, "");
    online::setBackendSettings (previous);
}
