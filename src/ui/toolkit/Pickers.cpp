/*
 * Builds the rows of two menus from one ordered table of parts, so both list the parts in the same
 * order with the same swatches. The part menu makes one row per table entry; the kind menu looks
 * up which kinds belong to each part and nests those in a submenu. A chosen row calls the caller's
 * function with its role or kind number, and an empty function is ignored.
 */
#include "ui/toolkit/Pickers.h"
#include "core/SoundKind.h"
#include "core/RoleTables.h"

namespace dusker
{
namespace
{
struct PickerRole
{
    Role role;
    bool startsGroup;
};

// The drum parts in picker order; a separator goes before the first of each later group.
constexpr PickerRole pickerRoles[] = {
    { Role::kick, false }, { Role::snare, false }, { Role::closedHat, false }, { Role::openHat, false },
    { Role::ride, false }, { Role::crash, false }, { Role::tom, false },
    { Role::shaker, true }, { Role::perc, false }, { Role::rim, false }, { Role::clap, false }, { Role::cowbell, false },
    { Role::fx, true },
    { Role::ambiance, true },
};

// Kind numbers of the two rows under NOT A HIT, which are added by hand and not through a part.
constexpr int loopKind = 48, melodicKind = 49;

juce::Colour swatchOf (Role role) { return juce::Colour (roleColour (role)); }
} // namespace

juce::String pickerRoleLabel (Role role)
{
    switch (role)
    {
        case Role::closedHat: return "CLOSED HAT";
        case Role::openHat: return "OPEN HAT";
        case Role::perc: return "PERCUSSION";
        default: return roleLabel (role);
    }
}

juce::String pickerKindLabel (int kind)
{
    switch (kind)
    {
        case 4: return "GHOST SNARE";
        case 5: return "BRUSH SNARE";
        case 11: return "CLOSED HAT";
        case 13: return "OPEN HAT";
        case 24: return "TAMBOURINE";
        case 33: return "PERCUSSION";
        default: return soundKindLabel (soundKindFromNumber (kind));
    }
}

std::vector<InkMenu::Item> partItems (Role current, std::function<void (Role)> pick)
{
    std::vector<InkMenu::Item> items;
    for (const auto& r : pickerRoles)
    {
        const Role role = r.role;
        // The lambda holds its own copies of pick and role, so the item still works after this
        // function has returned.
        items.emplace_back (pickerRoleLabel (role), [pick, role] { if (pick) pick (role); }, true, false, r.startsGroup,
                            swatchOf (role), role == current);
    }
    return items;
}

std::vector<InkMenu::Item> kindItems (int currentKind, bool offerDecide, std::function<void (int)> pick)
{
    auto choose = [pick] (int kind) { return [pick, kind] { if (pick) pick (kind); }; };
    // The part of the current kind, so that its submenu row is marked as well as the kind inside
    // it; an empty id marks no part.
    const auto currentRoleId = juce::String (soundKindRow (soundKindFromNumber (currentKind)).roleId);
    std::vector<InkMenu::Item> items;
    bool pendingSeparator = false;
    for (const auto& r : pickerRoles)
    {
        // The flag is carried over parts without kinds: if SHAKER had none, the separator would go
        // before PERCUSSION, the next part of that group.
        pendingSeparator = pendingSeparator || r.startsGroup;
        const auto id = roleId (r.role);
        std::vector<InkMenu::Item> kinds;
        // Starts at 1 because 0 is the number the LET TOLVA DECIDE row passes to pick.
        for (int k = 1; k <= 50; ++k)
            if (id == soundKindRow (soundKindFromNumber (k)).roleId)
                kinds.emplace_back (pickerKindLabel (k), choose (k), true, false, false, juce::Colour(), k == currentKind);
        if (kinds.empty())
            continue; // the group's separator moves to the next part that has a row
        auto row = InkMenu::Item::submenu (pickerRoleLabel (r.role), std::move (kinds), pendingSeparator);
        row.colour = swatchOf (r.role);
        row.selected = currentRoleId.isNotEmpty() && currentRoleId == id;
        items.push_back (std::move (row));
        pendingSeparator = false;
    }
    items.push_back (InkMenu::Item::submenu (
        "NOT A HIT",
        { InkMenu::Item ("LOOP", choose (loopKind), true, false, false, {}, currentKind == loopKind),
          InkMenu::Item ("MELODIC", choose (melodicKind), true, false, false, {}, currentKind == melodicKind) },
        true));
    if (offerDecide)
        items.emplace_back ("LET TOLVA DECIDE", choose (0), true, false, true);
    return items;
}
} // namespace dusker
