/*
 * Makes hostile variants of an XML file by inserting a blob attribute into its text, and runs the
 * caller's read on each before writing the saved text back.
 */
#include "HostileXml.h"
#include "TreeCompare.h"
#include "core/TreeXml.h"
#include <gtest/gtest.h>

namespace dusker::testsupport
{
const juce::StringArray& hostileBlobValues()
{
    static const juce::StringArray values { "-5.AAAA", "999999999.AAAA", "-2147483648.AAAA" };
    return values;
}

juce::String withBlobOnEveryElement (const juce::String& xmlText, const juce::String& value)
{
    juce::String out;
    const auto attribute = " base64:x='" + value + "'";
    for (int i = 0; i < xmlText.length(); ++i)
    {
        out += xmlText[i];
        // Closing tags, comments and declarations have /, ! or ? after the bracket and are copied
        // unchanged.
        if (xmlText[i] != '<' || ! juce::CharacterFunctions::isLetter (xmlText[i + 1]))
            continue;
        // The rest of the name goes out first, so that PARAM id="1" becomes PARAM
        // base64:x='-5.AAAA' id="1".
        while (i + 1 < xmlText.length() && (juce::CharacterFunctions::isLetterOrDigit (xmlText[i + 1]) || xmlText[i + 1] == '_'))
            out += xmlText[++i];
        out += attribute;
    }
    return out;
}

void forEachHostileForm (const juce::File& xmlFile, const std::function<void()>& readBack)
{
    const auto saved = xmlFile.loadFileAsString();
    const auto xml = juce::parseXML (saved);
    ASSERT_NE (xml, nullptr) << xmlFile.getFullPathName();
    expectSameTree (treexml::read (*xml), juce::ValueTree::fromXml (*xml));

    for (const auto& value : hostileBlobValues())
    {
        SCOPED_TRACE (value);
        // A failed ASSERT leaves only this function, so the caller's test runs on.
        ASSERT_TRUE (xmlFile.replaceWithText (withBlobOnEveryElement (saved, value)));
        readBack();
        ASSERT_TRUE (xmlFile.replaceWithText (saved));
    }
}
} // namespace dusker::testsupport
