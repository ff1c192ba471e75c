/*
 * Drops property values that do not make usable floats, either from a finished tree or while
 * attributes are being read. Both routes end in the same text test, so they agree on what goes;
 * the tree route also checks typed doubles. What a text is tested for depends on its key and on
 * whether it lies inside the user kits, a state that passes from a node to all its descendants.
 * The recursive route carries depth and that state as arguments, while the filter packs them into
 * one integer per element.
 */
#include "core/SessionCleaner.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include <cmath>

namespace dusker
{
namespace
{
// The largest finite float, held as a double so that a value can be compared before it is
// narrowed.
constexpr double floatMax = 3.4028234663852886e38;
constexpr int shortTextLimit = 64;

bool isSeedKey (const juce::Identifier& key)
{
    // Seeds are read as hex digits, so a seed such as "1e999" is valid although it looks like a
    // huge number. These keys therefore skip the number tests, but not the test for "nan" and
    // "inf".
    static const juce::Identifier keys[] = { ids::masterSeed, ids::humanizeSeed, ids::probSeed, ids::genSeed, ids::band };
    return std::find (std::begin (keys), std::end (keys), key) != std::end (keys);
}

bool isIdentifierKey (const juce::Identifier& key)
{
    // Texts under these keys need not be numbers, so the plain number test is skipped for them;
    // the infinity and range tests still apply.
    static const juce::Identifier keys[] = {
        ids::packId, ids::kitId, ids::sampleId, ids::layerBPack, ids::layerBId, ids::layerCPack, ids::layerCId,
        ids::id, ids::externalPath, ids::layerBPath, ids::layerCPath, ids::param, ids::pack, ids::sample, ids::key,
        ids::genStyle, ids::style, ids::genre, ids::generationMode, ids::percussionStyle, ids::padMap, ids::role,
        ids::kind, ids::sound, ids::assist, ids::traits, ids::fxs, ids::chain,
    };
    return std::find (std::begin (keys), std::end (keys), key) != std::end (keys);
}

bool isNumberListKey (const juce::Identifier& key)
{
    // Each of these holds several numbers in one text, which have to be tested one by one.
    static const juce::Identifier keys[] = { ids::hand, ids::layerMix, ids::layerAShape, ids::layerBShape, ids::layerCShape,
                                             ids::layerAEq, ids::layerBEq, ids::layerCEq, ids::print };
    return std::find (std::begin (keys), std::end (keys), key) != std::end (keys);
}

bool isFinite (double value)
{
    return std::isfinite (value);
}

bool namesInfinityOrNan (const juce::String& text)
{
    if (text.isEmpty() || text.length() > shortTextLimit)
        return false;
    // Signs aside, only three or eight characters can spell these: skip lowering the rest.
    auto rest = text.getCharPointer();
    // The terminating zero ends this loop, so a text of signs alone is handled too.
    while (*rest == '+' || *rest == '-')
        ++rest;
    if (const auto length = rest.length(); length != 3 && length != 8)
        return false;
    auto lower = text.toLowerCase();
    // Repeated signs are stripped as well: "+-INF" has three characters left after its signs and
    // ends as "inf", so it matches.
    while (lower.startsWithChar ('+') || lower.startsWithChar ('-'))
        lower = lower.substring (1);
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

bool isOutOfRangeNumberText (const juce::String& text)
{
    // Only number characters with at least one digit count, so ordinary words and a lone "e" are
    // never taken for a number.
    if (text.isEmpty() || text.length() > shortTextLimit || ! text.containsOnly ("0123456789+-.eE")
        || ! text.containsAnyOf ("0123456789"))
        return false;
    const auto value = sessionvalue::numberValue (text);
    return ! isFinite (value) || std::abs (value) > floatMax;
}

bool hasNonFinitePart (const juce::String& text)
{
    // One bad part condemns the whole list, since the caller can only drop the property as a unit.
    for (const auto& part : sessionvalue::splitWords (text))
        if (! isFinite (sessionvalue::numberValue (part)))
            return true;
    return false;
}

// Whether the key contains "name" in any case; plain ASCII keys skip the wide case tables.
bool isNameKey (const juce::Identifier& key)
{
    const char* bytes = key.getCharPointer().getAddress();
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };
    // The cast matters where char is signed: bytes of 128 and above would be negative and slip
    // past the test.
    for (const char* p = bytes; *p != 0; ++p)
        if ((unsigned char) *p >= 128)
            return key.toString().containsIgnoreCase ("name");
    // Each && stops at the terminator, so the four-byte window never reads beyond the key. In
    // "customName" it matches at offset 6.
    for (const char* p = bytes; p[0] != 0 && p[1] != 0 && p[2] != 0 && p[3] != 0; ++p)
        if (lower (p[0]) == 'n' && lower (p[1]) == 'a' && lower (p[2]) == 'm' && lower (p[3]) == 'e')
            return true;
    return false;
}

// Digits, points and signs only, few digits and no exponent: always a finite number in range.
bool isPlainShortNumber (const juce::String& text)
{
    int digits = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '.' && c != '-' && c != '+')
            return false;
    }
    // Thirty digits stay below 1e30, far under floatMax; longer texts go on to the full tests.
    return digits > 0 && digits <= 30;
}

bool shouldRemoveText (const juce::Identifier& key, const juce::String& text, bool insideUserKits)
{
    // Most texts are plain numbers, kept whatever their key: that test goes first.
    if (isPlainShortNumber (text) || isNameKey (key))
        return false;
    // User kits, seeds and identifiers are spared this strict test. Elsewhere a text such as
    // "1e39" passes it as a finite double and is caught by the range test at the end.
    if (! insideUserKits && ! isSeedKey (key) && ! isIdentifierKey (key))
    {
        if (! isFinite (sessionvalue::numberValue (text)))
            return true;
        if (isNumberListKey (key) && hasNonFinitePart (text))
            return true;
    }
    if (namesInfinityOrNan (text))
        return true;
    return ! isSeedKey (key) && isOutOfRangeNumberText (text);
}

bool shouldRemove (const juce::Identifier& key, const juce::var& value, bool insideUserKits)
{
    // Of the typed values only doubles can be out of range, as even a 64-bit integer fits well
    // inside a float's range.
    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);
        return ! isFinite (number) || std::abs (number) > floatMax;
    }
    return value.isString() && shouldRemoveText (key, value.toString(), insideUserKits);
}

// A place below the root is the depth of cleaning, doubled, plus one inside user kits.
constexpr int rootPlace = treexml::AttributeFilter::outside - 1;
// Depth 3 inside user kits gives 7; dividing by two returns 3 and the low bit returns the flag.
constexpr int cleanPlace (int depth, bool insideUserKits) { return depth * 2 + (insideUserKits ? 1 : 0); }

void cleanNode (juce::ValueTree& node, int depth, bool insideUserKits)
{
    if (depth > maxCleanDepth)
        return;
    // Set before the properties are tested, so the user kits node itself is covered along with
    // everything below it.
    insideUserKits = insideUserKits || node.hasType (ids::userKitsType);

    // Counts down because removing a property shifts the ones after it; counting up would skip the
    // next one.
    for (int i = node.getNumProperties(); --i >= 0;)
    {
        const auto key = node.getPropertyName (i);
        if (shouldRemove (key, node.getProperty (key), insideUserKits))
            node.removeProperty (key, nullptr);
    }
    for (auto child : node)
        cleanNode (child, depth + 1, insideUserKits);
}
} // namespace

void cleanSessionTree (juce::ValueTree& root)
{
    cleanNode (root, 0, false);
}

// Works out an element's place from its parent's alone. A session directly below the root gets 0,
// its USER_KITS child 3 (depth 1 plus the flag) and a KIT in that 5, as the flag is inherited.
// Elements under any other branch stay outside.
int SessionCleaningFilter::placeOf (const juce::Identifier& type, int parentPlace, int depth) const
{
    if (depth == 0)
        return type == root ? rootPlace : outside;
    if (parentPlace == rootPlace)
        return type == ids::sessionType ? cleanPlace (0, false) : outside;
    if (parentPlace < 0)
        return outside;
    const auto cleanDepth = parentPlace / 2 + 1;
    // The same limit as in the recursive pass, so depth 64 is still cleaned and 65 is not.
    if (cleanDepth > maxCleanDepth)
        return outside;
    return cleanPlace (cleanDepth, (parentPlace & 1) != 0 || type == ids::userKitsType);
}

bool SessionCleaningFilter::leavesOut (int place, const juce::Identifier& key, const juce::String& value) const
{
    return place >= 0 && shouldRemoveText (key, value, (place & 1) != 0);
}
} // namespace dusker
