#pragma once
// The preferences that belong to the person at this computer rather than to a session, kept in
// "Tolva settings.json" in the support folder and shared by every instance and the standalone
// program. There is no long-lived settings object: load a fresh record, change it, save it whole.
#include <juce_core/juce_core.h>

namespace dusker
{
struct AppSettings
{
    juce::String onboarding;              // "done" once the first-run tour is finished
    juce::StringArray genres;             // the genre picker's choice
    bool marketing = false;
    bool hoverHelp = true;
    juce::String crashConsent { "ask" };
    juce::String skippedUpdate;           // version text of an update the user skipped
    juce::int64 lastUpdateCheck = 0;      // ms since 1970 (UTC) of the last answered check
    juce::String artistName;
    bool openingSeen = false;
    juce::String feedbackNoticeClosed;    // version text whose beta feedback notice was closed

    // The record from the file; anything missing or unreadable takes its default. Never fails.
    static AppSettings load();

    // Writes the whole record; true when the file was replaced with it. A failed save leaves the
    // old file as it was.
    bool save() const;
};

// The folder of the settings file (the support folder's location), not created.
juce::File settingsFolder();

// The settings file, "Tolva settings.json" in settingsFolder; empty when there is no folder.
juce::File settingsFile();
} // namespace dusker
