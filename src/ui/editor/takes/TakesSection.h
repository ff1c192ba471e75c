#pragma once
// What leaves or enters the window as files and cards: the EXPORT key's sheet and the export
// handles, take packs sent, dropped and listed, the kit card with its colour wheel, the card of a
// library kit and the kit export card.
#include "kitbuilder/KitExport.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/TakesRole.h"
#include "ui/takes/CoverWheel.h"
#include "ui/takes/ExportHandles.h"
#include "ui/takes/ExportSave.h"
#include "ui/takes/ExportSheet.h"
#include "ui/takes/KitCard.h"
#include "ui/takes/KitExportCard.h"
#include "ui/takes/TakePackCard.h"
#include "ui/takes/TakePacksView.h"

namespace dusker::editor
{
class TakesSection : public Section, public TakesRole
{
public:
    TakesSection (EditorShell& shellToUse, DuskerProcessor& processor) : shell (shellToUse), dusker (processor) {}

    // The EXPORT key's sheet and saving its files (EditorExport.cpp); tests answer the save
    // dialog through chooseExportTarget, which also asks where a user kit's moved folder is.
    void wireExport();
    void wireExportHandles();
    void layoutExportHandles();
    void tickExport();
    void toggleExportSheet (juce::Rectangle<int> segmentInWindow) override;
    bool isExportSheetShown() const noexcept override { return exportSheet.isVisible(); }
    void updateExportPhoneFace() override { exportSheet.updatePhoneFace(); }
    void saveLoopExport (bool midi, bool withEffects, bool stems, bool perLane);
    void showExportedFiles (const juce::Array<juce::File>& files, const juce::String& verb);
    ExportSheet& exportSheetComponent() noexcept { return exportSheet; }
    // The export handles' menu: the loop's audio (true) or MIDI (false) as files.
    void showExportMenu (bool audio);
    ExportHandles& exportHandlesComponent() noexcept { return exportHandles; }
    exportsave::Chooser chooseExportTarget = exportsave::chooseWithDialog;
    // Sending takes as a take pack (EditorTakePacks.cpp): the card over the takes, the builder's
    // request for the ticked ones, saving the built zip, and the artist the user named.
    void wireTakePacks();
    void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title, juce::Rectangle<int> anchor) override;
    void requestPackBuild();
    void savePackAs();
    juce::String artistName() const;
    // A pack of the row or of My takes is named for the artist: "<artist>'s takes", else "My takes".
    juce::String takesPackTitle() const override;
    // Keeps dropped take packs, opened on a worker; false when none of the files is one.
    bool importTakePacks (const juce::StringArray& files);
    void finishTakePackImport (std::vector<takepack::OpenedPack> results);
    TakePackCard& takePackCard() noexcept { return packCard; }
    // The take packs view over the shelf (EditorPackView.cpp): rows with covers and first takes,
    // an opened pack's takes with what they miss, the preview of a take's audio, keeping a take.
    void wirePackView();
    void refreshTakePacks (bool force) override;
    void openPackTakes (const juce::String& packId);
    void togglePackPreview (const juce::String& packId, int take);
    void stopPackPreview();
    void showPackMissing (const juce::String& packId, int take, juce::Rectangle<int> anchor);
    void showPackMenu (const juce::String& packId, juce::Rectangle<int> anchor);
    TakePacksView& takePacksView() noexcept { return packsView; }
    juce::Component& takePacksPage() noexcept override { return packsView; }
    // The take row's SEND key: the row's takes (the live loop when it is empty) on the pack card.
    void sendRowAsPack (juce::Rectangle<int> anchor) override;
    // The kit card and its colour wheel (EditorKitCard.cpp): what a kit shows of itself, its
    // picture, drawn-cover look, name and the user's artist name, changed through their owner.
    void wireKitCard();
    void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) override;
    void chooseKitArtwork();
    void applyKitArtwork (const juce::File& picture);
    void removeKitArtwork();
    void applyKitLook (const CoverLook& look, const juce::String& stepName);
    void commitKitCard (const juce::String& name, const juce::String& artist);
    void setArtistName (const juce::String& name, bool announce) override;
    // The name, numbered when a library kit other than kitId's already has it; empty for a blank one.
    juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const override;
    // The drawn cover of the kit being built, lettered with the artist; empty without a kit builder.
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> drawnKitCover (const juce::String& artist);
    // The card for a kit of the library by its key, and what its foot's keys do (EditorCardKit.cpp).
    void wireCardKit();
    void showCardKit (const juce::String& key, juce::Rectangle<int> anchor) override;
    bool isBuiltKit (const juce::String& kitId);
    bool changeCardKit (const std::function<void (UserKit&)>& change);
    void revealCardKit();
    void refindUserKitFolder (const juce::String& kitId, const juce::File& picked);
    void removeCardKit();
    void openKitExport (juce::Rectangle<int> anchor);
    void showYourKitExport (const juce::String& kitId, const juce::String& key, juce::Rectangle<int> anchor);
    // A kit made into its zip on the kit export card (EditorKitExport.cpp): the editor's one
    // builder, SAVE… through chooseExportTarget and the reveal key.
    void exportBuiltKit (juce::Rectangle<int> anchor) override;
    void startKitExport (KitExportState state, std::shared_ptr<kit::KitFileRequest> request, juce::Rectangle<int> anchor);
    kit::FileBuilder& kitFiles();
    void saveKitExport();
    void revealExportFile();
    KitCard& kitCardComponent() noexcept { return kitCard; }
    CoverWheel& coverWheelComponent() noexcept { return coverWheel; }
    KitExportCard& kitExportCardComponent() noexcept { return kitExportCard; }

    // Its share of the window's tick, notices, Escape and keys (EditorTakesShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;

private:
    void wireKitExport();
    void fillBuiltCardFoot (KitCardState& state, const kit::KitProject& project);
    KitCardState builtCardState (const kit::KitProject& project, bool isNew);
    void openBuiltCard (const KitCardState& state, juce::Rectangle<int> anchor, bool focusArtist);
    // Shows the card kit's decoded picture on the card, when the card still shows that kit.
    std::function<void()> cardPictureRefresh();

    EditorShell& shell;
    DuskerProcessor& dusker;

    ExportSheet exportSheet;
    ExportHandles exportHandles; // placed by the steps tool strip's layout
    TakePackCard packCard;
    std::vector<Take> takesToSend;
    TakePacksView packsView; // shown by the saved-takes browser's packs page
    struct PackViewCaches
    {
        std::int64_t lastRevision = -1;
        std::map<juce::String, juce::Image> covers;
        std::map<juce::String, PatternModel> patterns;
    } packViewCaches;
    KitCard kitCard;
    CoverWheel coverWheel;
    KitExportCard kitExportCard;
    struct CardKit
    {
        int kind = 0; // 0 the kit being built, 1 a user kit, 2 the phone kit, 3 the chops kit
        juce::String id, key;
        std::unique_ptr<juce::FileChooser> artworkChooser;
        std::shared_ptr<kit::KitFileRequest> pendingExport;
        std::unique_ptr<kit::FileBuilder> fileBuilder;
    } cardKit;

    JUCE_DECLARE_NON_COPYABLE (TakesSection)
};
} // namespace dusker::editor
