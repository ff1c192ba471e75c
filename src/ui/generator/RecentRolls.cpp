/*
 * Keeps recently rolled bars in memory and in a JSON file. remember() queues a roll in `pending`
 * and arms the timer; the timer or the destructor runs save(), which re-reads the file under the
 * lock, puts the pending rolls in front and replaces the file. load() returns the bars of both
 * lists and takes no lock. `loaded` mirrors the file as last read or written, and `pending` is
 * cleared once a write has succeeded.
 */
#include "ui/generator/RecentRolls.h"
#include "core/ProcessLock.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include <algorithm>

namespace dusker
{
namespace
{
// Key and place of each group's 16 bytes in a bar record, in the order the file writes them.
struct BarKey
{
    const char* key;
    int offset;
};
// readBar() depends on this order: the first four entries are required, the last four are read as
// hits and mains pairs. An offset is group * 16, plus 64 for mains, so "snareMain" is 64 + 16 =
// 80.
constexpr BarKey barKeys[8] { { "kick", 0 },  { "kickMain", 64 }, { "snare", 16 }, { "snareMain", 80 },
                              { "hats", 32 }, { "hatsMain", 96 }, { "perc", 48 },  { "percMain", 112 } };

// Checks the whole string before writing, so a failed read leaves `out` untouched.
bool readDigits (const juce::var& value, std::uint8_t* out)
{
    if (! value.isString())
        return false;
    const auto text = value.toString();
    if (text.length() != 16)
        return false;
    for (int i = 0; i < 16; ++i)
        if (! juce::CharacterFunctions::isDigit (text[i]))
            return false;
    for (int i = 0; i < 16; ++i)
        out[i] = (std::uint8_t) (text[i] - '0');
    return true;
}

juce::String digits (const BarRecord& r, int offset)
{
    juce::String s;
    // One character per step leaves room for a single digit, so a count of 12 is written as 9.
    for (int i = 0; i < 16; ++i)
        s << juce::String::charToString ((juce::juce_wchar) ('0' + std::min<int> (r[(size_t) (offset + i)], 9)));
    return s;
}

bool readBar (const juce::var& bar, BarRecord& r)
{
    r = {};
    // Kick and snare are required: if one of the four strings is missing or malformed, the whole
    // bar is rejected.
    for (int i = 0; i < 4; ++i)
        if (! readDigits (bar[barKeys[i].key], r.data() + barKeys[i].offset))
            return false;
    // Hats and percussion are optional, but count only as a complete pair. Reading into a copy
    // keeps valid hits from staying behind when their mains are malformed; the group then remains
    // all zero.
    for (int pair = 2; pair < 4; ++pair)
    {
        const auto& hits = barKeys[2 * pair];
        const auto& mains = barKeys[2 * pair + 1];
        BarRecord trial = r;
        if (readDigits (bar[hits.key], trial.data() + hits.offset)
            && readDigits (bar[mains.key], trial.data() + mains.offset))
            r = trial;
    }
    return true;
}

// Earlier entries win: a roll already in `out` is skipped, and the limit covers what previous
// calls appended.
void appendMerged (std::vector<RecentRoll>& out, const std::vector<RecentRoll>& rolls)
{
    for (const auto& roll : rolls)
    {
        if ((int) out.size() >= recentrolls::maxRolls)
            return;
        if (std::find (out.begin(), out.end(), roll) == out.end())
            out.push_back (roll);
    }
}

// A missing file gets size -1, which no existing file can have, so its appearing or vanishing
// shows as a change.
std::pair<juce::int64, juce::int64> fileStamp (const juce::File& f)
{
    if (! f.existsAsFile())
        return { 0, -1 };
    return { f.getLastModificationTime().toMilliseconds(), f.getSize() };
}
} // namespace

juce::File recentRollsFile()
{
    // Without a data root the result is an empty File, which RollMemory takes as having no store:
    // nothing is read, written or scheduled.
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Recent rolls.json");
}

juce::String recentRollsLockName (const juce::File& store)
{
    // Hashes the path so that instances given the same path agree on the name. Each character is
    // added after multiplying by 101, so "ab" gives 97 * 101 + 98 = 9895; long paths wrap around
    // in unsigned arithmetic.
    std::uint64_t hash = 0;
    for (auto p = store.getFullPathName().getCharPointer(); ! p.isEmpty(); ++p)
        hash = hash * 101u + (std::uint64_t) *p;
    return "TolvaRecentRolls-" + juce::String ((juce::int64) hash);
}

std::vector<RecentRoll> parseRecentRolls (const juce::var& root)
{
    std::vector<RecentRoll> rolls;
    const auto* array = root["rolls"].getArray();
    if (array == nullptr)
        return rolls;
    for (const auto& roll : *array)
    {
        const auto* bars = roll["bars"].getArray();
        if (bars == nullptr)
            continue;
        RollBarsList read;
        for (const auto& bar : *bars)
        {
            BarRecord r;
            if (readBar (bar, r))
                read.push_back (r);
        }
        // remember() normalises its rolls in the same way, so equal rolls compare equal whether
        // they come from the file or from memory. The comparison includes the order of the bars.
        read = distinctBars (read);
        if (read.empty() || std::find (rolls.begin(), rolls.end(), read) != rolls.end())
            continue;
        rolls.push_back (std::move (read));
        if ((int) rolls.size() >= recentrolls::maxRolls)
            break;
    }
    return rolls;
}

juce::var recentRollsJson (const std::vector<RecentRoll>& rolls)
{
    juce::Array<juce::var> out;
    for (const auto& roll : rolls)
    {
        juce::Array<juce::var> bars;
        for (const auto& r : roll)
        {
            // DynamicObject is reference-counted; the juce::var made from it below takes
            // ownership.
            auto* bar = new juce::DynamicObject();
            for (const auto& k : barKeys)
                bar->setProperty (k.key, digits (r, k.offset));
            bars.add (juce::var (bar));
        }
        auto* object = new juce::DynamicObject();
        object->setProperty ("bars", bars);
        out.add (juce::var (object));
    }
    return out;
}

RollMemory::RollMemory (juce::File store) : file (std::move (store)) {}

RollMemory::~RollMemory()
{
    // Writes out a roll that is still waiting for the timer.
    save();
}

// A missing, oversized or unreadable file leaves `root` void, which parses to an empty list.
// save() also uses `root` to carry over the other properties.
std::vector<RecentRoll> RollMemory::readFile (juce::var& root) const
{
    root = juce::var();
    if (file.existsAsFile() && file.getSize() <= recentrolls::maxFileBytes)
        if (! readOutsideJsonFile (file, 16, root, recentrolls::maxFileBytes))
            root = juce::var();
    return parseRecentRolls (root);
}

void RollMemory::noteFile()
{
    std::tie (fileTime, fileSize) = fileStamp (file);
    hasLoaded = true;
}

std::vector<RecentRoll> RollMemory::merged() const
{
    std::vector<RecentRoll> out;
    appendMerged (out, pending);
    appendMerged (out, loaded);
    return out;
}

RollBarsList RollMemory::load()
{
    if (file != juce::File())
    {
        // The stamp is taken before the read. If another instance replaces the file in between,
        // the older stamp no longer matches and the next load() reads again.
        const auto stamp = fileStamp (file);
        if (! hasLoaded || stamp.first != fileTime || stamp.second != fileSize)
        {
            juce::var root;
            loaded = readFile (root);
            fileTime = stamp.first;
            fileSize = stamp.second;
            hasLoaded = true;
        }
    }
    RollBarsList bars;
    for (const auto& roll : merged())
        bars.insert (bars.end(), roll.begin(), roll.end());
    return bars;
}

void RollMemory::remember (const RollBarsList& bars)
{
    auto roll = distinctBars (bars);
    if (roll.empty())
        return;
    // A roll that is already pending moves to the front instead of being listed twice.
    pending.erase (std::remove (pending.begin(), pending.end(), roll), pending.end());
    pending.insert (pending.begin(), std::move (roll));
    if ((int) pending.size() > recentrolls::maxRolls)
        pending.resize ((size_t) recentrolls::maxRolls);
    // A running timer is not restarted, so a quick series of rolls cannot keep postponing the
    // save.
    if (file != juce::File() && ! isTimerRunning())
        startTimer (recentrolls::saveDelayMs);
}

bool RollMemory::save()
{
    // Makes the timer fire once per arming. After a failed save the rolls stay pending until
    // remember() arms it again or save() is called directly.
    stopTimer();
    if (pending.empty() || file == juce::File())
        return true;
    const HeldProcessLock lock (lockFileBeside (file, recentRollsLockName (file)), recentrolls::lockWaitMs);
    if (! lock.isHeld())
        return false;

    juce::var root;
    // Reads again whatever the stamp says, because another instance may have saved since. This has
    // to happen under the lock and before merged(), or that instance's rolls would be overwritten.
    loaded = readFile (root);
    const auto rolls = merged();
    auto* object = new juce::DynamicObject();
    // Top-level properties other than "rolls" are carried over; "rolls" is set last so that it
    // replaces the old array.
    if (auto* old = root.getDynamicObject())
        for (const auto& p : old->getProperties())
            object->setProperty (p.name, p.value);
    object->setProperty ("rolls", recentRollsJson (rolls));
    const juce::var out (object);

    if (! makeFolder (file.getParentDirectory()))
        return false;
    if (! replaceFileText (file, juce::JSON::toString (out, false)))
        return false;
    // Reached only after the write succeeded, so the earlier returns leave `pending` intact.
    // noteFile() then records the stamp of this write, which spares the next load() a re-read.
    loaded = rolls;
    pending.clear();
    noteFile();
    return true;
}

void RollMemory::timerCallback()
{
    save();
}
} // namespace dusker
