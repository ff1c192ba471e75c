#pragma once
// A text as redaction reads it: URL-encoding and JSON escapes decoded (up to three layers), and
// the look-alike separators, spaces, quotes and full-width forms folded to their ASCII letters,
// with each byte's place in the original kept so that what is found is cut from the original.
#include <string>
#include <vector>

namespace dusker::diagnostics
{
struct RedactionView
{
    std::string text;          // the decoded, folded bytes
    std::vector<size_t> from;  // for each byte of text (and one past its end): where it began in the original
    std::vector<bool> decoded; // for each byte of text: whether it came out of an escape or a folding

    static RedactionView of (const std::string& original);

    // The original range that the view's range [start, end) came from, whole escapes included.
    std::pair<size_t, size_t> originalRange (size_t start, size_t end) const;
};
} // namespace dusker::diagnostics
