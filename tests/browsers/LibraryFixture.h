#pragma once
// A synthetic library for the browser model's tests and benchmark: kits of several packs with
// genres, dates and sounds of every kind, named so that searches have known answers.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::test
{
struct SyntheticLibrary
{
    std::vector<SoundBrowserModel::Kit> kits;
    std::vector<SoundBrowserModel::Sound> sounds;
};

// kitCount kits of soundsPerKit sounds each. Kit i is "Kit <i>" in pack "p<i>" with genre
// "dusker", "lofi" or "jazz" by i % 3, added at 1000 + i and used at 5000 - i for even i; every
// third kit is in the catalogue only (availability 1). Sound j of a kit is "Sound <j>" of kind j % 14.
inline SyntheticLibrary makeSyntheticLibrary (int kitCount, int soundsPerKit)
{
    static const char* const genres[] = { "dusker", "lofi", "jazz" };
    SyntheticLibrary lib;
    int choice = 0;
    for (int i = 0; i < kitCount; ++i)
    {
        SoundBrowserModel::Kit k;
        k.packId = "p" + juce::String (i);
        k.key = k.packId + ":k";
        k.name = "Kit " + juce::String (i);
        k.genres = { genres[i % 3] };
        k.addedAt = 1000 + i;
        k.usedAt = i % 2 == 0 ? 5000 - i : 0;
        k.availability = i % 3 == 2 ? 1 : 0;
        k.libraryIndex = k.availability == 0 ? i : -1;
        k.soundsTotal = soundsPerKit;
        lib.kits.push_back (k);
        for (int j = 0; j < soundsPerKit; ++j)
        {
            SoundBrowserModel::Sound s;
            s.choice = k.availability == 0 ? choice++ : -1;
            s.packId = k.packId;
            s.id = k.packId + ":s" + juce::String (j);
            s.name = "Sound " + juce::String (j);
            s.kind = j % 14;
            lib.sounds.push_back (s);
        }
    }
    return lib;
}
} // namespace dusker::test
