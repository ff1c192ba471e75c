/*
 * Checks that an ActivityScope sets the text currentActivity() returns for as long as it lives,
 * and that other threads can read it.
 */
#include <gtest/gtest.h>
#include "diagnostics/ActivityScope.h"
#include <string>
#include <thread>

using dusker::diagnostics::ActivityScope;
using dusker::diagnostics::currentActivity;

TEST (ActivityScope, NestedScopesPutThePreviousActivityBack)
{
    EXPECT_EQ (currentActivity(), nullptr);
    {
        const ActivityScope outer ("loading a kit");
        EXPECT_STREQ (currentActivity(), "loading a kit");
        {
            const ActivityScope inner ("opening a session");
            EXPECT_STREQ (currentActivity(), "opening a session");
        }
        EXPECT_STREQ (currentActivity(), "loading a kit");
    }
    // With the outermost scope gone the answer is a null pointer again, not an empty text.
    EXPECT_EQ (currentActivity(), nullptr);
}

TEST (ActivityScope, AnotherThreadSeesTheCurrentActivity)
{
    // The hang watchdog reads it from its own thread.
    const ActivityScope scope ("exporting");
    std::string seen;
    // Null is tested first because a std::string must not be assigned from a null pointer.
    std::thread watchdog ([&] { seen = currentActivity() != nullptr ? currentActivity() : ""; });
    watchdog.join();
    EXPECT_EQ (seen, "exporting");
}
