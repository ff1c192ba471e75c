/*
 * Keeps the token behind one lock, so a reader gets a whole value while another thread sets it.
 */
#include "online/DeviceToken.h"
#include <mutex>

namespace dusker::online
{
namespace
{
std::mutex tokenLock;
juce::String token;
} // namespace

juce::String currentDeviceToken()
{
    const std::lock_guard<std::mutex> l (tokenLock);
    return token;
}

void setCurrentDeviceToken (const juce::String& t)
{
    const std::lock_guard<std::mutex> l (tokenLock);
    token = t;
}
} // namespace dusker::online
