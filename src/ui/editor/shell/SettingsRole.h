#pragma once
// What the settings section answers the rest of the window: the welcome tour and the settings
// window.
// The section implements it; the others reach it through the shell's settings().
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace editor
{
class SettingsRole
{
public:
    virtual ~SettingsRole() = default;

    // What the settings section offers: the welcome tour's cheer and the phone page.
    virtual void tourCheer() = 0;
    virtual void openPhonePage() = 0;
    // What the tour and the settings window are told: a genre or a kit picked, whether the tour
    // is open, the library folder moved, the phone kit's sounds, the artist name.
    virtual void tourGenrePicked (const juce::String& genre, bool percussion) = 0;
    virtual void tourKitPicked (const juce::String& kitName) = 0;
    virtual bool isTourOpen() const noexcept = 0;
    virtual void libraryFolderChanged() = 0;
    virtual void showPhoneKitSounds (const juce::String& phoneKitId) = 0;
    virtual void showArtistName (const juce::String& name) = 0;

protected:
    SettingsRole() = default;
    SettingsRole (const SettingsRole&) = delete;
    SettingsRole& operator= (const SettingsRole&) = delete;
};
} // namespace editor
} // namespace dusker
