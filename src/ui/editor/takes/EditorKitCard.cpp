// The kit card in the window: it opens for the kit being built, its picture, look, name and
// artist are changed through the kit builder, and the colour wheel beside it previews and commits
// the cover's hue. The artist name is only ever the one the user typed.
#include "core/AppSettings.h"
#include "kitbuilder/KitCovers.h"
#include "kitbuilder/KitNaming.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// Shows the kit card for the builder's project and turns edits from the card and its colour wheel
// into stored changes. Picture, look and name edits branch on cardKit.kind: 1 and 2 change the
// library record through changeCardKit, 0 changes the kit builder's project, and any other kind is
// left alone. openBuiltCard therefore fills cardKit before it opens the card. Cover pictures can
// arrive late, so the refresh callback checks that the same kit is still on the card. The artist
// shown for a built kit comes from the app's settings, not from the project.
juce::String builtKey (const kit::KitProject& project)
{
    return project.id + ":" + project.id;
}

// Puts the project's cover fields in the form the card sends, so that applyKitLook can compare the
// two.
CoverLook builderLook (const kit::KitProject& project)
{
    return { project.coverDesign, project.coverHue, (int) project.coverRoll };
}
} // namespace

void TakesSection::wireKitCard()
{
    kitCard.onCommit = [this] (const juce::String& name, const juce::String& artist) { commitKitCard (name, artist); };
    kitCard.onChooseImage = [this] { chooseKitArtwork(); };
    kitCard.onRemoveImage = [this] { removeKitArtwork(); };
    kitCard.onImageDropped = [this] (const juce::File& picture) { applyKitArtwork (picture); };
    kitCard.onLookChanged = [this] (const CoverLook& look)
    {
        const auto* builder = dusker.kitBuilderIfMade();
        // Tells the two kinds of change apart by design alone: a different design is a new choice,
        // the same one means it was dealt again. The name matters only for a built kit, since the
        // library path ignores it.
        const bool newDesign = builder == nullptr || look.design != builder->getProject().coverDesign;
        applyKitLook (look, newDesign ? "COVER DESIGN" : "DEAL THE COVER AGAIN");
    };
    // The slab is in the card's own coordinates; adding the card's position moves it into those of
    // its parent.
    kitCard.onPickColour = [this] (juce::Rectangle<int> swatch, float hue)
    { coverWheel.openBeside (swatch, kitCard.getSlab() + kitCard.getPosition(), hue); };
    const auto hint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    kitCard.onHint = hint;
    coverWheel.onHint = hint;
    kitExportCard.onHint = hint;
    wireKitExport();
    // Runs while the hue is still being chosen and only previews it; storing waits for the commit.
    coverWheel.onHueChange = [this] (float hue) { kitCard.previewHue (hue); };
    coverWheel.onHueCommit = [this] (float hue)
    {
        // The hue is put on the card first, because the look stored next is read back from the
        // card's state.
        kitCard.previewHue (hue);
        applyKitLook (kitCard.state.look(), "COVER COLOUR");
    };
    coverWheel.onDismiss = [this]
    {
        // The wheel can also close along with the card, so focus returns only to a card that is
        // still showing.
        if (kitCard.isShowing())
            kitCard.grabKeyboardFocus();
    };
    // Escape closes the wheel first, then the card, which then keeps what was typed unsaved, then
    // the kit's export card.
    shell.overlayChain().add ({ [this] { return coverWheel.isVisible(); }, [this] { coverWheel.dismiss(); }, OverlayChain::cardRank });
    shell.overlayChain().add ({ [this] { return kitCard.isVisible(); }, [this]
    {
        kitCard.escaped = true;
        kitCard.dismiss();
    }, OverlayChain::cardRank });
    shell.overlayChain().add ({ [this] { return kitExportCard.isVisible(); }, [this] { kitExportCard.dismiss(); }, OverlayChain::cardRank });
}

// Shows whatever the builder already holds and does nothing if no builder has been made. Unlike
// showCardKit it opens no kit and leaves the card's foot unfilled.
void TakesSection::showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew)
{
    auto* builder = dusker.kitBuilderIfMade();
    if (builder == nullptr)
        return;
    shell.overlays().inkMenu().dismiss();
    openBuiltCard (builtCardState (builder->getProject(), isNew), anchor, focusArtist);
}

KitCardState TakesSection::builtCardState (const kit::KitProject& project, bool isNew)
{
    const auto key = builtKey (project);
    KitCardState state;
    state.name = project.name;
    state.artist = artistName();
    state.picture = librarypictures::kitPicture (key);
    state.kitId = key;
    state.partCounts = shell.libraryDesk().browser().soundCountsOf (key);
    state.design = project.coverDesign;
    state.hue = project.coverHue;
    state.roll = (int) project.coverRoll;
    state.isNew = isNew;
    return state;
}

void TakesSection::openBuiltCard (const KitCardState& state, juce::Rectangle<int> anchor, bool focusArtist)
{
    // Without an anchor the card hangs from a spot near the top centre: in a window 1000 wide the
    // anchor runs from 480 to 520.
    if (anchor.isEmpty())
        anchor = { shell.window().getWidth() / 2 - 20, 80, 40, 24 };
    cardKit.kind = 0;
    // builtKey writes the project id on both sides of a colon, so "ab12:ab12" gives the id "ab12"
    // back.
    cardKit.id = state.kitId.upToFirstOccurrenceOf (":", false, false);
    cardKit.key = state.kitId;
    kitCard.open (anchor, state, focusArtist);
}

void TakesSection::chooseKitArtwork()
{
    // Held in a member because launchAsync returns at once, and destroying the chooser would take
    // its dialog away.
    cardKit.artworkChooser = std::make_unique<juce::FileChooser> (
        "ARTWORK FOR THE KIT", juce::File::getSpecialLocation (juce::File::userPicturesDirectory), "*.png;*.jpg;*.jpeg;*.gif");
    auto editor = shell.window().watch();
    cardKit.artworkChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                         [this, editor] (const juce::FileChooser& chooser)
                                         {
                                             const auto picture = chooser.getResult();
                                             // A cancelled dialog gives a null File, which fails
                                             // existsAsFile, so the artwork stays as it is.
                                             if (editor != nullptr && picture.existsAsFile())
                                                 applyKitArtwork (picture);
                                         });
}

// Made for the kit on the card at this moment. The callback may run much later, when the window
// has closed or another kit's card is open, and then it does nothing.
std::function<void()> TakesSection::cardPictureRefresh()
{
    auto editor = shell.window().watch();
    const auto key = cardKit.key;
    return [this, editor, key]
    {
        // The window is tested first, because reading cardKit goes through this.
        if (editor == nullptr || cardKit.key != key)
            return;
        kitCard.state.picture = librarypictures::kitPicture (key);
        kitCard.repaint();
    };
}

void TakesSection::applyKitArtwork (const juce::File& picture)
{
    if (cardKit.kind == 1 || cardKit.kind == 2)
    {
        // A library kit's picture is kept as a cover file of its own, read back by every instance.
        const auto stored = kit::storeCoverJpeg (picture, kitCoversFolder());
        if (! stored.existsAsFile())
        {
            shell.showCaption ("TOLVA CANNOT READ THAT PICTURE");
            return;
        }
        // A failed save has already shown its caption in changeCardKit, so nothing is added here.
        if (! changeCardKit ([stored] (UserKit& kit) { kit.artwork = stored.getFullPathName(); }))
            return;
        // Run once directly, so the card changes now and does not depend on the registered
        // callback being called.
        cardPictureRefresh()();
        if (const auto* kit = dusker.getLibrary().findUserKit (cardKit.id))
            shell.showCaption ("ARTWORK ON " + kit->name.toUpperCase());
        return;
    }
    auto* builder = dusker.kitBuilderIfMade();
    // Past the library kinds only a built kit may go on, so a chops card never alters the project
    // the builder happens to hold.
    if (cardKit.kind != 0 || builder == nullptr)
        return;
    if (const auto result = builder->chooseArtwork (picture); result.failed())
    {
        shell.showCaption (result.getErrorMessage());
        return;
    }
    const auto& project = builder->getProject();
    // Registered after chooseArtwork has succeeded, since the file comes from the builder and not
    // from the picture that was passed in.
    librarypictures::registerKitCover (project.id, builder->artworkFile(), builderLook (project), cardPictureRefresh());
    cardPictureRefresh()();
    shell.showCaption ("ARTWORK ON " + project.name.toUpperCase());
}

void TakesSection::removeKitArtwork()
{
    if (cardKit.kind == 1 || cardKit.kind == 2)
    {
        if (! changeCardKit ([] (UserKit& kit) { kit.artwork = {}; }))
            return;
        // Cleared directly, because the registered cover no longer has an artwork file.
        kitCard.state.picture = {};
        kitCard.repaint();
        // The caption is not shown again while the same text is already up.
        if (shell.chrome().captionText() != "BACK TO ITS OWN SLEEVE")
            shell.showCaption ("BACK TO ITS OWN SLEEVE");
        return;
    }
    auto* builder = dusker.kitBuilderIfMade();
    if (cardKit.kind != 0 || builder == nullptr)
        return;
    builder->clearArtwork();
    const auto& project = builder->getProject();
    librarypictures::registerKitCover (project.id, {}, builderLook (project));
    kitCard.state.picture = {};
    kitCard.repaint();
    shell.showCaption ("BACK TO ITS OWN SLEEVE");
}

void TakesSection::applyKitLook (const CoverLook& look, const juce::String& stepName)
{
    if (cardKit.kind == 1 || cardKit.kind == 2)
    {
        changeCardKit ([look] (UserKit& kit)
        {
            kit.coverDesign = look.design;
            kit.coverHue = look.hue;
            kit.coverRoll = look.variant;
        });
        return;
    }
    auto* builder = dusker.kitBuilderIfMade();
    // Sending the look the project already has stops here, so no step is recorded for a change
    // that changes nothing.
    if (cardKit.kind != 0 || builder == nullptr || sameLook (look, builderLook (builder->getProject())))
        return;
    builder->edit (stepName, [look] (kit::KitProject& project)
    {
        project.coverDesign = look.design;
        project.coverHue = look.hue;
        project.coverRoll = look.variant;
    }, {}, false);
    // Library kits get this from changeCardKit; the builder's path has to do it itself.
    rememberCoverLook (builder->getProject().id, look);
    shell.library().repaintSoundBrowser();
}

std::function<void (juce::Graphics&, juce::Rectangle<float>)> TakesSection::drawnKitCover (const juce::String& artist)
{
    const auto* builder = dusker.kitBuilderIfMade();
    // With no builder the returned function is empty, and calling an empty std::function throws,
    // so the caller has to test it first.
    if (builder == nullptr)
        return {};
    const auto& project = builder->getProject();
    KitCoverSpec spec;
    spec.kitId = builtKey (project);
    spec.title = project.name;
    // Trimmed before use: " Ann " becomes "BY Ann", and a name of spaces alone leaves the byline
    // empty.
    spec.byline = artist.trim().isNotEmpty() ? "BY " + artist.trim() : juce::String();
    spec.partCounts = shell.libraryDesk().browser().soundCountsOf (spec.kitId);
    spec.hue = project.coverHue;
    spec.roll = (int) project.coverRoll;
    const int design = covers::coverDesignFor (project.coverDesign, spec.kitId);
    // Design and spec are captured by value, so the painter keeps drawing this cover even if the
    // project changes later.
    return [design, spec] (juce::Graphics& g, juce::Rectangle<float> area) { covers::paintCoverDesign (g, area, design, spec); };
}

void TakesSection::commitKitCard (const juce::String& name, const juce::String& artist)
{
    if (cardKit.kind == 1 || cardKit.kind == 2)
    {
        // A user kit keeps its own maker; the phone's kit keeps its name.
        const bool user = cardKit.kind == 1;
        const auto* kit = dusker.getLibrary().findUserKit (cardKit.id);
        // Saves only when a user kit's name or maker really differs, so closing an untouched card
        // writes nothing. The phone's kit fails both tests.
        if (kit != nullptr && ((user && name.trim().isNotEmpty() && name.trim() != kit->name) || (user && artist.trim() != kit->creator)))
            changeCardKit ([name = freeKitName (name, cardKit.id), artist] (UserKit& k)
            {
                // freeKitName returns an empty string for a blank name, so a cleared field keeps
                // the old name while the maker is still saved.
                if (name.isNotEmpty())
                    k.name = name;
                k.creator = artist.trim();
            });
        return;
    }
    // Also keeps a chops card from reaching the artist setting below.
    if (cardKit.kind != 0)
        return;
    // The new name goes to the library too: the head, the library and the export all read it there.
    if (auto* builder = dusker.kitBuilderIfMade(); builder != nullptr && name.isNotEmpty() && name != builder->getProject().name)
        builder->edit ("NAME THE KIT", [name = freeKitName (name, builder->getProject().id)] (kit::KitProject& project)
                       { project.name = name; }, {}, true);
    // Independent of the name: a built kit's card can change the artist even when the kit's name
    // stays the same.
    if (artist.trim() != artistName())
        setArtistName (artist, true);
}

juce::String TakesSection::freeKitName (const juce::String& wanted, const juce::String& kitId) const
{
    // A renamed kit never takes another card's name; its own name stays free to it.
    if (wanted.trim().isEmpty())
        return {};
    // The id goes along so that the kit's own entry does not count as a clash when its name is
    // checked.
    return kit::newKitName (wanted, [this, kitId] (const juce::String& n) { return dusker.getLibrary().kitNameTaken (n, kitId); });
}

void TakesSection::setArtistName (const juce::String& typed, bool announce)
{
    // An empty name stays empty: the account's e-mail address is never made the artist.
    const auto name = typed.trim();
    // Compared after trimming, so added spaces cause no save, but the settings page is still given
    // the trimmed text.
    if (name == artistName())
    {
        shell.settings().showArtistName (name);
        return;
    }
    // Loaded fresh so that saving writes back the current values of the other settings along with
    // the new name.
    auto settings = AppSettings::load();
    settings.artistName = name;
    if (! settings.save())
    {
        shell.showCaption ("COULD NOT SAVE YOUR ARTIST NAME");
        return;
    }
    // Reached only after a successful save, so the browser and the settings page never show a name
    // that was not stored.
    shell.libraryDesk().browser().setArtistName (name);
    shell.settings().showArtistName (name);
    // "Ann" is announced as "YOUR KITS ARE BY ANN"; clearing the name has a caption of its own.
    if (announce)
        shell.showCaption (name.isEmpty() ? juce::String ("NO ARTIST NAME") : "YOUR KITS ARE BY " + name.toUpperCase());
}
} // namespace dusker::editor
