#pragma once
// The text each kept take writes in a saved session, kept beside a copy of the take it came
// from: a save writes again only the takes that changed since the one before.
#include "core/Take.h"
#include <string>
#include <vector>

namespace dusker
{
class TakeTexts
{
public:
    // The texts of the takes, in order, as writeSession writes them; valid until the next call.
    const std::vector<const std::string*>& textsOf (const std::vector<Take>& takes);

private:
    struct Written
    {
        Take take;
        std::string text;
    };
    std::vector<Written> written;
    std::vector<const std::string*> texts;
};
} // namespace dusker
