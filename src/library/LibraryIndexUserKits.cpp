#include "library/LibraryIndex.h"

#include "core/OutsideNames.h"
#include "core/OwnFolders.h"
#include "core/TreeXml.h"
#include "core/XmlText.h"

#include <juce_cryptography/juce_cryptography.h>
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
bool isUnsure (const UserSample& s)
{
    return s.kindOverride == SoundKind::unknown && s.override < 0 && (s.conf < 0.6f || s.kind == SoundKind::unknown);
}

bool hasSoundWithId (const UserKit& kit, const juce::String& sampleId)
{
    return std::any_of (kit.samples.begin(), kit.samples.end(), [&] (const UserSample& s) { return s.id == sampleId; });
}

juce::String legalKitFileName (const juce::String& id)
{
    return juce::File::createLegalFileName (id) + ".tolvakit";
}

// Plain ids are legal file names in plain ASCII without capitals or "~": nothing a file system
// folds or drops, and never the shape of a tagged name.
bool isPlainKitFileId (const juce::String& id)
{
    for (auto p = id.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p > 0x7e || (*p >= 'A' && *p <= 'Z') || *p == '~')
            return false;
    return juce::File::createLegalFileName (id) == id;
}

// A plain id names its file as it always did. Any other id keeps a cut legal form with a tag
// of the whole id, so ids that differ only in characters a file name cannot hold, past its
// length, or in letter case (on systems that ignore it) never share one file.
juce::String ownKitFileName (const juce::String& id)
{
    if (isPlainKitFileId (id))
        return id + ".tolvakit";
    const auto legal = juce::File::createLegalFileName (id);
    const auto tag = juce::SHA256 (id.toUTF8()).toHexString().substring (0, 16);
    // Cut in bytes as well: beside it go "~", the tag, the extension and the "_temp" and eight
    // digits of the file written first, so every name that could be written before stays.
    constexpr int besideBytes = 1 + 16 + 9 + 13;
    return outside::withinBytes (legal.substring (0, 100), outside::maxFileNameBytes - besideBytes) + "~" + tag + ".tolvakit";
}
} // namespace

const UserKit* LibraryIndex::findUserKit (const juce::String& id) const
{
    for (const auto& k : userKits)
        if (k.id == id)
            return &k;
    return nullptr;
}

UserKit* LibraryIndex::findUserKitForChange (const juce::String& id)
{
    ++changes;
    return const_cast<UserKit*> (findUserKit (id));
}

const UserKit* LibraryIndex::findKitByFolder (const juce::String& folder) const
{
    // Kits that live in no folder are never the same kit because of that.
    if (folder.isEmpty())
        return nullptr;
    for (const auto& k : userKits)
        if (k.folder == folder)
            return &k;
    return nullptr;
}

juce::File LibraryIndex::userKitFile (const juce::String& id) const
{
    return kitsFolder.getChildFile (ownKitFileName (id));
}

void LibraryIndex::loadUserKits (const juce::File& folder)
{
    kitsFolder = folder;
    ++changes;
    userKits.clear();
    // Listed before reading, as reading may move a file within the folder.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.tolvakit"))
    {
        const auto xml = readXmlFile (file, maxKitFileBytes);
        if (xml == nullptr)
            continue;
        UserKit kit;
        if (! UserKit::fromValueTree (treexml::read (*xml), kit, kitsFolder))
            continue;
        // A kit saved under the file name its id once shared with others moves to its own,
        // so saving or removing another kit of that old name no longer reaches it.
        const auto own = userKitFile (kit.id);
        if (file.getFileName().equalsIgnoreCase (legalKitFileName (kit.id)) && file != own)
        {
            // The kit's own file, once there, is the one its saves went to.
            if (own.exists())
                continue;
            file.moveFileTo (own);
        }
        userKits.push_back (std::move (kit));
    }
    rebuild();
}

bool LibraryIndex::saveUserKit (const UserKit& kit)
{
    if (kit.name.trim().isEmpty() || kit.samples.empty())
        return false;
    if (! makeFolder (kitsFolder))
        return false;
    const auto xml = UserKit::toValueTree (kit).createXml();
    if (xml == nullptr || ! replaceFileXml (userKitFile (kit.id), *xml))
        return false;
    if (auto* existing = findUserKitForChange (kit.id))
        *existing = kit;
    else
    {
        ++changes;
        userKits.push_back (kit);
    }
    return true;
}

bool LibraryIndex::putUserKit (const UserKit& kit)
{
    if (! saveUserKit (kit))
        return false;
    rebuild();
    return true;
}

bool LibraryIndex::addToUserKit (const juce::String& id, const juce::String& name, const juce::String& source,
                                 const std::vector<UserSample>& sounds)
{
    UserKit kit;
    if (const auto* existing = findUserKit (id))
        kit = *existing;
    else
    {
        kit.id = id;
        kit.name = name;
        kit.source = source;
    }

    bool changed = false;
    for (const auto& given : sounds)
    {
        if (given.id.isEmpty() || given.path.isEmpty())
            continue;
        auto held = std::find_if (kit.samples.begin(), kit.samples.end(), [&] (const UserSample& s) { return s.id == given.id; });
        if (held == kit.samples.end())
        {
            if ((int) kit.samples.size() >= UserKit::maxSamples)
                break;
            kit.samples.push_back (given);
            changed = true;
        }
        else if (! juce::File (held->path).existsAsFile() && juce::File (given.path).existsAsFile() && held->path != given.path)
        {
            held->path = given.path;
            changed = true;
        }
    }
    if (! changed || ! saveUserKit (kit))
        return false;
    rebuild();
    return true;
}

bool LibraryIndex::updateUserSamples (const juce::String& id, const std::vector<UserSample>& sounds)
{
    const auto* existing = findUserKit (id);
    if (existing == nullptr)
        return false;
    UserKit kit = *existing;
    bool changed = false;
    for (const auto& given : sounds)
    {
        auto held = std::find_if (kit.samples.begin(), kit.samples.end(), [&] (const UserSample& s) { return s.id == given.id; });
        if (held == kit.samples.end())
            continue;
        UserSample copy = given;
        copy.path = held->path;
        kit.samples.erase (held);
        kit.samples.push_back (copy);
        changed = true;
    }
    if (! changed || ! saveUserKit (kit))
        return false;
    rebuild();
    return true;
}

juce::String LibraryIndex::importKitFile (const juce::String& path, bool infer)
{
    if (const auto* existing = findKitByFolder (path))
    {
        const auto keptId = existing->id;
        UserKit fresh;
        if (UserKit::loadFolder (juce::File (path), fresh, false) && existing->carryDetailsTo (fresh) && saveUserKit (fresh))
            rebuild();
        return keptId;
    }

    UserKit kit;
    if (! juce::File::isAbsolutePath (path) || ! UserKit::loadFolder (juce::File (path), kit, infer))
        return {};
    if (const auto* same = findUserKit (kit.id))
    {
        const bool sharesSound = std::any_of (kit.samples.begin(), kit.samples.end(),
                                              [&] (const UserSample& s) { return hasSoundWithId (*same, s.id); });
        if (! same->samples.empty() && ! sharesSound)
            kit.id = UserKit().id;
    }
    if (! saveUserKit (kit))
        return {};
    rebuild();
    return kit.id;
}

std::vector<LibraryIndex::ImportOutcome> LibraryIndex::importKits (std::vector<UserKit> given)
{
    std::vector<ImportOutcome> outcomes;
    bool anyChange = false;
    auto nameTaken = [this] (const UserKit& k)
    {
        return std::any_of (userKits.begin(), userKits.end(), [&] (const UserKit& e)
                            { return e.id != k.id && e.name.equalsIgnoreCase (k.name); });
    };

    for (auto& k : given)
    {
        ImportOutcome outcome;
        bool save = true;
        if (const auto* e = findKitByFolder (k.folder))
        {
            const auto artwork = k.artwork;
            const bool sought = k.coverSought;
            outcome.status = ImportOutcome::updated;
            if (! e->carryDetailsTo (k))
            {
                k = *e;
                if (k.artwork.isEmpty() && artwork.isNotEmpty())
                {
                    k.artwork = artwork;
                    k.coverSought = true;
                }
                else
                {
                    if (sought && ! k.coverSought)
                    {
                        k.coverSought = true;
                        saveUserKit (k);
                    }
                    outcome.status = ImportOutcome::alreadyHere;
                    save = false;
                }
            }
        }
        else
        {
            if (nameTaken (k))
            {
                const auto parent = juce::File::isAbsolutePath (k.folder) ? juce::File (k.folder).getParentDirectory().getFileName()
                                                                          : juce::String();
                if (parent.isNotEmpty() && ! k.name.containsIgnoreCase ("(" + parent + ")"))
                    k.name << " (" << parent << ")";
            }
            const auto base = k.name;
            for (int n = 2; n < 1000 && nameTaken (k); ++n)
                k.name = base + " " + juce::String (n);
            outcome.status = ImportOutcome::added;
        }

        if (save)
        {
            if (saveUserKit (k))
                anyChange = true;
            else
                outcome.status = ImportOutcome::notSaved;
        }
        outcome.kitId = k.id;
        outcome.kitName = k.name;
        outcome.soundCount = (int) k.samples.size();
        outcome.unsureCount = (int) std::count_if (k.samples.begin(), k.samples.end(), isUnsure);
        outcomes.push_back (outcome);
    }
    if (anyChange)
        rebuild();
    return outcomes;
}

bool LibraryIndex::removeUserKit (const juce::String& id)
{
    const auto* kit = findUserKit (id);
    if (kit == nullptr)
        return false;
    const auto file = userKitFile (id);
    if (file.existsAsFile() && isCanonicallyInside (file, kitsFolder) && ! file.deleteFile())
        return false;

    // The artwork path may come from a saved session: only a cover really inside our own
    // covers folder (links and ".." resolved) is ours to delete.
    const auto artwork = kit->artwork;
    if (artwork.isNotEmpty() && juce::File::isAbsolutePath (artwork)
        && isCanonicallyInside (juce::File (artwork), kitsFolder.getChildFile ("Covers")))
    {
        const bool shared = std::any_of (userKits.begin(), userKits.end(),
                                         [&] (const UserKit& k) { return k.id != id && k.artwork == artwork; });
        if (! shared)
            juce::File (artwork).deleteFile();
    }
    userKits.erase (std::find_if (userKits.begin(), userKits.end(), [&] (const UserKit& k) { return k.id == id; }));
    rebuild();
    return true;
}

juce::ValueTree LibraryIndex::userKitsState (const juce::StringArray& ids) const
{
    juce::ValueTree state ("USER_KITS");
    for (const auto& k : userKits)
        if (ids.contains (k.id))
            state.appendChild (UserKit::toValueTree (k), nullptr);
    return state;
}

void LibraryIndex::adoptSessionKits (const juce::ValueTree& tree)
{
    for (const auto& child : tree)
    {
        UserKit kit;
        if (! UserKit::fromValueTree (child, kit))
            continue;
        // A kit with a file in the kits folder is the user's own: a session's copy may be
        // older, and a later save of it would write over the file. Only kits that came with
        // sessions alone are replaced.
        if (userKitFile (kit.id).existsAsFile())
            continue;
        if (auto* existing = findUserKitForChange (kit.id))
            *existing = std::move (kit);
        else
            userKits.push_back (std::move (kit));
    }
    rebuild();
}

bool LibraryIndex::applyHeard (const juce::String& id, const std::vector<Heard>& heard)
{
    const auto* existing = findUserKit (id);
    if (existing == nullptr || heard.empty())
        return false;
    UserKit kit = *existing;
    bool changed = false;
    for (const auto& h : heard)
        for (auto& s : kit.samples)
        {
            if (s.id != h.sampleId || ! h.opened)
                continue;
            const juce::File file (juce::File::isAbsolutePath (s.path) ? juce::File (s.path) : juce::File());
            const auto name = file.existsAsFile() ? analysis::kindFromFileName (file) : analysis::kindFromName (s.name, {});
            const auto d = analysis::decideKind (name, h.reading, std::nullopt, std::nullopt);
            s.kind = d.kind;
            s.conf = d.conf;
            s.loop = d.loop;
            s.kbpm = d.bpm;
            s.heard = 2;
            s.decayMs = h.decayMs;
            s.pitchHz = h.pitchHz;
            s.role = soundKindRow (d.kind).fallbackRole;
            changed = true;
        }
    if (! changed || ! saveUserKit (kit))
        return false;
    rebuild();
    return true;
}
} // namespace dusker
