#pragma once
// The rows of the workbench's sound and column menus, built from the kit project: which rows
// a sound or a column offers and which of them can be used, with the actions the editor binds.
#include "kitbuilder/KitProject.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::workbench
{
struct SoundMenuActions
{
    std::function<void()> hear, rename, duplicate, asItCame, remove;
    std::function<void (const juce::String& columnId)> moveTo;
};

struct ColumnMenuActions
{
    std::function<void()> rename, remove;
    std::function<void (SoundKind)> playsAs;
    std::function<void (std::uint32_t)> colour;
};

struct PlaysAsRow
{
    const char* text;
    SoundKind kind;
};
const std::vector<PlaysAsRow>& playsAsRows();
const std::vector<std::uint32_t>& columnColours();

std::vector<InkMenu::Item> soundMenuRows (const kit::KitProject& project, const kit::BuiltSound& sound,
                                          const SoundMenuActions& actions);
std::vector<InkMenu::Item> columnMenuRows (const kit::KitProject& project, const kit::KitCategory& column,
                                           const ColumnMenuActions& actions);
// "REMOVE COLUMN", or "REMOVE WITH ITS n SOUND(S)" for the sounds of the column that hold audio.
juce::String removeColumnText (const kit::KitProject& project, const juce::String& columnId);
} // namespace dusker::workbench
