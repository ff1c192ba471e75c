#pragma once
// The phone link over a local mirror folder instead of the backend, for tests and development:
// whatever plays the phone writes "inbox.json" and the items' files, and reads back
// "acks.json", "drops.json" and the loops in "drops". It trusts the folder, so no user setting
// ever points it anywhere; names from the folder are only used as plain file names in it.
#include "online/InboxService.h"

namespace dusker
{
std::unique_ptr<InboxService> makeFolderInbox (const juce::File& mirrorFolder);
} // namespace dusker
