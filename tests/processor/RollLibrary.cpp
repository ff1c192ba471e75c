/*
 * Supplies the roll tests with packs whose ids, kinds, decays and genres are known in advance.
 * rollPacks() builds plain records; writeRollPacks() turns each record into a pack file, making
 * the audio as it goes and adding a kit. The order of sounds inside a record matters, because it
 * sets the pitch of each tone and decides which sound the kit takes for a role. The records point
 * at their ids without owning them, so those texts have to outlive the records.
 */
#include "RollLibrary.h"
#include "core/RoleTables.h"

#include <cmath>

namespace dusker::testsupport
{
namespace
{
// A short decaying tone whose pitch follows the sound's place in the pack, so sounds differ.
juce::AudioBuffer<float> oneShot (int index)
{
    // 4410 samples are 0.1 s at 44100 Hz, and by then the envelope has fallen to about exp(-4.9),
    // under 1 percent of its start.
    juce::AudioBuffer<float> audio (1, 4410);
    // Index 0 gives 60 Hz, 1 gives 97 Hz, 2 gives 134 Hz. The index restarts in each pack, so
    // sounds at the same place in two packs are identical audio.
    const float hz = 60.0f + 37.0f * (float) index;
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.5f * std::exp (-(float) i / 900.0f)
                                   * std::sin (juce::MathConstants<float>::twoPi * hz * (float) i / 44100.0f));
    return audio;
}
} // namespace

std::vector<RollPack> rollPacks (bool withGenreKits)
{
    std::vector<RollPack> packs;
    RollPack core { "dusker.core", "core", {}, {} };
    // The records hold plain texts; the ids of the core sounds live here.
    static const std::vector<std::string> coreIds = []
    {
        // Filled completely before a pointer is taken and left unchanged afterwards, so the
        // c_str() pointers in the records stay valid until the program ends.
        std::vector<std::string> out;
        for (int k = 1; k < soundKindCount; ++k)
            if (juce::String (soundKindRow (soundKindFromNumber (k)).roleId).isNotEmpty())
                out.push_back (("c_" + soundKindId (soundKindFromNumber (k))).toStdString());
        return out;
    }();
    // Walks coreIds in step with the loop below. Both loops have to skip the same kinds, or the
    // ids would slide onto the wrong kinds.
    size_t n = 0;
    for (int k = 1; k < soundKindCount; ++k)
    {
        const auto kind = soundKindFromNumber (k);
        if (juce::String (soundKindRow (kind).roleId).isEmpty())
            continue;
        core.sounds.push_back ({ coreIds[n++].c_str(), kind, kind == SoundKind::kick ? 450.0f : 0.0f });
    }
    // Second sounds give these roles something to change to in a reroll. They come after the first
    // ones, so the kit does not name them.
    core.sounds.push_back ({ "c_kick_b", SoundKind::kick, 800.0f });
    core.sounds.push_back ({ "c_snare_b", SoundKind::snare });
    core.sounds.push_back ({ "c_closedHat_b", SoundKind::closedHat });
    core.sounds.push_back ({ "c_perc_unsure", SoundKind::perc, 0.0f, 0.3f });
    packs.push_back (core);

    if (withGenreKits)
        packs.push_back ({ "lofi.dust", "dust", { "lofi" },
                           { { "l_kick", SoundKind::kick, 380.0f }, { "l_snare", SoundKind::snare },
                             { "l_hat", SoundKind::closedHat }, { "l_shaker", SoundKind::shaker },
                             { "l_rim", SoundKind::rim } } });
    if (withGenreKits)
        packs.push_back ({ "trap.gold", "gold", { "Trap" },
                           { { "t_kick_short", SoundKind::kick, 240.0f }, { "t_kick_long", SoundKind::kick, 700.0f },
                             { "t_808", SoundKind::kick808, 1400.0f }, { "t_snare", SoundKind::snare },
                             { "t_clap", SoundKind::clap }, { "t_snap", SoundKind::snap },
                             { "t_hat", SoundKind::closedHat }, { "t_open", SoundKind::openHat },
                             { "t_rim", SoundKind::rim } } });
    packs.push_back ({ "house.jack", "jack", { "house" },
                       { { "h_kick", SoundKind::kick, 300.0f }, { "h_clap", SoundKind::clap },
                         { "h_hat", SoundKind::closedHat }, { "h_open", SoundKind::openHat },
                         { "h_shaker", SoundKind::shaker }, { "h_conga", SoundKind::conga } } });
    return packs;
}

// Stops with false at the first sample or file that fails; packs finished before that stay in the
// folder.
bool writeRollPacks (const juce::File& folder, const std::vector<RollPack>& packs)
{
    folder.createDirectory();
    for (const auto& p : packs)
    {
        PackWriter writer (p.packId, juce::String (p.packId).toUpperCase());
        PackKit kit;
        kit.id = p.kitId;
        kit.name = juce::String (p.kitId).toUpperCase() + " KIT";
        kit.genres = p.genres;
        int index = 0;
        for (const auto& s : p.sounds)
        {
            const juce::String role = soundKindRow (s.kind).roleId;
            const auto name = juce::String (s.id).toUpperCase();
            // The decay is the record's number, not a measurement of the tone, so a 0.1 s tone can
            // stand for a 1400 ms 808.
            if (! writer.addSample (s.id, role, name, oneShot (index++), 44100.0, 16)
                || ! writer.describeSample (s.id, soundKindId (s.kind), s.conf, false, 0.0, s.decayMs, 0.0f))
                return false;
            // The first sound of a role wins: c_kick comes before c_kick_b, so the core kit plays
            // c_kick.
            if (! kit.samplesByRole.containsKey (role))
                kit.samplesByRole.set (role, s.id);
        }
        writer.addKit (kit);
        if (! writer.writeTo (folder.getChildFile (juce::String (p.packId) + ".pack")))
            return false;
    }
    return true;
}
} // namespace dusker::testsupport
