#pragma once
// The card that sends takes to someone else as a take pack: the takes on offer as discs to
// tick, the pack's cover, name and artist, SAVE... and the main key from which the built zip is
// dragged into a chat or a folder. The editor builds the pack in the background whenever the
// choice changes; the card only shows the build's state and hands out its file.
#include "core/PatternModel.h"
#include "ui/toolkit/Popover.h"
#include <memory>

namespace dusker
{
class TakePackCard : public Popover, public juce::FileDragAndDropTarget
{
public:
    struct SendTake
    {
        juce::String label;
        std::shared_ptr<const PatternModel> pattern;
        bool ticked = true;
    };
    enum State { idle = 0, building = 1, built = 2, failed = 3 };

    TakePackCard();

    std::function<void()> onChange;
    std::function<void()> onSave;
    std::function<juce::String()> builtFile;
    std::function<void (const juce::String&)> onHint;
    // Starts the external drag of the file; false when the platform refused it. Tests replace it.
    std::function<bool (const juce::String& path)> startFileDrag;
    // Asks for a picture and hands the chosen file on (none when cancelled): the system's own
    // dialog unless a test answers in its place.
    std::function<void (std::function<void (const juce::File&)> chosen)> choosePicture;

    std::vector<SendTake> takes;
    bool fromRow = true;
    juce::String name, by, message;
    juce::File coverFile;
    juce::Image cover;
    int state = idle;
    int scroll = 0;
    bool pressedOnSend = false, dragged = false;
    juce::Point<int> hoverPos { -1, -1 };

    void open (std::vector<SendTake> entries, bool fromRow, const juce::String& name, const juce::String& by,
               juce::Rectangle<int> anchor);
    std::vector<int> tickedTakes() const;
    int tickedCount() const { return (int) tickedTakes().size(); }
    // Loads a picture as the cover; false (with a hint) when it does not open.
    bool setCover (const juce::File& file);
    // The cover square's press: a chosen jpg or png becomes the cover.
    void chooseCover();

    // Geometry relative to the slab's top-left corner.
    int rows() const;
    int takesHeight() const { return 64 * rows(); }
    int takeAt (juce::Point<int> local) const;
    juce::Rectangle<int> discBox (int take) const;
    juce::Rectangle<int> coverSquare() const { return { 16, takesHeight() + 96, 76, 76 }; }
    juce::Rectangle<int> nameZone() const;
    juce::Rectangle<int> saveKey() const;
    juce::Rectangle<int> mainKey() const;
    int maxScroll() const;
    juce::String mainKeyText() const;
    bool canHandOut() const { return state == built && tickedCount() > 0; }
    juce::String hintAt (juce::Point<int> local) const;

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // The name field: Return and focus loss commit, Escape leaves the name as it was.
    void startRenaming();
    void commitName();
    juce::TextEditor& nameEditor() noexcept { return nameField; }

private:
    juce::Point<int> local (const juce::MouseEvent& e) const { return e.getPosition() - slab.getPosition(); }
    void hint (const juce::String& text) const
    {
        if (onHint)
            onHint (text);
    }
    juce::TextEditor nameField;
    std::unique_ptr<juce::FileChooser> coverChooser;
};
} // namespace dusker
