#pragma once
// A sound browser page over a small library with a card in every state: on the lanes, own,
// starred and new, installing, failed, not downloaded, too big for the free space, being identified.
#include "../UiTestSupport.h"
#include "ui/browsers/SoundBrowserPage.h"

namespace dusker::test
{
// A left click: the press and the release at one point (the page acts on the release).
inline void clickAt (juce::Component& c, juce::Point<int> p)
{
    c.mouseDown (mouseAt (c, p.x, p.y));
    c.mouseUp (mouseAt (c, p.x, p.y));
}

struct SoundBrowserPageFixture
{
    SoundBrowserModel model;
    SoundBrowserPage page { model };

    static SoundBrowserModel::Kit kit (const juce::String& name, int availability)
    {
        SoundBrowserModel::Kit k;
        k.name = name;
        k.packId = name.toLowerCase().replaceCharacter (' ', '-');
        k.key = k.packId + ":k";
        k.availability = availability;
        k.libraryIndex = availability == 0 ? 0 : -1;
        k.creator = "Hazel";
        k.genres = { "dusker" };
        return k;
    }

    explicit SoundBrowserPageFixture (int extraKits = 0)
    {
        std::vector<SoundBrowserModel::Kit> kits;
        kits.push_back (kit ("Lanes Kit", 0));
        kits.push_back (kit ("Own Kit", 0));
        kits.push_back (kit ("Installing", 1));
        kits.back().progress = 0.4f;
        kits.push_back (kit ("Failed", 1));
        kits.back().installError = "The download stopped.";
        kits.push_back (kit ("Remote", 1));
        kits.back().bytes = 40 * 1024 * 1024;
        kits.push_back (kit ("Too Big", 1));
        kits.back().bytes = 900 * 1024 * 1024;
        kits.push_back (kit ("Identifying", 0));
        kits.back().soundsPending = 5;
        kits.back().soundsTotal = 20;
        for (int i = 0; i < extraKits; ++i)
            kits.push_back (kit ("Extra " + juce::String (i), i % 3 == 0 ? 1 : 0));
        for (size_t i = 0; i < kits.size(); ++i)
            kits[i].addedAt = 10000 - (juce::int64) i; // the list order stands as written
        std::vector<SoundBrowserModel::Sound> sounds;
        static const char* const names[] = { "Boom", "Crack", "Tick", "Tss", "Shake", "Rim", "Clap", "Bell" };
        for (int i = 0; i < 8; ++i)
        {
            SoundBrowserModel::Sound s;
            s.packId = "own-kit";
            s.id = "own-kit:" + juce::String (i);
            s.name = names[i];
            s.kind = i;
            s.choice = i;
            sounds.push_back (s);
        }
        model.setLibrary (std::move (kits), std::move (sounds));
        model.lanesKitKey = "lanes-kit:k";
        model.starredKits = { "own-kit:k" };
        model.newKitKeys = { "own-kit:k" };
        model.freeBytes = 200 * 1024 * 1024;
        model.onRebuilt = [this] { page.resultsChanged(); };
        model.openShelf (SoundBrowserModel::libraryShelf);
        model.rebuild (true);
        page.setSize (1100, 700);
    }

    // Lists every kit but the own one in the online catalogue, with genres, makers and dates.
    void listInCatalogue()
    {
        auto kits = model.kits;
        const char* genres[] = { "jazz", "trap", "lofi" };
        for (size_t i = 0; i < kits.size(); ++i)
        {
            kits[i].inCatalogue = kits[i].name != "Own Kit";
            kits[i].isUser = kits[i].name == "Own Kit";
            kits[i].genres = { genres[i % 3] };
            kits[i].releaseDate = "2026-01-" + juce::String (10 + (int) i);
            kits[i].creator = i % 2 ? "Hazel" : "Moss";
            kits[i].trendWeek = i < 6 ? 6 - (int) i : 0;
            kits[i].collab = i % 4 == 1;
        }
        model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (model.sounds));
    }

    // Gives a kit's pack sounds of its own (the first kinds, one each).
    void addSoundsOf (const juce::String& packId, int count)
    {
        auto more = model.sounds;
        for (int i = 0; i < count; ++i)
        {
            SoundBrowserModel::Sound s;
            s.packId = packId;
            s.id = packId + ":" + juce::String (i);
            s.name = "Sound " + juce::String (i + 1);
            s.kind = i;
            s.choice = (int) more.size();
            more.push_back (s);
        }
        model.setLibrary (std::vector<SoundBrowserModel::Kit> (model.kits), std::move (more));
    }

    // Gives the own kit sounds of four more kinds: open, it has more than seven kind columns.
    void addFourKinds()
    {
        auto more = model.sounds;
        for (int kind = 8; kind < 12; ++kind)
        {
            auto s = more.front();
            s.id = "own-kit:" + juce::String (kind);
            s.name = "Extra " + juce::String (kind);
            s.kind = kind;
            s.choice = kind;
            more.push_back (s);
        }
        model.setLibrary (std::vector<SoundBrowserModel::Kit> (model.kits), std::move (more));
    }

    int cardOf (const juce::String& name) const
    {
        for (int i = 0; i < (int) model.kitCards.size(); ++i)
            if (model.kits[(size_t) model.kitCards[(size_t) i].index].name == name)
                return i;
        return -1;
    }
};
} // namespace dusker::test
