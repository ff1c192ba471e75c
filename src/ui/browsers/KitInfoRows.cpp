/*
 * Turns a kit's data into the text its information column shows, without drawing anything.
 * kitInfoRows builds the rows in display order, leaves out optional facts that are empty, and ends
 * with the status row, whose text comes from the first matching state. kitTextBlocks wraps the
 * longer texts to a given width and reports their heights. libraryDate is used for the release row
 * and can be called on its own.
 */
#include "ui/browsers/KitInfoRows.h"

#include "library/VersionStrings.h"
#include "online/LibrarySync.h"
#include "ui/browsers/SoundBrowserGeometry.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::soundbrowser
{
namespace
{
const char* const months[] = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };

// month is used as an index without a check, so it must be 1 to 12. libraryDate tests it for plain
// dates and adds 1 to the zero-based month of a time.
juce::String dayMonthYear (int day, int month, int year)
{
    return juce::String (day) + " " + months[month - 1] + " " + juce::String (year);
}

// "2 HATS", "1 CYMBAL", "3 KICKS": the group labels read as counted nouns.
juce::String countedGroup (int n, int group)
{
    auto label = SoundBrowserModel::groupWord (group);
    // Some group words are plural already and lose their last letter for a single sound; others
    // are singular and gain an S from two up. Groups 6, 10 and 11 read the same for any count. The
    // numbers depend on the wording of groupWord, so a changed word there must be matched here.
    if (n == 1 && (group == 2 || group == 3 || group == 4 || group == 5 || group == 9))
        label = label.dropLastCharacters (1);
    else if (n >= 2 && (group == 0 || group == 1 || group == 7 || group == 8))
        label << "S";
    return juce::String (n) + " " + label;
}

juce::String soundsValue (const SoundBrowserModel::Kit& kit, const std::vector<SoundBrowserModel::Sound>& sounds)
{
    // One slot per group; groupOfKind must stay within 0 to 11, since its result indexes this
    // array directly.
    int counts[12] = {};
    int total = 0;
    for (const auto& s : sounds)
        if (s.packId == kit.packId)
        {
            ++total;
            ++counts[SoundBrowserModel::groupOfKind (s.kind)];
        }
    juce::StringArray entries;
    // Entries follow group order, not size, and empty groups are skipped. A kit with no sounds
    // reads just "0", with no separator.
    for (int g = 0; g < 12; ++g)
        if (counts[g] > 0)
            entries.add (countedGroup (counts[g], g));
    auto value = juce::String (total);
    if (! entries.isEmpty())
        value << " " << fonts::longSeparator() << " " << entries.joinIntoString (fonts::captionSeparator());
    return value;
}

// The first matching state wins. A running download comes before an old failure, a failure before
// the lanes' mark, and an update before the words on where the kit came from.
InfoRow statusRow (const SoundBrowserModel::Kit& kit, bool onDevice, bool onLanes)
{
    const auto& dot = fonts::captionSeparator();
    InfoRow row { "STATUS", {}, InfoRow::plain, -1.0f };
    const bool downloading = kit.progress >= 0.0f;
    if (downloading)
    {
        if (kit.waiting)
        {
            row.value = "WAITING TO DOWNLOAD";
            // Zero, unlike the -1 the row starts with, still draws a bar, so a waiting download
            // shows an empty one.
            row.progress = 0.0f;
        }
        else if (kit.checking)
        {
            row.value = "CHECKING IT";
            row.progress = kit.progress;
        }
        else
        {
            row.value = "DOWNLOADING " + juce::String (juce::roundToInt (kit.progress * 100.0f)) + "%" + dot
                      + formatByteSize (kit.bytesDone) + " OF " + formatByteSize (kit.bytes);
            row.progress = kit.progress;
        }
    }
    else if (kit.installError.isNotEmpty())
    {
        row.value = "DIDN'T DOWNLOAD";
        row.tone = InfoRow::failure;
    }
    // A kit not on this device plays on no lane: the lanes' mark needs it here.
    else if (onLanes && onDevice)
        row.value = "ON YOUR LANES";
    else if (! onDevice)
        row.value = "NOT DOWNLOADED";
    else if (kit.updateReady)
        row.value = "UPDATE READY";
    else if (kit.isImportedPack)
        row.value = "ADDED BY YOU";
    else
        row.value = kit.isUser ? "YOURS" : "ON THIS DEVICE";
    return row;
}
} // namespace

std::vector<InfoRow> kitInfoRows (const SoundBrowserModel::Kit& kit, const std::vector<SoundBrowserModel::Sound>& sounds,
                                  bool onDevice, bool onLanes)
{
    std::vector<InfoRow> rows;
    // Rows added this way carry -1 as progress and so have no bar.
    const auto add = [&rows] (const juce::String& label, const juce::String& value, int tone = InfoRow::plain) {
        rows.push_back ({ label, value, tone, -1.0f });
    };
    if (kit.isUser)
    {
        add ("MADE BY", "YOU");
        if (kit.from.isNotEmpty())
            add ("FROM", kit.from);
    }
    else
    {
        if (kit.creator.isEmpty())
            add ("MADE BY", "NOT LISTED", InfoRow::missing);
        else
            add ("MADE BY", kit.creator.toUpperCase());
        if (kit.publisher.isNotEmpty())
            add ("PUBLISHED BY", kit.publisher.toUpperCase());
        // The pack is named only when it tells more than the kit's own name; a difference in case
        // alone does not count.
        if (kit.packName.isNotEmpty() && ! kit.packName.equalsIgnoreCase (kit.name))
            add ("IN THE PACK", kit.packName.toUpperCase());
        // Both versions appear only if the newer one is known. An update without a version number
        // falls back to the installed version in the plain tone.
        if (kit.updateReady && kit.latestVersion.isNotEmpty())
            add ("VERSION", displayVersion (kit.version) + fonts::captionSeparator()
                                + displayVersion (kit.latestVersion) + " IN THE LIBRARY",
                 InfoRow::newerInLibrary);
        else
            add ("VERSION", displayVersion (kit.version));
        if (kit.released.isNotEmpty())
            add ("RELEASED", libraryDate (kit.released));
    }
    add ("SOUNDS", soundsValue (kit, sounds));
    // A size of 0 is left out rather than shown as an empty download.
    if (kit.bytes >= 1)
        add ("SIZE", formatByteSize (kit.bytes) + (onDevice ? "" : " TO DOWNLOAD"));
    rows.push_back (statusRow (kit, onDevice, onLanes));
    return rows;
}

// Each height belongs to the width given here, so a change of width needs a new call.
KitTextBlocks kitTextBlocks (const SoundBrowserModel::Kit& kit, float width)
{
    const auto ink = juce::Colour (0xff191309);
    const auto red = juce::Colour (0xffe04a30);
    // Dividing each channel by 1.15 darkens the red while keeping its hue: the red channel goes
    // from 224 to about 195.
    const auto darkRed = juce::Colour::fromFloatRGBA (red.getFloatRed() / 1.15f, red.getFloatGreen() / 1.15f,
                                                      red.getFloatBlue() / 1.15f, red.getFloatAlpha());
    KitTextBlocks blocks;
    blocks.errorHeight = layoutTextBlock (kit.installError, fonts::untracked (12.0f, 700), darkRed, width, blocks.error);
    blocks.descriptionHeight = layoutTextBlock (kit.description, fonts::untracked (12.0f, 600), ink.withAlpha (0.82f),
                                                width, blocks.description);
    blocks.termsHeight = layoutTextBlock (kit.license, fonts::untracked (11.0f, 600), ink.withAlpha (0.62f), width,
                                          blocks.terms);
    return blocks;
}

juce::String libraryDate (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Ten characters is the length of a plain date, which is read field by field so that no time
    // zone can move its day. Text that fails the checks goes on to the ISO 8601 reader.
    if (trimmed.length() == 10)
    {
        const auto parts = juce::StringArray::fromTokens (trimmed, "-", "");
        if (parts.size() == 3)
        {
            const int year = parts[0].getIntValue(), month = parts[1].getIntValue(), day = parts[2].getIntValue();
            if (year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
                return dayMonthYear (day, month, year);
        }
    }
    if (text.isNotEmpty())
    {
        const auto time = juce::Time::fromISO8601 (text);
        // An unreadable text gives time 0, so the exact start of 1970 in UTC also counts as
        // unreadable. The getters use local time: "2024-03-05T23:30:00Z" reads "6 MAR 2024" two
        // hours east of UTC.
        if (time.toMilliseconds() != 0)
            return dayMonthYear (time.getDayOfMonth(), time.getMonth() + 1, time.getYear());
    }
    return text.toUpperCase();
}
} // namespace dusker::soundbrowser
