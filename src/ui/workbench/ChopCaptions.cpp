/*
 * Builds the status texts for chops that were found, split, left out, removed or filed. Chop
 * indices count from 0 and are shown from 1, and an empty string stands for nothing to say.
 */
#include "ui/workbench/ChopCaptions.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::workbench
{
juce::String findCaption (int found)
{
    if (found <= 0)
        return "NO CHOPS FOUND" + fonts::captionSeparator() + "DRAG ACROSS TO MAKE ONE";
    return found == 1 ? juce::String ("ONE SOUND FOUND") : juce::String (found) + " CHOPS FOUND";
}

juce::String splitCaption (int made, const std::vector<int>& chops)
{
    if (made == 1 && chops.size() == 1)
        return "THIS SOUND IS CHOP " + juce::String (chops[0] + 1) + " NOW";
    if (made >= 2)
        return juce::String (made) + " SOUNDS";
    return {};
}

juce::String includeCaption (int chop, bool included)
{
    return "CHOP " + juce::String (chop + 1) + (included ? " IS BACK IN" : " LEFT OUT");
}

juce::String removeCaption (int chop)
{
    return "CHOP " + juce::String (chop + 1) + " REMOVED";
}

juce::String fileCaption (const kit::KitBuilderService& service, const std::vector<int>& chops, const juce::StringArray& ids,
                          bool sorted)
{
    if (ids.isEmpty())
        return sorted ? "NO CHOP SOUNDS LIKE A COLUMN" + fonts::longSeparator() + "DRAG THEM IN" : juce::String();
    if (ids.size() == 1)
    {
        // The one id is paired with the first chop, so both must come from the same filing.
        const auto* sound = service.getProject().findSound (ids[0]);
        if (sound == nullptr || chops.empty())
            return {};
        return "CHOP " + juce::String (chops[0] + 1) + " IS " + sound->name.toUpperCase() + " NOW";
    }
    // Counts over the whole session, not just the chops passed in: three filed with two included
    // chops still unfiled gives "3 CHOPS FILED" and then "2 TO DRAG IN".
    int left = 0;
    for (const auto& chop : service.getChopSession().chops)
        left += chop.included && chop.filedInto.isEmpty() ? 1 : 0;
    auto caption = juce::String (ids.size()) + " CHOPS FILED";
    if (left >= 1)
        caption << fonts::captionSeparator() << left << " TO DRAG IN";
    return caption;
}
} // namespace dusker::workbench
