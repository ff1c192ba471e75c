/*
 * Flattens factory presets, pack grooves and saved takes into one row vector, with sections that
 * refer to their rows by index. Sections come out in a fixed order: styles, then packs, then
 * crates. Row and section ids carry the identity, liked marks are matched against row ids, and the
 * signature is written last from the finished list. Session ids pass through a separate filter
 * that bounds their number and length.
 */
#include "ui/browsers/GrooveList.h"
#include "core/GrooveStyle.h"
#include "grooves/roll/RollOperations.h"

namespace dusker::groovelist
{
juce::String crateFamilyName (const juce::String& crate, bool takesCrateExists)
{
    if (crate.isEmpty())
        return takesCrateExists ? "UNFILED" : "MY TAKES";
    return crate == "TAKES" ? juce::String ("MY TAKES") : crate.toUpperCase();
}

std::uint32_t crateColour (const juce::String& crate)
{
    // Unsigned arithmetic wraps on long names without harm. For "AB", 101 * 65 + 66 = 6631, whose
    // lowest three bits are 7, so style 7's colour is used; an empty name gives 0.
    std::uint64_t h = 0;
    for (auto p = crate.getCharPointer(); ! p.isEmpty(); ++p)
        h = 101 * h + (std::uint64_t) *p;
    return grooveStyleColour ((int) (h & 7u));
}

List build (const std::vector<GroovePreset>& presets, const std::vector<takes::SavedTake>& saved, const juce::StringArray& crates,
            const juce::StringArray& likedIds, const std::vector<PackGrooves>& packs)
{
    List out;
    const auto liked = [&] (const juce::String& id) { return likedIds.contains (id); };
    const auto presetRow = [&] (const GroovePreset& preset, const GrooveBrowser::Section& family, const juce::String& id)
    {
        GrooveBrowser::Groove row;
        row.id = id;
        row.name = preset.name;
        row.sectionName = family.name;
        row.sectionId = family.id;
        // A preset without a positive tempo is listed at 90.
        row.bpm = preset.bpm > 0.0 ? preset.bpm : 90.0;
        row.pattern = patternFromGroovePreset (preset.patterns);
        row.liked = liked (id);
        return row;
    };
    // This order is the order of the sections; a preset whose group is not among these gets no row
    // from this loop.
    for (const int style : { 0, 4, 5, 6, 7 })
    {
        GrooveBrowser::Section family;
        family.id = "tolva:" + grooveStyleId (style);
        family.name = grooveStyleGenreLabel (style);
        family.colour = grooveStyleColour (style);
        family.genre = genreId (style);
        for (const auto& preset : presets)
        {
            if (genreGroupOf (preset.genre) != style)
                continue;
            // The index is taken before the push, so it is the position the new row will get: with
            // 12 rows present, it is 12. Inserting or sorting rows afterwards would break these
            // references.
            family.grooves.push_back ((int) out.grooves.size());
            out.grooves.push_back (presetRow (preset, family, preset.id));
        }
        if (! family.grooves.empty())
            out.sections.push_back (std::move (family));
    }

    // A pack's grooves are one family on this device, named after the pack.
    for (const auto& pack : packs)
    {
        GrooveBrowser::Section family;
        family.id = "pack:" + pack.packId;
        family.name = pack.packName.trim().isNotEmpty() ? pack.packName.trim().toUpperCase() : pack.packId.toUpperCase();
        family.colour = crateColour (pack.packId);
        // The first preset's genre stands for the whole pack; the empty test must come first
        // because front() needs an element.
        family.genre = pack.presets.empty() ? juce::String() : genreId (genreGroupOf (pack.presets.front().genre));
        for (const auto& preset : pack.presets)
        {
            family.grooves.push_back ((int) out.grooves.size());
            out.grooves.push_back (presetRow (preset, family, packGrooveId (pack.packId, preset.id)));
        }
        if (! family.grooves.empty())
            out.sections.push_back (std::move (family));
    }

    juce::StringArray crateOrder;
    // The empty name stands for unfiled takes and leads the crates, but only when such a take
    // exists. Filed takes are shown only through a crate named in crates.
    if (std::any_of (saved.begin(), saved.end(), [] (const takes::SavedTake& t) { return t.crate.isEmpty(); }))
        crateOrder.add ({});
    crateOrder.addArray (crates);
    const bool takesCrate = crates.contains ("TAKES");
    for (const auto& crate : crateOrder)
    {
        GrooveBrowser::Section family;
        family.id = "user:" + crate;
        family.name = crateFamilyName (crate, takesCrate);
        family.colour = crateColour (crate);
        family.yours = true;
        for (const auto& take : saved)
        {
            if (take.crate != crate)
                continue;
            family.grooves.push_back ((int) out.grooves.size());
            GrooveBrowser::Groove row;
            // The file's path is the identity, so a take that is moved or renamed no longer
            // matches its liked id.
            row.id = "take:" + take.file.getFullPathName();
            row.name = take.name;
            row.sectionName = family.name;
            row.sectionId = family.id;
            row.bpm = take.bpm;
            row.pattern = take.pattern;
            row.yours = true;
            row.liked = liked (row.id);
            out.grooves.push_back (std::move (row));
        }
        // Pushed even without rows, unlike styles and packs, so an empty crate still shows.
        out.sections.push_back (std::move (family));
    }

    // Appended in listing order, so reordering changes the text too. A section reads like
    // "user:A|2;" and a liked row like its id, "*", its name and ";".
    for (const auto& s : out.sections)
        out.signature << s.id << "|" << (int) s.grooves.size() << ";";
    for (const auto& g : out.grooves)
        out.signature << g.id << (g.liked ? "*" : ".") << g.name << ";";
    return out;
}

juce::StringArray checkedLikedIds (const juce::StringArray& fromSession)
{
    juce::StringArray out;
    for (const auto& id : fromSession)
    {
        // Counts accepted ids only, so rejected ones do not use up the cap, and the earliest valid
        // ids win.
        if (out.size() >= likedLimit)
            break;
        bool control = false;
        for (auto c = id.getCharPointer(); ! c.isEmpty(); ++c)
            control = control || *c < 0x20 || *c == 0x7f;
        // Trimming serves the blank test only: an accepted id keeps its outer spaces, since it
        // must match a row id exactly. A length of 1024 passes and 1025 does not.
        if (id.trim().isEmpty() || id.length() > likedIdLength || control)
            continue;
        out.addIfNotAlreadyThere (id);
    }
    return out;
}
} // namespace dusker::groovelist
