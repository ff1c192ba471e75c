/*
 * Builds the menu rows for a sound and for a column from the project as it stands at the call. The
 * rows carry callbacks rather than change the project themselves, and their texts and flags are
 * fixed once built, so a changed project needs a new set. The kind and colour tables supply the
 * column menu's two submenus.
 */
#include "ui/workbench/WorkbenchMenus.h"

namespace dusker::workbench
{
// Built on first use and kept for the program's life, so the returned reference stays valid. The
// order here is the order in the submenu.
const std::vector<PlaysAsRow>& playsAsRows()
{
    static const std::vector<PlaysAsRow> rows {
        { "KICK", SoundKind::kick }, { "808", SoundKind::kick808 }, { "SNARE", SoundKind::snare },
        { "CLAP", SoundKind::clap }, { "RIM", SoundKind::rim }, { "CLOSED HAT", SoundKind::closedHat },
        { "OPEN HAT", SoundKind::openHat }, { "RIDE", SoundKind::ride }, { "CRASH", SoundKind::crash },
        { "TOM", SoundKind::tom }, { "PERC", SoundKind::perc }, { "SHAKER", SoundKind::shaker },
        { "COWBELL", SoundKind::cowbell }, { "FX", SoundKind::sfx }, { "VOX", SoundKind::vox },
        { "AMBIANCE", SoundKind::ambiance },
    };
    return rows;
}

// Values are ARGB with full alpha. A column's current colour is matched by exact value, so one not
// in this table marks no row.
const std::vector<std::uint32_t>& columnColours()
{
    static const std::vector<std::uint32_t> colours { 0xffe2553d, 0xff3fb6a4, 0xff5a9bc7, 0xffe0aa3c, 0xff8fa347,
                                                      0xff9d7854, 0xffc46a92, 0xffc797fd, 0xffe08a4a, 0xff6bb589,
                                                      0xff81d3fd, 0xffd94673, 0xffe2d284 };
    return colours;
}

std::vector<InkMenu::Item> soundMenuRows (const kit::KitProject& project, const kit::BuiltSound& sound,
                                          const SoundMenuActions& a)
{
    const bool audible = ! sound.isBlank();
    std::vector<InkMenu::Item> moveRows;
    for (const auto& c : project.categories)
        if (! c.takes || c.id == sound.category)
        {
            const auto id = c.id;
            // Captures copies of the id and the actions, since the row outlives this loop, and an
            // unset moveTo makes the choice do nothing.
            InkMenu::Item row (c.name, [a, id] { if (a.moveTo) a.moveTo (id); }, true, c.id == sound.category);
            row.colour = juce::Colour (c.colour);
            moveRows.push_back (std::move (row));
        }
    std::vector<InkMenu::Item> rows;
    rows.emplace_back ("HEAR IT", a.hear, audible);
    rows.emplace_back ("RENAME", a.rename);
    rows.push_back (InkMenu::Item::submenu ("MOVE TO", std::move (moveRows)));
    rows.emplace_back ("DUPLICATE", a.duplicate, audible);
    // A sound that is already as it came qualifies only with two or more raws; a blank one never
    // does.
    rows.emplace_back ("BACK TO AS IT CAME", a.asItCame, audible && (! sound.asIs || sound.rawCount() >= 2));
    rows.emplace_back ("REMOVE", a.remove, true, false, true);
    return rows;
}

// Blank sounds aren't counted: three sounds with one blank read "REMOVE WITH ITS 2 SOUNDS", and a
// column of blanks reads like an empty one.
juce::String removeColumnText (const kit::KitProject& project, const juce::String& columnId)
{
    int n = 0;
    for (const auto* s : project.soundsIn (columnId))
        n += s->isBlank() ? 0 : 1;
    if (n == 0)
        return "REMOVE COLUMN";
    return "REMOVE WITH ITS " + juce::String (n) + (n == 1 ? " SOUND" : " SOUNDS");
}

std::vector<InkMenu::Item> columnMenuRows (const kit::KitProject& project, const kit::KitCategory& column,
                                           const ColumnMenuActions& a)
{
    std::vector<InkMenu::Item> kinds, colours;
    for (const auto& row : playsAsRows())
    {
        const auto kind = row.kind;
        kinds.emplace_back (row.text, [a, kind] { if (a.playsAs) a.playsAs (kind); }, true, column.plays == kind);
    }
    for (const auto colour : columnColours())
    {
        // The text is a single space, so only the colour set below tells these rows apart.
        InkMenu::Item row (" ", [a, colour] { if (a.colour) a.colour (colour); }, true, column.colour == colour);
        row.colour = juce::Colour (colour);
        colours.push_back (std::move (row));
    }
    std::vector<InkMenu::Item> rows;
    rows.emplace_back ("RENAME", a.rename);
    rows.push_back (InkMenu::Item::submenu ("PLAYS AS", std::move (kinds)));
    rows.push_back (InkMenu::Item::submenu ("COLOUR", std::move (colours)));
    // The flag is true from three categories up, counting every category in the project.
    rows.emplace_back (removeColumnText (project, column.id), a.remove, project.categories.size() > 2, false, true);
    return rows;
}
} // namespace dusker::workbench
