#include "core/SettingsFile.h"
#include "core/FileReplace.h"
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
} // namespace

SettingsFile::SettingsFile (const juce::File& file) : path (file)
{
    sweepStaleTemporariesOf (path);
    if (! path.exists() || load())
        return;
    const auto name = path.getFileNameWithoutExtension() + " unreadable " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H%M%S");
    const auto target = path.getSiblingFile (name + path.getFileExtension()).getNonexistentSibling (false);
    if (moveFileReplacing (path, target))
        aside = target;
    else
        blocked = true;
}

bool SettingsFile::load()
{
    const auto doc = juce::parseXMLIfTagMatches (path, fileTag);
    if (doc == nullptr)
        return false;
    auto& values = getAllProperties();
    for (const auto* e : doc->getChildWithTagNameIterator (valueTag))
    {
        const auto name = e->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;
        const auto* child = e->getFirstChildElement();
        values.set (name, child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                           : e->getStringAttribute (valueAttribute));
    }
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
        if (auto child = juce::parseXML (values.getAllValues()[i]))
            e->addChildElement (child.release());
        else
            e->setAttribute (valueAttribute, values.getAllValues()[i]);
    }
    if (! replaceFileXml (path, doc))
        return false;
    changed = false;
    return true;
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
