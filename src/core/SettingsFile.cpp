#include "core/SettingsFile.h"
#include "core/FileReplace.h"
#include "core/XmlText.h"
#include "core/platform/DurableFile.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
namespace
{
// The names PropertiesFile uses, so a file either program wrote reads in the other.
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
// The session is held as the base64 of the host state, whose own cap is 256 MiB: a file far
// larger than that is not one the program wrote.
constexpr juce::int64 maxFileBytes = 512 * 1024 * 1024;
// The program writes a handful of values; each is set through a search of those before it.
constexpr int valueLimit = 4096;

// JUCE reads a value as XML when it starts with '<' after blanks: such a value must pass the
// checked path, so that what later reads it as XML meets only text that reads safely.
bool readsSafelyAsXml (const juce::String& value)
{
    return ! value.trimStart().startsWithChar ('<') || parseXmlText (value) != nullptr;
}
} // namespace

SettingsFile::SettingsFile (const juce::File& file) : path (file)
{
    sweepStaleTemporariesOf (path);
    if (! path.exists() || load())
        return;
    why = path.isDirectory() ? "\"" + path.getFileName() + "\" is a folder, not a file."
                             : juce::String ("The file is damaged, cut short or not a settings file.");
    setAside();
}

void SettingsFile::setAside()
{
    const auto name = path.getFileNameWithoutExtension() + " unreadable " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H%M%S");
    const auto target = path.getSiblingFile (name + path.getFileExtension()).getNonexistentSibling (false);
    // A folder is renamed whole; a file goes through the checked move.
    const bool moved = path.isDirectory() ? platform::renameOver (path, target) : moveFileReplacing (path, target);
    if (moved)
    {
        platform::syncFolder (path.getParentDirectory());
        aside = target;
    }
    else
    {
        blocked = true;
    }
}

bool SettingsFile::load()
{
    const auto doc = readXmlFile (path, maxFileBytes);
    if (doc == nullptr || ! doc->hasTagName (fileTag))
        return false;
    juce::StringPairArray values (false);
    for (const auto* e : doc->getChildWithTagNameIterator (valueTag))
    {
        if (values.size() == valueLimit)
            return false;
        const auto name = e->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;
        const auto* child = e->getFirstChildElement();
        const auto value = child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                            : e->getStringAttribute (valueAttribute);
        if (! readsSafelyAsXml (value))
            return false;
        values.set (name, value);
    }
    getAllProperties() = values;
    changed = false;
    return true;
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock sl (getLock());
    if (! changed)
        return true;
    if (blocked || ! makeFolder (path.getParentDirectory()))
        return false;
    juce::XmlElement doc (fileTag);
    const auto& values = getAllProperties();
    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement (valueTag);
        e->setAttribute (nameAttribute, values.getAllKeys()[i]);
        // A value that is XML is kept as XML, as PropertiesFile does.
        if (auto child = parseXmlText (values.getAllValues()[i]))
            e->addChildElement (child.release());
        else
            e->setAttribute (valueAttribute, values.getAllValues()[i]);
    }
    if (! replaceFileXml (path, doc))
        return false;
    changed = false;
    return true;
}

juce::String unreadableSessionMessage (const SettingsFile& settings)
{
    if (settings.trouble().isEmpty())
        return {};
    if (settings.keptAside() != juce::File())
        return settings.trouble() + "\n\nIt was kept as:\n" + settings.keptAside().getFullPathName()
             + "\n\nTolva starts with a new session.";
    return settings.trouble() + "\n\nIt could not be moved aside and stays as it was:\n" + settings.file().getFullPathName()
         + "\n\nNothing will be saved over it.";
}

juce::File standaloneSettingsFile (const juce::String& applicationName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config";
#endif
    return options.getDefaultFile();
}
} // namespace dusker
