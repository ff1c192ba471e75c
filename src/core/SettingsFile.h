#pragma once
// The standalone program's settings file ("Tolva.settings": the session, the audio setup and the
// window's place) in the XML form JUCE's PropertiesFile reads, written through FileReplacement so
// a full disk keeps the old file. The file and every value in it that holds XML pass the checked
// XML path before anything else reads them (JUCE's standalone parses the audio setup again). A
// file that is there but cannot be read (a folder in its place included) is moved aside under
// another name at load, so saving the empty settings that follow never writes over it.
#include <juce_core/juce_core.h>

namespace dusker
{
class SettingsFile final : public juce::PropertySet
{
public:
    explicit SettingsFile (const juce::File& file);

    const juce::File& file() const noexcept { return path; }

    // Where an unreadable file was moved at load; empty when there was none.
    const juce::File& keptAside() const noexcept { return aside; }

    // Why the file found at load was not read, in a sentence; empty when it read or was not there.
    const juce::String& trouble() const noexcept { return why; }

    // Writes every value when something changed since the last save; true when the file holds
    // them now (or nothing needed writing).
    bool saveIfNeeded();

protected:
    void propertyChanged() override { changed = true; }

private:
    bool load();
    void setAside();

    juce::File path, aside;
    juce::String why;
    bool changed = false;
    bool blocked = false; // an unreadable file that could not be moved aside stays untouched
};

// What the user is told at start about an unreadable last session: what was wrong and where it
// was kept (or that it stays in place); empty when the session read.
juce::String unreadableSessionMessage (const SettingsFile& settings);

// The settings file of the standalone program, where JUCE's own standalone keeps it.
juce::File standaloneSettingsFile (const juce::String& applicationName);
} // namespace dusker
