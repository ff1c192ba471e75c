// The user kits the processor keeps in step with other sources: the phone kit made from the
// recordings the phone sent, and the kits built in the workbench from phone kits.
#include "processor/DuskerProcessor.h"
#include "core/DataFolders.h"
#include "core/RoleTables.h"
#include "core/TreeXml.h"
#include "kitbuilder/KitCovers.h"
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/KitProject.h"

namespace dusker
{
namespace
{
// Brings the library's user kits into step with the phone inbox and with the kits' own folders.
// refreshPhoneKit compares landed recordings with the phone kit's rows and adds or recategorises
// them, and refreshBuiltKits registers built kits the library does not know yet. adoptFolderCovers
// picks imported kits without artwork, searches their folders on a background thread and hands the
// result to takeFolderCovers on the message thread. The library is the shared state: each pass
// reads it first to decide what is missing, then writes whole rows or kits back.
constexpr const char* phoneKitId = "user.phone";

// An id the lookup does not know gives an empty label, so it compares equal to a row that has no
// group.
juce::String categoryLabel (const juce::String& categoryId)
{
    SoundKind kind;
    juce::String label;
    return kit::lookupCategory (categoryId, kind, &label) ? label : juce::String();
}

// The kind override still says what its group says: the user has not changed it since.
bool kindFollowsGroup (const UserSample& row)
{
    if (row.group.isEmpty())
        return row.kindOverride == SoundKind::unknown;
    SoundKind kind;
    return kit::lookupCategoryLabel (row.group, kind) && kind == row.kindOverride;
}
} // namespace

juce::File builtKitsFolder()
{
    // An empty root is passed on as an empty File; joining the folder name to it would name a path
    // outside any data folder.
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Built Kits");
}

juce::File kitCoversFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Kits").getChildFile ("Covers");
}

// Works on the caller's sample only, so the caller must store it. A known category settles kind,
// override, role and group together; an unknown or empty one falls back to classification.
void applyPhoneCategory (UserSample& sample, const juce::String& categoryId)
{
    SoundKind kind;
    juce::String label;
    if (kit::lookupCategory (categoryId, kind, &label))
    {
        sample.kind = kind;
        sample.kindOverride = kind;
        sample.conf = 1.0f;
        sample.heard = 2; // identified: the identity worker leaves it alone
        sample.role = roleForKind (kind);
        sample.group = label;
        return;
    }
    // Override and group are cleared as a pair, the state kindFollowsGroup accepts for a row
    // without a group.
    sample.kindOverride = SoundKind::unknown;
    sample.group = {};
    classifyUserSample (sample);
}

bool DuskerProcessor::isPhoneSoundOnLanes (const juce::String& sampleId) const
{
    auto names = [&] (const SampleRef& r) { return ! r.isExternal && r.packId == phoneKitId && r.sampleId == sampleId; };
    // Role defaults matter only while the phone kit is the loaded kit, so the pointer stays null
    // for any other kit.
    const auto* phoneKit = kitPackId == phoneKitId ? library.findPackKit (phoneKitId, kitId) : nullptr;
    for (const auto& lane : pattern.lanes)
    {
        if (! lane.ns && names (lane.sample))
            return true;
        // Layers are tested whatever ns says, because a lane whose own sound is off can still hold
        // the recording in a layer.
        if ((lane.layerOn[0] && names (lane.layerRefs[0])) || (lane.layerOn[1] && names (lane.layerRefs[1])))
            return true;
        // A lane with no sample of its own takes the loaded kit's sound for its role, so the
        // recording can be in use without being named on the lane.
        if (phoneKit != nullptr && ! lane.ns && lane.sample.isEmpty() && phoneKit->samplesByRole[roleId (lane.role)] == sampleId)
            return true;
    }
    return false;
}

// Returns true only if the library took a change. Null inbox or nothing new gives false.
bool DuskerProcessor::refreshPhoneKit()
{
    if (phoneInbox == nullptr)
        return false;
    const auto* kit = library.findUserKit (phoneKitId);
    std::vector<PhoneLanded> fresh;
    std::vector<UserSample> updates;
    for (const auto& item : phoneInbox->landed())
    {
        if (! item.file.existsAsFile())
            continue;
        // kit and row point into the library, so changes are gathered in fresh and updates and
        // applied after the loop, when neither pointer is used again.
        const UserSample* row = nullptr;
        if (kit != nullptr)
            for (const auto& s : kit->samples)
                if (s.id == item.id)
                    row = &s;
        if (row == nullptr)
        {
            if (item.inPhoneKit)
                fresh.push_back (item);
            continue;
        }
        if (! juce::File (row->path).existsAsFile())
        {
            // The row exists but its file is gone: the landed file is offered again under the same
            // id, here without asking inPhoneKit.
            fresh.push_back (item);
            continue;
        }
        // A new category is taken over only if the user has not changed the kind and no lane uses
        // the sound, so neither a user's choice nor a playing pattern is altered from the phone.
        if (categoryLabel (item.part) != row->group && kindFollowsGroup (*row) && ! isPhoneSoundOnLanes (item.id))
        {
            auto copy = *row;
            applyPhoneCategory (copy, item.part);
            updates.push_back (copy);
        }
    }

    bool changed = false;
    if (! fresh.empty())
    {
        // Oldest first; the inbox's order among equal times (ISO 8601 texts sort as times).
        std::stable_sort (fresh.begin(), fresh.end(),
                          [] (const PhoneLanded& a, const PhoneLanded& b) { return a.recordedAt < b.recordedAt; });
        std::vector<UserSample> rows;
        for (const auto& item : fresh)
        {
            UserSample s;
            s.id = item.id;
            s.name = item.name.isNotEmpty() ? item.name : item.file.getFileNameWithoutExtension();
            s.path = item.file.getFullPathName();
            // Classified first so that a recording without a category still gets a kind; a known
            // category then overwrites that result.
            classifyUserSample (s);
            if (item.part.isNotEmpty())
                applyPhoneCategory (s, item.part);
            rows.push_back (s);
        }
        // The call stands left of the || so that it runs whatever changed already holds; the other
        // way round a true flag would skip it.
        changed = library.addToUserKit (phoneKitId, "PHONE", "phone", rows) || changed;
    }
    if (! updates.empty())
        changed = library.updateUserSamples (phoneKitId, updates) || changed;
    if (changed)
        queueIdentityJobs();
    return changed;
}

// Returns the ids registered by this call. A kit the library already has is skipped before its
// folder is read, so later changes to build.xml are not picked up here.
juce::StringArray DuskerProcessor::refreshBuiltKits()
{
    juce::StringArray registered;
    if (phoneInbox == nullptr)
        return registered;
    for (const auto& phoneKit : phoneInbox->kits())
    {
        if (! phoneKit.built)
            continue;
        const auto id = phoneKit.builtId();
        if (library.findUserKit (id) != nullptr)
            continue;
        const auto folder = kit::childFile (builtKitsFolder(), id);
        const auto xml = kit::readKitXml (folder.getChildFile ("build.xml"));
        if (xml == nullptr)
            continue;
        kit::KitProject project;
        project.id = "user.built." + kit::newHexId();
        // The id read from the file must be the one the inbox gave, or a folder holding another
        // kit's build.xml would be registered under the wrong id.
        if (! kit::KitProject::fromValueTree (treexml::read (*xml), project, folder) || project.id != id)
            continue;
        const auto userKit = kit::KitBuilderService::toUserKit (project, folder);
        if (! userKit.samples.empty() && library.putUserKit (userKit))
            registered.add (id);
    }
    return registered;
}
void DuskerProcessor::adoptFolderCovers()
{
    std::vector<std::pair<juce::String, juce::File>> sought;
    for (const auto& row : library.getKits())
    {
        const auto* kit = row.isMine ? library.findUserKit (row.packId) : nullptr;
        // A kit whose folder is absent is passed over without being marked as searched, so a later
        // call can still try it.
        if (kit == nullptr || kit->source != "imported" || kit->coverSought || kit->artwork.isNotEmpty()
            || ! juce::File::isAbsolutePath (kit->folder) || ! juce::File (kit->folder).isDirectory())
            continue;
        // Several rows may lead to the same kit; its folder is searched once per call.
        if (std::none_of (sought.begin(), sought.end(), [&] (const auto& s) { return s.first == kit->id; }))
            sought.emplace_back (kit->id, juce::File (kit->folder));
    }
    if (sought.empty())
        return;
    // Pictures are decoded off the message thread; the answer comes back only while we live.
    juce::WeakReference<DuskerProcessor> self (this);
    // Resolved here and captured by value, so the worker needs nothing from the processor.
    const auto covers = kitCoversFolder();
    juce::Thread::launch ([self, sought, covers]
    {
        std::vector<std::pair<juce::String, juce::File>> found;
        for (const auto& [id, folder] : sought)
        {
            const auto picture = kit::findKitCover (folder);
            // A kit without a picture is still reported, with an empty File, so that
            // takeFolderCovers can mark it as searched.
            found.emplace_back (id, picture.existsAsFile() ? kit::storeCoverJpeg (picture, covers) : juce::File());
        }
        juce::MessageManager::callAsync ([self, found]
        {
            // The weak reference is resolved only here on the message thread; if the processor is
            // gone the result is dropped.
            if (auto* p = self.get())
                p->takeFolderCovers (found);
        });
    });
}

void DuskerProcessor::takeFolderCovers (const std::vector<std::pair<juce::String, juce::File>>& found)
{
    for (const auto& [id, stored] : found)
    {
        // Looked up again by id: the kit may have been removed, or marked by another search, while
        // the worker ran.
        const auto* kit = library.findUserKit (id);
        if (kit == nullptr || kit->coverSought)
            continue;
        auto copy = *kit;
        copy.coverSought = true; // each folder is searched once
        // Artwork set in the meantime wins over the picture found.
        if (copy.artwork.isEmpty() && stored.existsAsFile())
            copy.artwork = stored.getFullPathName();
        library.putUserKit (copy);
    }
    // Counts finished answers, even one that changed no kit.
    ++coverAdoptions;
}
} // namespace dusker
