// The WAV format check before the framework builds its reader: an extensible header with more
// unnamed channels than the framework's channel types hold, or a mask with its top bit, is
// refused wherever its chunk lies in the framework's walk; every other header is left to the
// framework, whose reader then builds on it (under the sanitizers, without undefined behaviour).
#include "TempFolder.h"
#include "core/WavFormatCheck.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace dusker;

namespace
{
struct Header
{
    const char* name;
    unsigned short format = 0xfffe;
    unsigned short channels = 2;
    juce::uint32 mask = 0;
    int fmtLength = 40;
    bool rf64 = false, junkFirst = false;
    bool opens = true; // whether the framework's reader then opens it
};

juce::MemoryBlock wavOf (const Header& h)
{
    juce::MemoryOutputStream out;
    out.write (h.rf64 ? "RF64" : "RIFF", 4);
    out.writeInt (h.rf64 ? -1 : 1000);
    out.write ("WAVE", 4);
    if (h.rf64)
    {
        out.write ("ds64", 4);
        out.writeInt (28);
        out.writeInt64 (1000); // the RIFF size
        out.writeInt64 (4);    // the data size
        out.writeInt64 (1);
        out.writeInt (0);
    }
    if (h.junkFirst)
    {
        out.write ("JUNK", 4);
        out.writeInt (6);
        out.write ("abcdef", 6);
    }
    out.write ("fmt ", 4);
    out.writeInt (h.fmtLength);
    out.writeShort ((short) h.format);
    out.writeShort ((short) h.channels);
    out.writeInt (44100);
    out.writeInt (44100 * 2 * h.channels);
    out.writeShort ((short) (2 * h.channels));
    out.writeShort (16);
    if (h.fmtLength >= 40)
    {
        out.writeShort (22);
        out.writeShort (16);
        out.writeInt ((int) h.mask);
        const unsigned char pcm[16] = { 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71 };
        out.write (pcm, sizeof (pcm));
    }
    out.write ("data", 4);
    out.writeInt (4);
    out.writeInt (0);
    return out.getMemoryBlock();
}
} // namespace

TEST (WavFormatCheck, RefusesOnlyWhatTakesTheFrameworksReaderPastItsChannelTypes)
{
    const Header refused[] = {
        { "255 channels, none named", 0xfffe, 255 },
        { "129 channels, none named", 0xfffe, 129 },
        { "131 channels, two named", 0xfffe, 131, 0x3 },
        { "the mask's top bit", 0xfffe, 2, 0x80000000u },
        { "after a chunk the walk skips", 0xfffe, 255, 0, 40, false, true },
        { "in RF64", 0xfffe, 255, 0, 40, true },
    };
    const Header left[] = {
        { "stereo", 0xfffe, 2, 0x3 },
        { "128 channels, none named", 0xfffe, 128 },
        { "130 channels, two named", 0xfffe, 130, 0x3 },
        { "no mask read from a short chunk", 0xfffe, 255, 0, 16, false, false, false },
        { "plain PCM of 255 channels", 1, 255, 0, 16 },
        { "plain PCM in RF64", 1, 2, 0, 16, true },
    };
    juce::WavAudioFormat wav;
    for (const auto& h : refused)
    {
        SCOPED_TRACE (h.name);
        const auto bytes = wavOf (h);
        juce::MemoryInputStream in (bytes, false);
        in.setPosition (0);
        EXPECT_FALSE (wavFormatIsSafe (in));
        EXPECT_EQ (in.getPosition(), 0);
    }
    for (const auto& h : left)
    {
        SCOPED_TRACE (h.name);
        const auto bytes = wavOf (h);
        auto in = std::make_unique<juce::MemoryInputStream> (bytes, false);
        EXPECT_TRUE (wavFormatIsSafe (*in));
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (in.release(), true));
        ASSERT_EQ (reader != nullptr, h.opens);
        if (reader != nullptr)
        {
            EXPECT_EQ (reader->numChannels, h.channels);
        }
    }

    // A file is read through the stream the framework opens on it; other formats are not looked at.
    const testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("wide.aif");
    const auto bytes = wavOf (refused[0]);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    EXPECT_FALSE (wavFormatIsSafe (file));
    ASSERT_TRUE (file.replaceWithText ("FORM....AIFF"));
    EXPECT_TRUE (wavFormatIsSafe (file));
    EXPECT_TRUE (wavFormatIsSafe (folder.path().getChildFile ("missing.wav")));
}
