// The editor's side of the welcome tour: the lights and targets it shows, what each step
// opens and closes, the notes the editor feeds it, and the first run's operations: starting the
// tour for a new user and making sure the die has a kit.
#include "core/AppSettings.h"
#include "ui/editor/settings/SettingsSection.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/generator/RollCaptions.h"
#include "ui/settings/TourPacks.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// The growth applies to each side: 10 and 6 make the area 20 wider and 12 taller around the same
// centre.
juce::Rectangle<float> grown (juce::Rectangle<int> r, float x, float y)
{
    return r.toFloat().expanded (x, y);
}
} // namespace

// Gives the tour its view of the editor and its hooks into it. The areas are asked for through
// functions, not stored, so lights and targets follow the chip and the picker as they move, open
// or close.
void SettingsSection::wireTour()
{
    shell.window().addChildComponent (tour);
    tour.clock = [this] { return shell.nowMs(); };
    const auto chip = [this] { return shell.pattern().genreChipArea(); };
    const auto pickerPanel = [this] (int extra, int height) { return shell.pattern().genrePickerPanel (extra, height); };

    tour.lights = [this, chip, pickerPanel] (WelcomeTour::Step step) -> std::vector<WelcomeTour::Light>
    {
        switch (step)
        {
            case WelcomeTour::pickGenre:
            {
                auto area = grown (chip(), 10.0f, 6.0f);
                if (shell.pattern().isGenrePickerShown())
                    area = area.getUnion (pickerPanel (192, 326).translated (-8, -8).toFloat());
                return { { area, false } };
            }
            case WelcomeTour::kits: return { { grown (shell.chrome().kitChooserArea(), 6.0f, 4.0f), false } };
            // This is the die's target with 12 pixels added all round: 24 and 68 become 12 and 56,
            // and 92 becomes 116.
            case WelcomeTour::hitDie: return { { { 12.0f, 56.0f, 116.0f, 116.0f }, true } };
            default: return {};
        }
    };
    tour.target = [this, chip, pickerPanel] (WelcomeTour::Step step) -> juce::Rectangle<float>
    {
        switch (step)
        {
            case WelcomeTour::pickGenre: return (shell.pattern().isGenrePickerShown() ? pickerPanel (176, 310) : chip()).toFloat();
            case WelcomeTour::kits: return shell.chrome().kitChooserArea().toFloat();
            case WelcomeTour::hitDie: return { 24.0f, 68.0f, 92.0f, 92.0f };
            default: return {};
        }
    };
    tour.onIntroChoice = [this] (bool)
    {
        // Either answer marks the first run as done, which keeps maybeStartTour from opening the
        // tour again. A replay leaves the mark alone.
        if (tour.modeNow() != WelcomeTour::firstRun)
            return;
        auto stored = AppSettings::load();
        stored.onboarding = "done";
        stored.save();
    };
    tour.kitReady = [this]
    {
        const int current = dusker.currentKitIndex();
        const auto& kits = dusker.getLibrary().getKits();
        return firstLibraryKit() >= 0
            || (current >= 0 && current < (int) kits.size() && ! kits[(size_t) current].packId.startsWith ("user."));
    };
    tour.browserOpen = [this]
    { return shell.pages().panelModeNow() == Panel::soundBrowser && shell.library().isSoundBrowserShown(); };
    tour.openLibrary = [this]
    {
        shell.libraryDesk().openLibrary (0);
        shell.library().dealSoundBrowser();
    };
    tour.canDownload = online::onlineServicesConnect();
    tour.downloadingFirstKit = [this]
    {
        const auto* downloads = shell.libraryDesk().downloads();
        // False as soon as the library holds a kit of its own, even if other downloads are still
        // running.
        return firstLibraryKit() < 0 && downloads != nullptr && downloads->downloadSummary().isNotEmpty();
    };
    // Each step begins from a known state: panels are closed first, then the genre step opens the
    // picker and any other step closes it. The die's step asks for a kit at once rather than
    // waiting for the next tick.
    tour.onStep = [this] (WelcomeTour::Step step)
    {
        if (shell.pages().panelModeNow() != Panel::none)
            shell.pages().setPanel (Panel::none);
        if (step == WelcomeTour::pickGenre)
        {
            if (shell.pages().pageNow() != Page::pattern)
                shell.pages().setPage (Page::pattern);
            shell.pattern().openGenrePicker();
            return;
        }
        shell.pattern().dismissGenrePicker();
        if (step == WelcomeTour::hitDie)
            tourFetchFirstKit();
    };
    tour.onClose = [this] (WelcomeTour::Mode mode)
    {
        shell.pattern().dismissGenrePicker();
        // A first run left without a genre picked keeps the stored genres. Otherwise the one
        // picked replaces the whole list.
        if (mode != WelcomeTour::firstRun || tourGenre.isEmpty())
            return;
        auto stored = AppSettings::load();
        stored.genres = juce::StringArray (tourGenre);
        stored.save();
    };
    settingsPanel.onTakeTour = [this] { startTour (WelcomeTour::replay); };
}

// A genre picked on the genre step is remembered for the first run and cheered; the note ends
// the step (a percussion pick closes the picker there first).
void SettingsSection::tourGenrePicked (const juce::String& genre, bool percussion)
{
    // This comes before the general check below, so the picker is already closed when the note
    // starts.
    if (percussion && tour.isOpen() && tour.stepNow() == WelcomeTour::pickGenre)
        shell.pattern().dismissGenrePicker();
    if (! tour.isOpen() || tour.stepNow() != WelcomeTour::pickGenre)
        return;
    // Read again by onClose, which stores it, and by tourFetchFirstKit, which chooses a pack by
    // it. A later pick replaces an earlier one.
    tourGenre = genre;
    tour.flashNote (genreCheer (genre), 1200);
}

void SettingsSection::tourKitPicked (const juce::String& kitName)
{
    if (tour.isOpen() && tour.stepNow() == WelcomeTour::kits)
        tour.flashNote (kitName + ". Good pick.", 1200);
}

// The genre is cleared so that a pick from an earlier tour cannot affect this one. A replay goes
// straight to the genre step, while a first run begins with the intro card.
void SettingsSection::startTour (WelcomeTour::Mode mode)
{
    tourGenre.clear();
    if (shell.pages().panelModeNow() == Panel::settings)
        shell.pages().setPanel (Panel::none);
    tour.setBounds (shell.window().getLocalBounds());
    tour.open (mode, mode == WelcomeTour::replay ? WelcomeTour::pickGenre : WelcomeTour::intro);
}

void SettingsSection::maybeStartTour()
{
    if (tour.isOpen())
        return;
    if (AppSettings::load().onboarding.isEmpty())
        startTour (WelcomeTour::firstRun);
}

void SettingsSection::tickTour()
{
    // The tour starts once the window is on screen, so it has something to point at.
    if (! tourTried && shell.isWindowOnScreen())
    {
        // Set before the attempt, so the stored settings are read once here and not on every tick,
        // whether or not the tour starts.
        tourTried = true;
        maybeStartTour();
    }
    // Ticked while closing too, so that the closing can run to its end.
    if (tour.isOpen() || tour.isClosing())
        tour.tick();
    // The die needs a kit: asked for again as the library changes, within the back-off.
    if (tour.isOpen() && tour.stepNow() == WelcomeTour::hitDie)
        tourFetchFirstKit();
}

// The index of the first kit whose packId does not start with "user.", or -1 if there is none.
int SettingsSection::firstLibraryKit() const
{
    const auto& kits = dusker.getLibrary().getKits();
    for (size_t i = 0; i < kits.size(); ++i)
        if (! kits[i].packId.startsWith ("user."))
            return (int) i;
    return -1;
}

bool SettingsSection::loadKitForTour (int kit)
{
    // The kit is marked as chosen even if the load then fails. On failure the lanes are left as
    // they are and no pattern change is announced.
    dusker.markKitChosen();
    if (! dusker.loadKit (kit))
        return false;
    dusker.applyKitToLanes (false);
    shell.notices().patternChanged();
    shell.window().repaint();
    return true;
}

void SettingsSection::tourCheer()
{
    // A note already showing is left to finish, so quick repeated hits do not restart it.
    if (tour.isOpen() && tour.stepNow() == WelcomeTour::hitDie && ! tour.isNoteShowing())
        tour.flashNote ("Ooh, that knocks.", 1700);
}

// Moves one stage towards a loaded kit per call and returns: load one from the library, else
// request a pack from the catalogue, else refresh the catalogue. The tick calls it again
// throughout the die's step, so later stages follow as results arrive.
void SettingsSection::tourFetchFirstKit()
{
    if (! tour.isOpen() || tour.stepNow() != WelcomeTour::hitDie)
        return;
    if (dusker.getSoundBank().getCurrent() != nullptr && dusker.currentKitIndex() >= 0)
    {
        // With a kit loaded, both back-offs start over, so a later need for one is met without a
        // leftover wait.
        tourKitRetry.tries = tourCatalogueRetry.tries = 0;
        tourKitNext = tourCatalogueNext = 0.0;
        return;
    }
    if (! dusker.getLibrary().getKits().empty())
    {
        // If all the kits are the user's own, firstLibraryKit gives -1 and jmax turns it into 0,
        // the first kit there is. A failed load is tried again at the next tick.
        loadKitForTour (juce::jmax (0, firstLibraryKit()));
        return;
    }
    auto* sync = dusker.getLibrarySync();
    // A running download may bring the kit, so nothing more is requested until it is over.
    if (sync == nullptr || ! sync->downloadsInProgress().empty())
        return;
    const double now = shell.nowMs();
    if (! sync->catalogue.empty())
    {
        tourCatalogueRetry.tries = 0;
        tourCatalogueNext = 0.0;
        const int chosen = tour::preferredPack (sync->catalogue, tourGenre);
        if (chosen >= 0 && now >= tourKitNext)
        {
            // The next allowed time is set before the request goes out, so the ticks in between
            // pass without asking again. The catalogue has its own count and time, which the
            // arrival of a catalogue resets.
            tourKitNext = tourKitRetry.next (now);
            sync->requestPack (sync->catalogue[(size_t) chosen].packId);
        }
    }
    else if (! sync->refreshPending.load() && now >= tourCatalogueNext)
    {
        tourCatalogueNext = tourCatalogueRetry.next (now);
        sync->refreshCatalogue();
    }
}
} // namespace dusker::editor
