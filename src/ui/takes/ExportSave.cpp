#include "ui/takes/ExportSave.h"
#include "core/FileReplace.h"
#include "core/WrittenFolders.h"

namespace dusker::exportsave
{
Ask askFor (const juce::Array<juce::File>& files, const juce::File& musicFolder)
{
    Ask ask;
    if (files.size() > 1)
    {
        ask.title = "Save stems to folder";
        ask.folder = true;
        ask.initial = musicFolder;
        return ask;
    }
    ask.title = "Save loop";
    ask.initial = musicFolder.getChildFile (files.isEmpty() ? juce::String() : files.getFirst().getFileName());
    ask.pattern = ! files.isEmpty() && files.getFirst().hasFileExtension ("mid") ? "*.mid" : "*.wav";
    return ask;
}

namespace
{
// Asked once the dialog has closed: asked by the dialog, the question could open behind it
// where no window manager raises it, and the window would look frozen.
void askToReplace (const juce::File& chosen, const Answer& answer)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("File already exists")
                             .withMessage ("There's already a file called: " + chosen.getFullPathName()
                                           + "\n\nAre you sure you want to overwrite it?")
                             .withButton ("Overwrite")
                             .withButton ("Cancel");
    juce::AlertWindow::showAsync (options, [chosen, answer] (int button) { answer (button == 1 ? chosen : juce::File()); });
}
} // namespace

void chooseWithDialog (const Ask& ask, Answer answer)
{
    auto chooser = std::make_shared<juce::FileChooser> (ask.title, ask.initial, ask.pattern);
    const int flags = ask.folder ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                                 : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
    chooser->launchAsync (flags, [chooser, folder = ask.folder, answer = std::move (answer)] (const juce::FileChooser& fc)
    {
        const auto chosen = fc.getResult();
        if (! folder && chosen.existsAsFile())
        {
            // Off the dialog's callback, so that the dialog is gone before the question opens.
            juce::MessageManager::callAsync ([chosen, answer] { askToReplace (chosen, answer); });
            return;
        }
        answer (chosen);
    });
}

bool copyTo (const juce::Array<juce::File>& files, const juce::File& target, bool folder)
{
    bool ok = ! files.isEmpty();
    // A copy cut off by a kill leaves its temporary there: the next start looks for it.
    if (ok)
        noteWrittenFolder (folder ? target : target.getParentDirectory());
    for (const auto& source : files)
    {
        const auto destination = folder ? target.getNonexistentChildFile (source.getFileNameWithoutExtension(),
                                                                          source.getFileExtension(), true)
                                        : target;
        ok = copyFileReplacing (source, destination) && ok;
    }
    return ok;
}
} // namespace dusker::exportsave
