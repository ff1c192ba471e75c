#pragma once
// The little-endian binary archive of an automatic mix's saved form. One object either writes
// to an output stream or reads from an input stream, and every member goes through the same
// function both ways, so writer and reader cannot drift apart. Reading is fail-closed: at the
// first short stream, non-finite number, count beyond its limit or refused tree `ok` turns
// false and nothing more is read.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "mix/automix/LaneCapture.h"
#include "core/MasterSettings.h"
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker::automix
{
struct Mix;
struct Session;
struct Result;

class Archive
{
public:
    static constexpr std::int64_t maxCount = 24000000;

    explicit Archive (juce::OutputStream& out) : output (&out) {}
    explicit Archive (juce::InputStream& in) : input (&in) {}

    bool reading() const noexcept { return input != nullptr; }
    std::int64_t bytesLeft() const;

    void item (std::int32_t& v);
    void item (std::int64_t& v);
    void item (float& v);
    void item (double& v);
    void item (bool& v);
    void smallEnum (std::uint8_t& v); // 0..8
    void item (std::vector<std::int32_t>& v);
    void item (std::vector<float>& v);
    void item (std::vector<HitMark>& hits);
    // n floats in one block, the lane audio's bulk: each is the same 4 bytes as item (float&).
    void samples (float* x, int n);
    void item (MasterSettings& m);
    // A pattern and reverb settings as a length-prefixed "DUSKER_SESSION" tree stream.
    void sessionState (PatternModel& pattern, PadReverbSettings& reverb);

    void mix (Mix& m);
    void session (Session& s);
    void result (Result& r);

    bool ok = true;

private:
    bool fail() noexcept
    {
        ok = false;
        return false;
    }
    bool need (std::int64_t bytes);
    template <typename T> void raw (T& v);
    template <typename T> void numbers (std::vector<T>& v);

    juce::OutputStream* output = nullptr;
    juce::InputStream* input = nullptr;
};

// The archive's bytes packed as the saved form packs them (a zlib stream); empty on a failure.
juce::MemoryBlock packAnalysis (const void* archive, size_t size);

// True when the bytes hold one tree of the framework's binary stream form and nothing else,
// read by ValueTree::readFromStream exactly as the check walks it: nesting at most 64 deep,
// no array values, no empty names, at most attributeLimit properties on a node and
// xmlNameLimit different names in all, every length inside the bytes, every name and text
// well-formed UTF-8.
bool treeStreamLooksSafe (const void* data, size_t size);
} // namespace dusker::automix
