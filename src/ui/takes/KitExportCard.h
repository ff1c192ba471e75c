#pragma once
// The card that hands a kit out as one file: PREPARING… while the editor makes it, then DRAG KIT
// (into a chat or a folder) and SAVE…, and after a save where it went. It shows the kit's cover,
// name, sound categories and what the file holds; the editor builds and saves the file.
#include "ui/shared/KitCovers.h"
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Popover.h"
#include <array>

namespace dusker
{
struct KitExportRow
{
    juce::String label;
    juce::Colour colour;
    int count = 0;
};

struct KitExportState
{
    juce::String name, artist;
    juce::Image picture;
    juce::String kitId;
    std::array<int, 12> partCounts {};
    CoverLook look;
    std::vector<KitExportRow> rows;
    int soundCount = 0;
    juce::String fileName;
};

class KitExportCard : public Popover
{
public:
    enum BuildState { making = 0, ready = 1, failed = 2 };

    KitExportCard();

    std::function<void()> onSave, onRevealSaved, onRetry;
    std::function<juce::File()> kitFile;
    std::function<void (const juce::String&)> onHint;
    // Starts the external drag of the file; false when the platform refused it. Tests replace it.
    std::function<bool (const juce::File&)> startFileDrag;

    KitExportState state;
    int buildState = making;
    juce::String errorText;
    juce::File savedFile;
    juce::Point<int> pointer { -1, -1 };
    bool dragArmed = false, dragging = false;

    void open (juce::Rectangle<int> anchor, const KitExportState& s);

    // Geometry relative to the slab's top-left corner.
    juce::Rectangle<int> fileButtonBounds() const;
    juce::Rectangle<int> dragKitBounds() const;
    juce::Rectangle<int> closeBounds() const { return { slab.getWidth() - 40, 13, 24, 24 }; }
    juce::String statusText() const;
    juce::String hintAt (juce::Point<int> local) const;
    // The category rows as listed: at most four, the fourth "AND n MORE" past four.
    juce::StringArray listedRows() const;

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;

private:
    juce::Point<int> local (const juce::MouseEvent& e) const { return e.getPosition() - slab.getPosition(); }
    void hint (const juce::String& text) const
    {
        if (onHint)
            onHint (text);
    }
    void paintContents (juce::Graphics&, int w);
    void paintStatus (juce::Graphics&, juce::Rectangle<int> area);
    juce::Point<int> pressAt;
};
} // namespace dusker
