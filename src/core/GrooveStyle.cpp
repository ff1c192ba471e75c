/*
 * Looks up a family's id, label, colour and genre id in one table by the family's number. The
 * lookups share rowOf for the range check and choose their own fallback when it returns null,
 * while parseGrooveStyle searches the same table the other way.
 */
#include "core/GrooveStyle.h"

namespace dusker
{
namespace
{
struct FamilyRow
{
    const char* id;
    const char* genreLabel;
    std::uint32_t colour;
    const char* genreId;
};

// The row's position is the family's number, so the rows must keep the order of GrooveStyle.
constexpr FamilyRow familyTable[grooveStyleCount] = {
    { "classic", "BOOM BAP", 0xff2a7f76, "dusker" },
    { "dusty", "BOOM BAP", 0xff8a6b4a, "dusker" },
    { "laidBack", "BOOM BAP", 0xff6a7434, "dusker" },
    { "hard", "BOOM BAP", 0xffd23b26, "dusker" },
    { "jazzy", "JAZZ", 0xff8e4a68, "dusker" },
    { "lofi", "LO-FI", 0xff5f6f7e, "lofi" },
    { "trap", "TRAP", 0xffb64936, "trap" },
    { "house", "HOUSE", 0xff616aa7, "house" },
};

const FamilyRow* rowOf (int number) noexcept
{
    return number >= 0 && number < grooveStyleCount ? &familyTable[number] : nullptr;
}
} // namespace

juce::String grooveStyleId (int number)
{
    const auto* row = rowOf (number);
    return row != nullptr ? row->id : "";
}

juce::String grooveStyleGenreLabel (int number)
{
    const auto* row = rowOf (number);
    return row != nullptr ? row->genreLabel : "?";
}

std::uint32_t grooveStyleColour (int number)
{
    const auto* row = rowOf (number);
    return row != nullptr ? row->colour : 0xff808080u;
}

std::uint32_t genreAccentColour() noexcept { return 0xffb07a2au; }

juce::String genreId (int number)
{
    const auto* row = rowOf (number);
    return row != nullptr ? row->genreId : "dusker";
}

// Without a match, number keeps the value the caller gave it.
bool parseGrooveStyle (const juce::String& text, int& number)
{
    for (int i = 0; i < grooveStyleCount; ++i)
        if (text == familyTable[i].id)
        {
            number = i;
            return true;
        }
    return false;
}

int genreGroupOf (int number) noexcept
{
    // For example 2 (laidBack) gives 0, while 4 (jazzy) stays 4. Numbers outside the table pass
    // through unchanged.
    const bool boomBap = number == (int) GrooveStyle::dusty || number == (int) GrooveStyle::laidBack
                         || number == (int) GrooveStyle::hard;
    return boomBap ? (int) GrooveStyle::classic : number;
}
} // namespace dusker
