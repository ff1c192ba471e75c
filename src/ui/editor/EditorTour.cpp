// The editor's side of the welcome tour: the lights and targets it shows, what each step
// opens and closes, the notes the editor feeds it, and the first run's operations: starting the
// tour for a new user and making sure the die has a kit.
#include "core/AppSettings.h"
#include "core/GrooveStyle.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/generator/RollCaptions.h"
#include "ui/settings/TourPacks.h"

namespace dusker
{
namespace
{
juce::Rectangle<float> grown (juce::Rectangle<int> r, float x, float y)
{
    return r.toFloat().expanded (x, y);
}
} // namespace

// Must run after the picker has its own handlers: onPick and onPercussion are captured here and
// wrapped, so a handler assigned later would drop the tour's part, and a second call would wrap
// them twice.
void DuskerEditor::wireTour()
{
    addChildComponent (tour);
    tour.clock = [this] { return hiResMs(); };
    const auto chip = [this] { return getLocalArea (&band, band.genreChipBounds()); };
    // Takes only the corner from the picker; the size is the genre column's width plus what the
    // caller adds, so the light and the target can differ in padding.
    const auto pickerPanel = [this] (int extra, int height)
    {
        const auto corner = picker.panelCorner();
        return juce::Rectangle<int> (corner.x, corner.y, GenrePicker::columnWidth() + extra, height);
    };

    tour.lights = [this, chip, pickerPanel] (WelcomeTour::Step step) -> std::vector<WelcomeTour::Light>
    {
        switch (step)
        {
            case WelcomeTour::pickGenre:
            {
                auto area = grown (chip(), 10.0f, 6.0f);
                // The light is the target's panel grown by 8 on each side: 176 + 16 = 192 wide,
                // 310 + 16 = 326 high, moved by -8, -8. The union keeps the chip lit together with
                // the open panel.
                if (picker.isVisible())
                    area = area.getUnion (pickerPanel (192, 326).translated (-8, -8).toFloat());
                return { { area, false } };
            }
            case WelcomeTour::kits: return { { grown (topBar.getLayout().kitChooser, 6.0f, 4.0f), false } };
            // The target for this step, 24, 68, 92, 92, grown by 12 on each side: 24 - 12 = 12, 68
            // - 12 = 56 and 92 + 24 = 116. Change the two together.
            case WelcomeTour::hitDie: return { { { 12.0f, 56.0f, 116.0f, 116.0f }, true } };
            default: return {};
        }
    };
    tour.target = [this, chip, pickerPanel] (WelcomeTour::Step step) -> juce::Rectangle<float>
    {
        switch (step)
        {
            case WelcomeTour::pickGenre: return (picker.isVisible() ? pickerPanel (176, 310) : chip()).toFloat();
            case WelcomeTour::kits: return topBar.getLayout().kitChooser.toFloat();
            case WelcomeTour::hitDie: return { 24.0f, 68.0f, 92.0f, 92.0f };
            default: return {};
        }
    };
    // Either answer counts, so the argument is ignored. Storing a non-empty onboarding value is
    // what keeps maybeStartTour from opening the tour again; a replay leaves the settings alone.
    tour.onIntroChoice = [this] (bool)
    {
        if (tour.modeNow() != WelcomeTour::firstRun)
            return;
        auto stored = AppSettings::load();
        stored.onboarding = "done";
        stored.save();
    };
    // Kits whose pack id starts with "user." do not count: a library holding nothing else is still
    // not ready.
    tour.kitReady = [this]
    {
        const int current = dusker.currentKitIndex();
        const auto& kits = dusker.library.getKits();
        return firstLibraryKit() >= 0
            || (current >= 0 && current < (int) kits.size() && ! kits[(size_t) current].packId.startsWith ("user."));
    };
    // Panel mode 4 alone is not enough: the page must also be visible and have an area.
    tour.browserOpen = [this]
    { return panelMode == 4 && soundBrowser.page().isVisible() && ! soundBrowser.page().getBounds().isEmpty(); };
    tour.openLibrary = [this]
    {
        library.openLibrary (0);
        soundBrowser.page().startDeal();
    };
    // True only until the first kit from outside the "user." packs is in the library; downloads
    // after that are not the first kit's.
    tour.downloadingFirstKit = [this]
    {
        const auto* downloads = library.downloads();
        return firstLibraryKit() < 0 && downloads != nullptr && downloads->downloadSummary().isNotEmpty();
    };
    // Each step starts by closing whatever panel is open. The genre step then goes to page 0 and
    // opens the picker at the chip, returning before the dismissal that the other steps need.
    tour.onStep = [this, chip] (WelcomeTour::Step step)
    {
        if (panelMode != 0)
            setPanel (0);
        if (step == WelcomeTour::pickGenre)
        {
            if (page != 0)
                setPage (0);
            if (band.onGenreChip)
                band.onGenreChip (chip());
            return;
        }
        picker.dismiss();
        // Asks at once instead of waiting for the next tickTour, which repeats the call while this
        // step lasts.
        if (step == WelcomeTour::hitDie)
            tourFetchFirstKit();
    };
    // Only a first run with a genre picked is saved, and it replaces the whole stored genre list
    // with that one entry. The settings are loaded afresh so that the onboarding value written by
    // onIntroChoice survives the save.
    tour.onClose = [this] (WelcomeTour::Mode mode)
    {
        picker.dismiss();
        if (mode != WelcomeTour::firstRun || tourGenre.isEmpty())
            return;
        auto stored = AppSettings::load();
        stored.genres = juce::StringArray (tourGenre);
        stored.save();
    };
    settingsPanel.onTakeTour = [this] { startTour (WelcomeTour::replay); };

    // A genre picked on the genre step is remembered for the first run and cheered; the note
    // ends the step.
    const auto cheer = [this] (const juce::String& genre)
    {
        // The picker also works outside the tour, so picks made then must neither change tourGenre
        // nor flash a note.
        if (! tour.isOpen() || tour.stepNow() != WelcomeTour::pickGenre)
            return;
        tourGenre = genre;
        tour.flashNote (genreCheer (genre), 1200);
    };
    // The capture copies the earlier handler before the assignment replaces it. That handler runs
    // first, so the pick has been handed on before the note is flashed.
    picker.onPick = [this, cheer, pick = picker.onPick] (int family, int variant)
    {
        if (pick)
            pick (family, variant);
        cheer (grooveStyleGenreLabel (family));
    };
    picker.onPercussion = [this, cheer, pick = picker.onPercussion] (std::uint8_t style)
    {
        if (pick)
            pick (style);
        if (tour.isOpen() && tour.stepNow() == WelcomeTour::pickGenre)
            picker.dismiss();
        cheer ("Percussion");
    };
}

// Clears the last genre so that onClose cannot save one picked in an earlier tour. A replay skips
// the intro and starts on the genre step.
void DuskerEditor::startTour (WelcomeTour::Mode mode)
{
    tourGenre.clear();
    if (panelMode == 2)
        setPanel (0);
    tour.setBounds (getLocalBounds());
    tour.open (mode, mode == WelcomeTour::replay ? WelcomeTour::pickGenre : WelcomeTour::intro);
}

// Any text in onboarding counts as answered. A first run closed before the intro choice leaves it
// empty, so a later editor offers the tour again.
void DuskerEditor::maybeStartTour()
{
    if (tour.isOpen())
        return;
    if (AppSettings::load().onboarding.isEmpty())
        startTour (WelcomeTour::firstRun);
}

void DuskerEditor::tickTour()
{
    // The tour starts once the window is on screen, so it has something to point at.
    if (! tourTried && isOnScreen())
    {
        // Set before the attempt, so each editor looks at the settings once and not on every tick.
        tourTried = true;
        maybeStartTour();
    }
    // A closing tour still needs its ticks, though isOpen may already be false.
    if (tour.isOpen() || tour.isClosing())
        tour.tick();
    // The die needs a kit: asked for again as the library changes, within the back-off.
    if (tour.isOpen() && tour.stepNow() == WelcomeTour::hitDie)
        tourFetchFirstKit();
}

// Returns an index into getKits, or -1 when there is none. With packs "user.a", "user.b" and
// "core" it gives 2.
int DuskerEditor::firstLibraryKit() const
{
    const auto& kits = dusker.library.getKits();
    for (size_t i = 0; i < kits.size(); ++i)
        if (! kits[i].packId.startsWith ("user."))
            return (int) i;
    return -1;
}

// kitChosen is set even when the load fails; the lanes, the pattern and the painting are touched
// only after it succeeds.
bool DuskerEditor::loadKitForTour (int kit)
{
    dusker.kitChosen = true;
    if (! dusker.loadKit (kit))
        return false;
    dusker.applyKitToLanes (false);
    patternChanged();
    repaint();
    return true;
}

// A note already on show is left to finish, so repeated hits do not restart it.
void DuskerEditor::tourCheer()
{
    if (tour.isOpen() && tour.stepNow() == WelcomeTour::hitDie && ! tour.isNoteShowing())
        tour.flashNote ("Ooh, that knocks.", 1700);
}

// Moves one stage further per call and relies on being called again: stop if a kit is loaded, else
// load one from the library, else wait for a running download, else request a pack, else refresh
// the catalogue.
void DuskerEditor::tourFetchFirstKit()
{
    if (! tour.isOpen() || tour.stepNow() != WelcomeTour::hitDie)
        return;
    // Both are required: a current sound bank and a kit the library lists. Once they hold, both
    // back-offs are reset so that a later need starts without an old delay.
    if (dusker.soundBank.getCurrent() != nullptr && dusker.currentKitIndex() >= 0)
    {
        tourKitRetry.tries = tourCatalogueRetry.tries = 0;
        tourKitNext = tourCatalogueNext = 0.0;
        return;
    }
    if (! dusker.library.getKits().empty())
    {
        // Without a library kit the index is -1 and jmax turns it into 0, so the first user kit is
        // loaded. The list is not empty here, so 0 is valid.
        loadKitForTour (juce::jmax (0, firstLibraryKit()));
        return;
    }
    auto* sync = dusker.getLibrarySync();
    if (sync == nullptr || ! sync->downloadsInProgress().empty())
        return;
    const double now = hiResMs();
    if (! sync->catalogue.empty())
    {
        tourCatalogueRetry.tries = 0;
        tourCatalogueNext = 0.0;
        const int chosen = tour::preferredPack (sync->catalogue, tourGenre);
        // A negative index means no pack was chosen; nothing is requested and no try is used up.
        if (chosen >= 0 && now >= tourKitNext)
        {
            // The next allowed time is booked before the request, so the ticks that follow do not
            // repeat it.
            tourKitNext = tourKitRetry.next (now);
            sync->requestPack (sync->catalogue[(size_t) chosen].packId);
        }
    }
    else if (! sync->refreshPending.load() && now >= tourCatalogueNext)
    {
        // The catalogue has its own back-off, reset above as soon as entries arrive, so failed
        // refreshes do not delay the pack request.
        tourCatalogueNext = tourCatalogueRetry.next (now);
        sync->refreshCatalogue();
    }
}
} // namespace dusker
