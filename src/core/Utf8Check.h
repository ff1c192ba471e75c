#pragma once
// The one door through which outside bytes become text: host state, file loaders, pack header
// texts and the groove bank all decode here, so nothing behind it meets ill-formed UTF-8.
#include <juce_core/juce_core.h>
#include <cstddef>
#include <optional>

namespace dusker::utf8
{
// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short at the end.
bool isWellFormed (const void* data, size_t size) noexcept;

// The same for a text JUCE made without checking (a zip member's name, say): its stored bytes
// up to the terminating zero, read without walking its characters.
bool isWellFormed (const juce::String& text) noexcept;

// The bytes up to the first zero byte (JUCE's texts end there) as text; nothing when they are
// not well-formed UTF-8.
std::optional<juce::String> toText (const void* data, size_t size);

// Text that may carry a byte-order mark: UTF-16 in either byte order after its mark, otherwise
// UTF-8 (a mark of its own dropped), up to the first zero character; nothing when it is not
// well-formed (a lone UTF-16 surrogate included).
std::optional<juce::String> decodeText (const void* data, size_t size);

// A file's whole content as text (a leading UTF-8 byte-order mark is dropped); nothing when
// the file cannot be read, holds more than maxBytes or is not well-formed UTF-8.
std::optional<juce::String> readTextFile (const juce::File& file, juce::int64 maxBytes);
} // namespace dusker::utf8
