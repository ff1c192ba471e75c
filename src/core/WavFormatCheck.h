#pragma once
// A WAV's format chunks read as the framework's WAV reader walks them, before that reader is
// built: it numbers an extensible format's channels that the mask leaves unnamed from 128 up in a
// channel type that ends at 255, so a header claiming more than 128 of them (a 25-byte file can)
// takes it past its own enum (and a mask with its top bit set overflows its magnitude).
#include <juce_core/juce_core.h>

namespace dusker
{
// False when the stream, from its position, holds a RIFF or RF64 WAVE with a format chunk the
// framework's reader cannot take safely; true for anything else, other formats included. The
// stream is left where it was. Give it the kind of stream the reader will get: a file's and a
// memory block's behave differently past their end.
bool wavFormatIsSafe (juce::InputStream& in);

// The same for a file, through the stream the framework opens on it.
bool wavFormatIsSafe (const juce::File& file);
} // namespace dusker
