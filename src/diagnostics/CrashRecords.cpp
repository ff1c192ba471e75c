/*
 * Turns crash reports kept by macOS and Windows into one CrashNote, and a CrashNote into the
 * readable summary and short signature a report carries. scanOsCrashLogs gathers candidate files,
 * newest first, decodes them and passes the text to readIpsReport or readWerReport; the first note
 * that fits the process or session wins. Both readers set found last, so an early return reads as
 * no record, and summariseCrash and crashSignature then give empty text. OwnImages tells which
 * modules are the program's own, and those flags steer the summary's wording and the frame the
 * signature names.
 */
#include "diagnostics/CrashRecords.h"
#include "core/OutsideJson.h"
#include "core/SessionValues.h"
#include "core/Utf8Check.h"
#include <algorithm>
#include <map>

namespace dusker::diagnostics
{
namespace
{
// A crash record is the system's file: its JSON is walked by the guard before it is parsed.
constexpr int ipsDepthLimit = 64;
// Frames whose symbol holds this text are passed over by crashSignature's first two searches, so
// that a signature names the failing code rather than the handler that ran after it.
constexpr const char* handlerNamespace = "crashnote::(anonymous namespace)::";

juce::String hexText (std::uint64_t value)
{
    return "0x" + juce::String::toHexString ((juce::int64) value).toLowerCase();
}

// An absent key gives empty text, so the readers can test with isEmpty; JUCE would print an
// undefined value as the word undefined. Numbers come back as digits, so bug_type may be a number
// or a string.
juce::String textOf (const juce::var& v)
{
    return v.isVoid() || v.isUndefined() ? juce::String() : v.toString();
}

bool isSystemPath (const juce::String& path)
{
    return path.startsWith ("/System/") || path.startsWith ("/usr/lib/") || path.startsWith ("/usr/libexec/")
        || path.containsIgnoreCase ("\\Windows\\System32\\") || path.containsIgnoreCase ("\\Windows\\SysWOW64\\");
}

juce::String bundleOf (const juce::String& path)
{
    const auto parts = juce::StringArray::fromTokens (path.replaceCharacter ('\\', '/'), "/", "");
    // Walking from the end finds the innermost bundle: for
    // /Applications/Host.app/Contents/PlugIns/Tolva.component/Contents/MacOS/Tolva it gives
    // Tolva.component, not Host.app. A path with no such ending falls through to its file name.
    for (int i = parts.size(); --i >= 0;)
        for (const char* ending : { ".component", ".vst3", ".app", ".aaxplugin" })
            if (parts[i].endsWithIgnoreCase (ending))
                return parts[i];
    return fileNameOf (path);
}

juce::String localIsoText (juce::int64 ms)
{
    return juce::Time (ms).toISO8601 (true);
}
} // namespace

bool OwnImages::matches (const juce::String& imageName, const juce::String& imageBundleId) const
{
    // A prefix is enough, so an identifier with an added suffix still counts. Both texts must be
    // filled in: an empty bundleId is a prefix of every identifier and would claim every image
    // that has one.
    if (imageBundleId.isNotEmpty() && bundleId.isNotEmpty() && imageBundleId.startsWithIgnoreCase (bundleId))
        return true;
    for (const auto& n : names)
        if (imageName.equalsIgnoreCase (n))
            return true;
    return false;
}

juce::String fileNameOf (const juce::String& path)
{
    const int cut = std::max (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return cut < 0 ? path : path.substring (cut + 1);
}

juce::String summariseCrash (const CrashNote& n)
{
    if (! n.found)
        return {};
    juce::String text = "WHAT HAPPENED\n";
    const auto app = n.appName.isNotEmpty() ? n.appName : n.processName;
    juce::String kind;
    if (n.exceptionType.isNotEmpty() && n.signal.isNotEmpty())
        kind = n.exceptionType + " (" + n.signal + ")";
    else
        kind = n.exceptionType.isNotEmpty() ? n.exceptionType : n.signal;
    text << app << " stopped";
    if (kind.isNotEmpty())
        text << ": " << kind;
    if (n.subtype.isNotEmpty())
        text << ", " << n.subtype;
    text << "\n";
    if (n.detail.isNotEmpty())
        text << n.detail << "\n";

    juce::StringArray process;
    if (n.processName.isNotEmpty() && n.processName != n.appName)
        process.add (n.processName);
    for (const auto* part : { &n.osVersion, &n.cpu, &n.timeText })
        if (part->isNotEmpty())
            process.add (*part);
    if (! process.isEmpty())
        text << "Process " << process.joinIntoString (", ") << "\n";

    text << (n.crashedThread < 0 ? juce::String ("It crashed") : "Thread " + juce::String (n.crashedThread) + " crashed");
    if (n.threadName.isNotEmpty())
        text << " (" << n.threadName << ")";
    text << ". " << (n.ownLoaded ? (n.ownOnStack ? "Tolva's code is on it." : "Tolva's code is not on it.") : "Tolva was not loaded.") << "\n";
    if (n.doing.isNotEmpty())
        text << "Tolva was " << n.doing << ".\n";

    if (! n.frames.empty())
    {
        text << "\nCRASHED THREAD\n";
        for (const auto& f : n.frames)
        {
            text << juce::String (f.index).paddedLeft (' ', 3) << "  " << f.image << "  +" << hexText (f.offset);
            if (f.symbol.isNotEmpty())
                text << "  " << f.symbol;
            text << "\n";
        }
    }
    if (n.ownLoaded)
    {
        juce::StringArray own { n.ownImage };
        for (const auto* part : { &n.ownInfo, &n.ownBuildId, &n.ownBundle })
            if (part->isNotEmpty())
                own.add (*part);
        text << "\nTOLVA\n" << own.joinIntoString ("  ") << "\n";
    }
    return text;
}

juce::String frameLabel (const CrashFrame& frame)
{
    // Cuts off the offset within the function: "mix() + 84" becomes "mix()", which keeps the
    // signature the same when the crash lies elsewhere in that function. The search runs from the
    // end because the offset is appended last.
    const int plus = frame.symbol.lastIndexOf (" + ");
    const auto name = (plus < 0 ? frame.symbol : frame.symbol.substring (0, plus)).trim();
    if (name.isNotEmpty())
        return frame.image + " " + name;
    return frame.image + "+" + hexText (frame.offset);
}

juce::String crashSignature (const CrashNote& n)
{
    if (! n.found)
        return {};
    const auto head = n.signal.isNotEmpty() ? n.signal : (n.exceptionType.isNotEmpty() ? n.exceptionType : juce::String ("CRASH"));
    if (n.frames.empty())
        return head;
    // Picks the frame that best names the crash in three steps: the first own frame, then the
    // first one outside the system folders with a known image, then the top frame, whatever it is.
    // The last step can rely on a top frame, since an empty list has already returned.
    const CrashFrame* pick = nullptr;
    for (const auto& f : n.frames)
        if (f.own && ! f.symbol.contains (handlerNamespace))
        {
            pick = &f;
            break;
        }
    if (pick == nullptr)
        for (const auto& f : n.frames)
            if (! f.system && f.image.isNotEmpty() && f.image != "???" && ! f.symbol.contains (handlerNamespace))
            {
                pick = &f;
                break;
            }
    if (pick == nullptr)
        pick = &n.frames.front();
    return (head + " " + frameLabel (*pick)).substring (0, 200);
}

// "2025-03-04 21:07:09.12 +0100" splits at blanks into date, clock and zone. The clock is first
// read as if it were UTC, 21:07:09.120, and then the zone's 60 minutes are taken off, giving
// 20:07:09.120 UTC. Without a five-character zone the first reading stands.
juce::int64 parseIpsTime (const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens (text.trim(), " ", "");
    if (parts.size() < 2)
        return 0;
    const auto date = juce::StringArray::fromTokens (parts[0], "-", "");
    const auto clock = juce::StringArray::fromTokens (parts[1], ":", "");
    if (date.size() != 3 || clock.size() != 3)
        return 0;
    // Every field is held in its range before it meets an int or JUCE's time arithmetic.
    const double seconds = sessionvalue::numberValue (clock[2]);
    const int year = date[0].getIntValue(), month = date[1].getIntValue(), day = date[2].getIntValue();
    const int hours = clock[0].getIntValue(), minutes = clock[1].getIntValue();
    // The seconds are tested in negated form so that a NaN fails too; the bound of 61 leaves room
    // for a leap second.
    if (! (seconds >= 0.0 && seconds < 61.0) || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > 31 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return 0;
    // JUCE counts months from 0, hence month - 1. The closing false makes it read the fields as
    // UTC, so the machine's own time zone has no part in the result.
    const juce::Time utc (year, month - 1, day, hours, minutes, (int) seconds,
                          (int) std::llround ((seconds - std::floor (seconds)) * 1000.0), false);
    auto ms = utc.toMilliseconds();
    if (parts.size() > 2 && parts[2].length() == 5)
    {
        const auto& offset = parts[2];
        // Skips the sign and reads two digits each: "+0530" gives 5 * 60 + 30 = 330 minutes. A
        // zone ahead of UTC is subtracted; one behind it is added through the changed sign.
        int minutes = offset.substring (1, 3).getIntValue() * 60 + offset.substring (3, 5).getIntValue();
        if (offset[0] == '-')
            minutes = -minutes;
        ms -= (juce::int64) minutes * 60000;
    }
    return ms;
}

juce::String exceptionCodeName (const juce::String& code)
{
    static const std::map<juce::String, const char*> names {
        { "c0000005", "ACCESS_VIOLATION" },   { "c0000409", "STACK_BUFFER_OVERRUN" },
        { "c00000fd", "STACK_OVERFLOW" },     { "c000001d", "ILLEGAL_INSTRUCTION" },
        { "c0000374", "HEAP_CORRUPTION" },    { "c0000094", "INT_DIVIDE_BY_ZERO" },
        { "80000003", "BREAKPOINT" },         { "e06d7363", "UNHANDLED_CPP_EXCEPTION" },
    };
    // Strips any run of leading 0 and x characters, not "0x" as a unit, so "0xC0000005" and
    // "c0000005" meet at the same key. That works because no key in the table begins with either
    // character.
    const auto key = code.toLowerCase().trimCharactersAtStart ("0x");
    const auto found = names.find (key);
    return found == names.end() ? juce::String() : juce::String (found->second);
}

CrashNote readIpsReport (const juce::String& text, const OwnImages& own)
{
    CrashNote n;
    n.source = "ips";
    // The first line is the JSON header and the rest is the JSON body. Without a line feed, or
    // with an empty first line, there is no header to read and the note stays not found.
    const int feed = text.indexOfChar ('\n');
    if (feed <= 0)
        return n;
    juce::var h, b;
    parseOutsideJson (text.substring (0, feed), ipsDepthLimit, h);
    parseOutsideJson (text.substring (feed + 1), ipsDepthLimit, b);
    if (! h.isObject() || ! b.isObject() || textOf (h["bug_type"]) != "309")
        return n;

    n.pid = jsonInt (b["pid"], 0, std::numeric_limits<int>::max());
    n.processName = textOf (b["procName"]);
    n.appName = textOf (h["app_name"]);
    const auto responsible = textOf (b["responsibleProc"]);
    // A helper that works for another program is reported under the program responsible for it.
    // processName keeps the helper's own name, so the summary can show both.
    for (const char* word : { "XPC", "Service", "Helper", "Scanner" })
        if (n.processName.containsIgnoreCase (word) && responsible.isNotEmpty() && responsible != n.processName)
        {
            n.appName = responsible;
            break;
        }
    if (n.appName.isEmpty())
        n.appName = n.processName;
    n.osVersion = textOf (h["os_version"]);

    n.timeText = textOf (b["captureTime"]);
    if (n.timeText.isEmpty())
        n.timeText = textOf (h["timestamp"]);
    // Parsed before the next step shortens the text, so the fraction still counts in time. The
    // shown text then turns from "2025-03-04 21:07:09.12 +0100" into "2025-03-04 21:07:09 +0100".
    n.time = parseIpsTime (n.timeText);
    if (n.timeText.containsChar ('.'))
        n.timeText = n.timeText.upToFirstOccurrenceOf (".", false, false) + n.timeText.fromLastOccurrenceOf (" ", true, false);

    n.cpu = textOf (b["cpuType"]);
    if (n.cpu == "ARM-64")
        n.cpu = "arm64";
    else if (n.cpu == "X86-64")
        n.cpu = "x86_64";
    if ((bool) b["translated"])
        n.cpu << " (Rosetta)";

    const auto exception = b["exception"];
    n.exceptionType = textOf (exception["type"]);
    n.signal = textOf (exception["signal"]);
    n.subtype = textOf (exception["subtype"]);

    if (auto* asi = b["asi"].getDynamicObject())
    {
        juce::StringArray lines;
        for (const auto& property : asi->getProperties())
            if (const auto* items = property.value.getArray())
                for (const auto& item : *items)
                    if (const auto line = item.toString().trim(); line.isNotEmpty())
                        lines.add (line);
        n.detail = lines.joinIntoString ("; ").substring (0, 400);
    }

    struct Image { juce::String name; bool own = false, system = false; };
    std::vector<Image> images;
    // Frames refer to images by position, so an entry is pushed even when it has no name; leaving
    // one out would shift the later ones and put frames in the wrong module.
    if (const auto* used = b["usedImages"].getArray())
        for (const auto& entry : *used)
        {
            const auto path = textOf (entry["path"]);
            auto name = textOf (entry["name"]);
            if (name.isEmpty())
                name = fileNameOf (path);
            Image image;
            image.own = name.isNotEmpty() && own.matches (name, textOf (entry["CFBundleIdentifier"]));
            image.name = name.isNotEmpty() ? name : juce::String ("???");
            image.system = isSystemPath (path);
            // The first own image fills the own fields; a second copy still marks its frames as
            // own but changes nothing else.
            if (image.own && ! n.ownLoaded)
            {
                n.ownLoaded = true;
                n.ownImage = name;
                n.ownInfo = textOf (entry["arch"]);
                n.ownBuildId = textOf (entry["uuid"]).toLowerCase();
                n.ownBundle = bundleOf (path);
            }
            images.push_back (image);
        }

    n.crashedThread = b.hasProperty ("faultingThread") ? jsonInt (b["faultingThread"], -1, std::numeric_limits<int>::max()) : -1;
    // The index comes from the file, so it is checked against the list before use. When it does
    // not fit, the number is kept for the summary and the frames stay empty.
    if (const auto* threads = b["threads"].getArray(); threads != nullptr && n.crashedThread >= 0 && n.crashedThread < threads->size())
    {
        const auto thread = (*threads)[n.crashedThread];
        n.threadName = textOf (thread["name"]);
        if (n.threadName.isEmpty())
            n.threadName = textOf (thread["queue"]);
        if (const auto* frames = thread["frames"].getArray())
            for (int i = 0; i < std::min (48, frames->size()); ++i)
            {
                const auto entry = (*frames)[i];
                const int imageIndex = entry.hasProperty ("imageIndex") ? jsonInt (entry["imageIndex"], -1, std::numeric_limits<int>::max()) : -1;
                const bool inList = imageIndex >= 0 && imageIndex < (int) images.size();
                CrashFrame f;
                f.index = i;
                f.image = inList ? images[(size_t) imageIndex].name : juce::String ("???");
                f.own = inList && images[(size_t) imageIndex].own;
                f.system = inList && images[(size_t) imageIndex].system;
                f.offset = (std::uint64_t) jsonInt64 (entry["imageOffset"]);
                f.symbol = textOf (entry["symbol"]);
                if (f.symbol.isNotEmpty() && entry.hasProperty ("symbolLocation"))
                    f.symbol << " + " << entry["symbolLocation"].toString();
                n.ownOnStack = n.ownOnStack || f.own;
                n.frames.push_back (f);
            }
    }
    n.found = n.exceptionType.isNotEmpty() || n.signal.isNotEmpty() || ! n.frames.empty();
    return n;
}

CrashNote readWerReport (const juce::String& text, const OwnImages& own)
{
    CrashNote n;
    n.source = "wer";
    std::map<juce::String, juce::String> values; // keys in lower case
    std::map<juce::String, juce::String> labels;
    juce::StringArray modules;
    for (auto line : juce::StringArray::fromLines (text))
    {
        line = line.trim();
        const int eq = line.indexOfChar ('=');
        if (eq <= 0)
            continue;
        const auto key = line.substring (0, eq);
        const auto value = line.substring (eq + 1);
        // Some entries come as pairs: "Sig[0].Name=Application Name" stores a label under Sig[0],
        // and "Sig[0].Value=Tolva.exe" then files its value under "application name". The Name
        // line must come first; a Value without a label is dropped. A repeated key keeps its last
        // value.
        const auto prefix = key.upToLastOccurrenceOf (".", false, false);
        if (key.startsWith ("LoadedModule["))
            modules.add (value);
        else if (key.endsWith (".Name"))
            labels[prefix] = value;
        else if (key.endsWith (".Value"))
        {
            if (const auto label = labels.find (prefix); label != labels.end())
                values[label->second.toLowerCase()] = value;
        }
        else
            values[key.toLowerCase()] = value;
    }
    const auto get = [&values] (const char* key) { const auto v = values.find (juce::String (key).toLowerCase()); return v == values.end() ? juce::String() : v->second; };

    const auto eventType = get ("EventType");
    if (! eventType.startsWithIgnoreCase ("APPCRASH") && ! eventType.startsWithIgnoreCase ("BEX"))
        return n;
    n.processName = get ("Application Name");
    n.appName = get ("AppName");
    if (n.appName.isEmpty())
    {
        const int exe = n.processName.toLowerCase().lastIndexOf (".exe");
        n.appName = exe < 0 ? n.processName : n.processName.substring (0, exe);
    }
    if (const auto os = get ("OS Version"); os.isNotEmpty())
        n.osVersion = "Windows " + os;
    if (const auto code = get ("Exception Code"); code.isNotEmpty())
    {
        // Trimming before the prefix goes on gives "0xc0000005" whether or not the file wrote one.
        // The signal takes the readable name, or stays empty for a code outside the table.
        n.exceptionType = "0x" + code.toLowerCase().trimCharactersAtStart ("0x");
        n.signal = exceptionCodeName (code);
    }
    const auto ticks = get ("EventTime").getLargeIntValue();
    if (ticks > 0)
    {
        // Windows counts this time in 100-nanosecond steps since 1601: dividing by 10000 gives
        // milliseconds, and the subtraction moves the start to 1970. For example,
        // 116444736000010000 becomes 11644473600001 and then 1.
        n.time = ticks / 10000 - 11644473600000LL;
        n.timeText = localIsoText (n.time);
    }
    const auto fault = get ("Fault Module Name");
    n.ownOnStack = own.matches (fault, {});
    n.ownLoaded = n.ownOnStack;
    // The program may be loaded without being the module that failed, so its names are also sought
    // among the loaded modules, by file name.
    for (const auto& m : modules)
        for (const auto& name : own.names)
            n.ownLoaded = n.ownLoaded || fileNameOf (m).equalsIgnoreCase (name);
    if (fault.isNotEmpty())
    {
        // The values read here name one faulting module and offset rather than a stack, so the
        // note gets a single frame without a symbol, and frameLabel shows it as image and offset.
        CrashFrame f;
        f.image = fault;
        f.offset = (std::uint64_t) get ("Exception Offset").retainCharacters ("0123456789abcdefABCDEF").getHexValue64();
        f.own = n.ownOnStack;
        n.frames.push_back (f);
    }
    if (n.ownLoaded)
    {
        n.ownImage = n.ownOnStack ? fault : juce::String ("Tolva");
        n.ownBundle = n.ownImage;
        if (n.ownOnStack)
        {
            n.ownBuildId = get ("Fault Module Timestamp").toLowerCase();
            if (const auto version = get ("Fault Module Version"); version.isNotEmpty())
                n.ownInfo = "version " + version;
        }
    }
    n.found = n.exceptionType.isNotEmpty() || ! n.frames.empty();
    return n;
}

juce::Array<juce::File> werFolders()
{
    juce::Array<juce::File> folders;
    for (const char* variable : { "LOCALAPPDATA", "PROGRAMDATA" })
    {
        const auto base = juce::SystemStats::getEnvironmentVariable (variable, {});
        if (base.isEmpty())
            continue;
        const juce::File root (base);
        folders.add (root.getChildFile ("Microsoft/Windows/WER/ReportArchive"));
        folders.add (root.getChildFile ("Microsoft/Windows/WER/ReportQueue"));
    }
    return folders;
}

CrashNote scanOsCrashLogs (int pid, juce::int64 openedMs, const OwnImages& own, const juce::Array<juce::File>& folders)
{
    // Leaves one minute of slack before the session opened. The bound is used twice: on the file's
    // modification time, which spares reading old files, and on the crash time inside the record,
    // because an old report can be modified later.
    const auto cutoff = openedMs - 60000;
    std::vector<juce::File> candidates;
    const auto counts = [cutoff] (const juce::File& f) { return f.getLastModificationTime().toMilliseconds() >= cutoff; };
    for (const auto& folder : folders)
    {
        if (! folder.isDirectory())
            continue;
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.ips"))
            if (counts (f))
                candidates.push_back (f);
        for (const auto& dir : folder.findChildFiles (juce::File::findDirectories, false, "AppCrash_*"))
            if (const auto wer = dir.getChildFile ("Report.wer"); wer.existsAsFile() && counts (wer))
                candidates.push_back (wer);
    }
    std::sort (candidates.begin(), candidates.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getLastModificationTime() > b.getLastModificationTime(); });

    for (const auto& f : candidates)
    {
        if (f.getSize() > 8388608)
            continue;
        juce::MemoryBlock bytes;
        if (! f.loadFileAsData (bytes))
            continue;
        // Report.wer files carry a UTF-16 byte-order mark.
        const auto decoded = utf8::decodeText (bytes.getData(), bytes.getSize());
        if (! decoded.has_value())
            continue;
        const auto& text = *decoded;
        if (f.getFileExtension().equalsIgnoreCase (".ips"))
        {
            auto n = readIpsReport (text, own);
            // The pid settles which process it was, and the time guards against an old record
            // whose pid has been used again. A time of 0, which means unreadable, is let through
            // on the pid alone.
            if (n.found && n.pid == pid && (n.time == 0 || n.time >= cutoff))
                return n;
        }
        else
        {
            auto n = readWerReport (text, own);
            // readWerReport sets no pid, so the match rests on the program being loaded and the
            // crash being recent; a time of 0 gets no exemption here as it does for .ips.
            if (n.found && n.ownLoaded && n.time >= cutoff)
                return n;
        }
    }
    return {};
}
} // namespace dusker::diagnostics
