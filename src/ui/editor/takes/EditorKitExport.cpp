// A kit leaving the program as one zip: the request made from the kit being built or from a kit
// of the library, the editor's one kit file builder behind the kit export card, and the card's
// TRY AGAIN, SAVE… and the reveal key. Closing the card stops a build still running.
#include "core/platform/DesktopLaunch.h"
#include "export/ExportNames.h"
#include "processor/BuiltSoundRender.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/takes/SaveFolders.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// Names the folder without creating it; aimAtExportFolder() does that just before a request needs
// it.
juce::File kitExportFolder()
{
    return exportFolder().getChildFile ("Kits");
}

// The zip the request is made into, beside the other exported kits.
void aimAtExportFolder (kit::KitFileRequest& request)
{
    // The destination has to be set before startKitExport(), which takes the file name shown on
    // the card from it. The kit's name goes through kit::exportName() before ".zip" is added.
    const auto folder = kitExportFolder();
    folder.createDirectory();
    request.destination = folder.getChildFile (kit::exportName (request.name) + ".zip");
}
} // namespace

// Connects the card's keys to the builder held in cardKit. The callbacks look the builder up when
// they run, because it does not exist until the first export asks for it through kitFiles().
void TakesSection::wireKitExport()
{
    kitExportCard.onSave = [this] { saveKitExport(); };
    kitExportCard.onRevealSaved = [this] { revealExportFile(); };
    kitExportCard.onRetry = [this]
    {
        // The request kept by startKitExport() is sent again as it is, so a retry keeps the same
        // sounds, options and destination without reading the kit a second time.
        if (cardKit.pendingExport == nullptr)
            return;
        // The card goes back to making before the request is sent, so a quick answer from the
        // builder is not overwritten by this reset.
        kitExportCard.buildState = KitExportCard::making;
        kitExportCard.errorText = {};
        kitExportCard.repaint();
        kitFiles().request (cardKit.pendingExport);
    };
    kitExportCard.kitFile = [this]
    {
        // The card gets an empty File until the builder reports done, so a zip still being
        // written, or one from a failed build, is not handed out.
        const auto* builder = cardKit.fileBuilder.get();
        return builder != nullptr && builder->state() == kit::FileBuilder::done ? builder->resultFile() : juce::File();
    };
    kitExportCard.onDismiss = [this]
    {
        if (cardKit.fileBuilder != nullptr)
            cardKit.fileBuilder->cancel();
    };
}

// Exports the kit open in the kit builder. It leaves quietly when no builder service was ever
// made, and with a caption when the kit has no sounds; in both cases no card opens.
void TakesSection::exportBuiltKit (juce::Rectangle<int> anchor)
{
    auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr)
        return;
    // Pending work of the service is given time to finish before the project is read, so the
    // request is made from its result.
    service->finishPending (4000);
    const auto& project = service->getProject();
    // The name from the settings comes first. The project's producer stands in when it is empty,
    // and the creator stays empty when both are.
    auto artist = artistName();
    if (artist.isEmpty())
        artist = project.producer.trim();
    kit::KitFileOptions options;
    options.creator = artist;
    // The drawn cover is copied into the painter, which can then run after this function has
    // returned. With no drawn cover, coverPainter stays unset.
    if (auto cover = drawnKitCover (artist))
        options.coverPainter = [cover] (juce::Graphics& g, juce::Rectangle<int> area) { cover (g, area.toFloat()); };
    auto request = kit::exportRequestFromProject (*service, options, {});
    if (request == nullptr || request->sounds.empty())
    {
        shell.showCaption ("ADD A SOUND TO EXPORT");
        return;
    }
    aimAtExportFolder (*request);
    const auto key = project.id + ":" + project.id;
    KitExportState state;
    state.name = request->name;
    state.artist = artist;
    state.picture = librarypictures::kitPicture (key);
    state.kitId = key;
    state.partCounts = shell.libraryDesk().browser().soundCountsOf (key);
    state.look = { project.coverDesign, project.coverHue, (int) project.coverRoll };
    startKitExport (state, request, anchor);
}

// Exports a finished kit of the user's library. The kit is found by kitId, while key is the name
// under which the browser knows its picture and sound counts, so the two arguments cannot be
// swapped.
void TakesSection::showYourKitExport (const juce::String& kitId, const juce::String& key, juce::Rectangle<int> anchor)
{
    const auto* kit = dusker.getLibrary().findUserKit (kitId);
    if (kit == nullptr)
        return;
    // The kit with the id "user.phone" is credited to the name in the settings; every other kit
    // keeps its own creator. An empty name leaves out the byline, so no bare "BY " is drawn.
    const auto artist = (kitId == "user.phone" ? artistName() : kit->creator).trim();
    KitCoverSpec spec;
    spec.kitId = key;
    spec.title = kit->name;
    spec.byline = artist.isNotEmpty() ? "BY " + artist : juce::String();
    spec.partCounts = shell.libraryDesk().browser().soundCountsOf (key);
    spec.hue = kit->coverHue;
    spec.roll = kit->coverRoll;
    const int design = covers::coverDesignFor (kit->coverDesign, key);
    kit::KitFileOptions options;
    options.creator = artist;
    // Design and spec are captured by value because kit points into the library and may not
    // outlive this call.
    options.coverPainter = [design, spec] (juce::Graphics& g, juce::Rectangle<int> area)
    { covers::paintCoverDesign (g, area.toFloat(), design, spec); };
    options.allowedFolders.add (dusker.getLibrary().getKitsFolder());
    auto request = kit::exportRequestFromUserKit (*kit, options, {});
    // A null request or one without sounds stops here, before the export folder is created or a
    // card opened.
    if (request == nullptr || request->sounds.empty())
    {
        shell.showCaption ("ITS SOUNDS ARE NOT ON THIS COMPUTER");
        return;
    }
    aimAtExportFolder (*request);
    KitExportState state;
    state.name = request->name;
    state.artist = artist;
    state.picture = librarypictures::kitPicture (key);
    state.kitId = key;
    state.partCounts = spec.partCounts;
    state.look = { kit->coverDesign, kit->coverHue, kit->coverRoll };
    startKitExport (state, request, anchor);
}

// Shared end of both export paths: it completes the card's state from the request, opens the card
// and starts the build. The request is shared, since cardKit keeps it for TRY AGAIN while the
// builder works from it.
void TakesSection::startKitExport (KitExportState state, std::shared_ptr<kit::KitFileRequest> request, juce::Rectangle<int> anchor)
{
    // One offline render at a time: the kit's files wait for the take bounce to finish.
    if (request == nullptr || ! dusker.renderIdle())
        return;
    shell.overlays().dismissOverlays (&kitExportCard);
    shell.overlays().inkMenu().dismiss();
    for (const auto& group : request->groups)
        state.rows.push_back ({ group.name.toUpperCase(), juce::Colour (group.colour), group.count });
    state.soundCount = (int) request->sounds.size();
    state.fileName = request->destination.getFileName();
    cardKit.pendingExport = request;
    auto& builder = kitFiles();
    // The card is opened before the build is requested, because the onChange handler in kitFiles()
    // drops any report that arrives while the card is hidden.
    kitExportCard.open (anchor, state);
    builder.request (request);
}

// Makes the builder on first use and returns the same one afterwards, so exports and retries share
// a single builder and its onChange handler.
kit::FileBuilder& TakesSection::kitFiles()
{
    if (cardKit.fileBuilder == nullptr)
    {
        cardKit.fileBuilder = std::make_unique<kit::FileBuilder> (kit::renderBuiltSound);
        cardKit.fileBuilder->onChange = [this]
        {
            const auto state = cardKit.fileBuilder->state();
            // A report for a closed card, or an idle builder, leaves the card as it was. Of the
            // other states, done becomes ready, failed stays failed and the rest show as making.
            if (! kitExportCard.isVisible() || state == kit::FileBuilder::idle)
                return;
            kitExportCard.buildState = state == kit::FileBuilder::done     ? KitExportCard::ready
                                       : state == kit::FileBuilder::failed ? KitExportCard::failed
                                                                           : KitExportCard::making;
            kitExportCard.errorText = cardKit.fileBuilder->status();
            kitExportCard.repaint();
        };
    }
    return *cardKit.fileBuilder;
}

// Copies the finished zip to a place the user picks; the one in the export folder stays. Without a
// builder the source is an empty File, which does not exist, so nothing happens.
void TakesSection::saveKitExport()
{
    const auto source = cardKit.fileBuilder != nullptr ? cardKit.fileBuilder->resultFile() : juce::File();
    if (! source.existsAsFile())
        return;
    exportsave::Ask ask;
    ask.title = "Save the kit";
    ask.initial = exportsave::proposedFolder (juce::File::userDesktopDirectory)
                      .getChildFile (exportsave::humanFileName (source.getFileNameWithoutExtension(), 0.0) + ".zip");
    ask.pattern = "*.zip";
    auto editor = shell.window().watch();
    chooseExportTarget (ask, [this, editor, source] (const juce::File& picked)
    {
        // The chooser answers later, so the editor handle is tested before any member is touched.
        // An empty File means that nothing was picked.
        if (editor == nullptr || picked == juce::File())
            return;
        // A name typed without the extension gets it: "Dust" becomes "Dust.zip". The test ignores
        // case, so "Dust.ZIP" is kept.
        const auto chosen = picked.hasFileExtension ("zip") ? picked : picked.withFileExtension ("zip");
        // Picking the exported zip itself counts as saved without copying the file onto itself.
        if (chosen != source && ! exportsave::copyTo ({ source }, chosen, false))
        {
            shell.showCaption ("COULD NOT SAVE IT THERE");
            return;
        }
        exportsave::rememberFolder (chosen, false);
        if (auto& card = kitExportCard; card.isVisible())
        {
            // From here on the reveal key has a file to show; revealExportFile() does nothing
            // until savedFile exists on disk.
            card.savedFile = chosen;
            card.repaint();
        }
    });
}

void TakesSection::revealExportFile()
{
    if (kitExportCard.savedFile.existsAsFile())
        platform::revealInFileManager (kitExportCard.savedFile);
}
} // namespace dusker::editor
