#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"

namespace dusker
{
namespace
{
// The file holds a flat record: anything larger or deeper is not ours.
constexpr juce::int64 settingsFileBytes = 1024 * 1024;
constexpr int settingsDepthLimit = 8;

const juce::Identifier onboardingKey { "onboarding" };
const juce::Identifier marketingKey { "marketing" };
const juce::Identifier hoverHelpKey { "hoverHelp" };
const juce::Identifier crashConsentKey { "crashConsent" };
const juce::Identifier skippedUpdateKey { "skippedUpdate" };
const juce::Identifier lastUpdateCheckKey { "lastUpdateCheck" };
const juce::Identifier artistNameKey { "artistName" };
const juce::Identifier openingSeenKey { "openingSeen" };
const juce::Identifier feedbackNoticeClosedKey { "feedbackNoticeClosed" };
const juce::Identifier genresKey { "genres" };

juce::var toJson (const AppSettings& s)
{
    auto* object = new juce::DynamicObject();
    juce::var json (object);
    object->setProperty (onboardingKey, s.onboarding);
    object->setProperty (marketingKey, s.marketing);
    object->setProperty (hoverHelpKey, s.hoverHelp);
    object->setProperty (crashConsentKey, s.crashConsent);
    object->setProperty (skippedUpdateKey, s.skippedUpdate);
    object->setProperty (lastUpdateCheckKey, s.lastUpdateCheck);
    if (s.artistName.isNotEmpty())
        object->setProperty (artistNameKey, s.artistName);
    if (s.openingSeen)
        object->setProperty (openingSeenKey, true);
    if (s.feedbackNoticeClosed.isNotEmpty())
        object->setProperty (feedbackNoticeClosedKey, s.feedbackNoticeClosed);

    juce::Array<juce::var> genres;
    for (const auto& genre : s.genres)
        genres.add (genre);
    object->setProperty (genresKey, genres);
    return json;
}
} // namespace

juce::File settingsFolder()
{
    return defaultSupportFolder();
}

juce::File settingsFile()
{
    const auto folder = settingsFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Tolva settings.json");
}

AppSettings AppSettings::load()
{
    AppSettings s;
    juce::var json;
    if (! readOutsideJsonFile (settingsFile(), settingsDepthLimit, json, settingsFileBytes) || ! json.isObject())
        return s;

    s.onboarding = json.getProperty (onboardingKey, s.onboarding).toString();
    s.marketing = json.getProperty (marketingKey, s.marketing);
    s.hoverHelp = json.getProperty (hoverHelpKey, s.hoverHelp);
    s.crashConsent = json.getProperty (crashConsentKey, s.crashConsent).toString();
    s.skippedUpdate = json.getProperty (skippedUpdateKey, s.skippedUpdate).toString();
    s.lastUpdateCheck = jsonInt64 (json.getProperty (lastUpdateCheckKey, s.lastUpdateCheck));
    s.artistName = json.getProperty (artistNameKey, s.artistName).toString().trim();
    s.openingSeen = json.getProperty (openingSeenKey, s.openingSeen);
    s.feedbackNoticeClosed = json.getProperty (feedbackNoticeClosedKey, s.feedbackNoticeClosed).toString();
    if (const auto* genres = json.getProperty (genresKey, {}).getArray())
        for (const auto& genre : *genres)
            s.genres.add (genre.toString());
    return s;
}

bool AppSettings::save() const
{
    const auto file = settingsFile();
    if (file == juce::File() || ! makeFolder (file.getParentDirectory()).wasOk())
        return false;

    // JUCE writes multi-line JSON with "\r\n" line ends.
    const auto text = juce::JSON::toString (toJson (*this), false, 15);
    return replaceFileText (file, text);
}
} // namespace dusker
