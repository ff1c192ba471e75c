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

void chooseWithDialog (const Ask& ask, Answer answer)
{
    auto chooser = std::make_shared<juce::FileChooser> (ask.title, ask.initial, ask.pattern);
    const int flags = ask.folder ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                                 : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                       | juce::FileBrowserComponent::warnAboutOverwriting;
    chooser->launchAsync (flags, [chooser, answer = std::move (answer)] (const juce::FileChooser& fc)
    { answer (fc.getResult()); });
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
