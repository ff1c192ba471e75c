// Opening a received take pack's takes: each layer resolved to something this machine can
// play. A received take never brings a path the user did not pick: external and user-kit
// references are dropped or pointed at the pack's own sounds inside its folder.
#include "core/SoundKind.h"
#include "export/SavedTakes.h"
#include "processor/DuskerProcessor.h"
#include "processor/PreviewBudget.h"

namespace dusker
{
namespace
{
constexpr const char* packSoundsId = "takepack";
constexpr juce::int64 maxPreviewSamples = 28800000;
constexpr juce::int64 previewBudgetBytes = 230400000;

// Returns null for a file that cannot be read, is empty, is too long or exceeds the budget. The
// length and budget are checked before the buffer is allocated, and the length limit also keeps
// the casts to int below in range.
PreviewPlayer::ClipPtr loadPreviewClip (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples >= maxPreviewSamples
        || ! fitsPreviewBudget (reader.get(), reader->lengthInSamples, previewBudgetBytes))
        return nullptr;
    auto clip = std::make_shared<PreviewPlayer::Clip>();
    clip->sampleRate = reader->sampleRate;
    // Channels past the second are dropped, and a mono file keeps a single channel.
    clip->audio.setSize ((int) std::min (reader->numChannels, 2u), (int) reader->lengthInSamples);
    if (! reader->read (&clip->audio, 0, (int) reader->lengthInSamples, 0, true, clip->audio.getNumChannels() > 1))
        return nullptr;
    return clip;
}

// Layer 0 is the lane's own sample, switched off by ns. Higher layers sit one place lower in their
// arrays, so layer 2 is layerOn[1] and layerRefs[1].
bool layerInUse (const Lane& lane, int layer)
{
    return layer == 0 ? ! lane.ns : lane.layerOn[(size_t) layer - 1];
}

// Returns a reference into the lane, so assigning to the result changes the take itself.
SampleRef& refOf (Lane& lane, int layer)
{
    return layer == 0 ? lane.sample : lane.layerRefs[(size_t) layer - 1];
}

bool namesPackSound (const SampleRef& r)
{
    return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty();
}

// The order has to agree with that of match.print, because the two are compared entry by entry.
std::array<float, 8> printOf (const ToneProfile& t)
{
    return { t.low, t.mid, t.high, t.brightness, t.length, t.attack, t.decay, t.peakiness };
}
} // namespace

bool loadSavedTake (const DuskerProcessor& p, const takepack::Pack& pack, int index, Take& out)
{
    // The whole text goes through the host state's XML check, not only its start.
    const auto state = takes::readState (pack.takeStateFile (index));
    return state.isValid() && p.readTake (state, out);
}

// All work is done on a local take, so `out` stays untouched when the state cannot be read.
// `replaced`, if given, receives the count from matchPackTakeSounds.
bool DuskerProcessor::openPackTake (const takepack::Pack& pack, int index, Take& out, int* replaced)
{
    Take take;
    if (! loadSavedTake (*this, pack, index, take))
        return false;
    take.name = pack.takes[(size_t) index].name;
    for (auto& lane : take.pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            if (! layerInUse (lane, layer))
                continue;
            auto& r = refOf (lane, layer);
            // The received path or user-kit id is overwritten before anything uses it, and the new
            // pack id leads on into the check below.
            if (r.isExternal || library.findUserKit (r.packId) != nullptr)
            {
                r = {};
                r.packId = packSoundsId;
                r.sampleId = "0";
                lane.matches[(size_t) layer].own = false;
            }
            if (! r.isExternal && r.packId == packSoundsId)
            {
                const auto file = pack.soundFile (r.sampleId);
                // The sound must exist and lie inside the pack's folder. Otherwise the reference
                // keeps the takepack id, which matchPackTakeSounds does not accept as playable and
                // tries to replace from the library.
                if (file.existsAsFile() && file.isAChildOf (pack.folder))
                {
                    r = {};
                    r.isExternal = true;
                    r.externalPath = file.getFullPathName();
                    lane.matches[(size_t) layer] = {};
                }
            }
        }
    // Runs after the references are settled, since it recognises the pack's own sounds by their
    // path inside the folder.
    const int count = matchPackTakeSounds (take, pack.folder);
    if (replaced != nullptr)
        *replaced = count;
    out = std::move (take);
    return true;
}

void DuskerProcessor::previewPackTake (const juce::File& file, std::function<void (bool)> done)
{
    packPreviewPlayer.stop();
    packPreviewPlayer.dropFinished();
    packPreviewFile = file;
    // Each request takes a new number, and a decoded clip is used only if its number is still
    // current. If A got 5 and B then got 6, A's clip is dropped on arrival and A's `done` is never
    // called.
    const auto token = ++packPreviewToken;
    // The processor may be gone before decoding ends, so the worker carries a weak reference that
    // is resolved only back on the message thread.
    juce::WeakReference<DuskerProcessor> owner (this);
    juce::Thread::launch ([owner, file, token, done = std::move (done)]
    {
        auto clip = loadPreviewClip (file);
        juce::MessageManager::callAsync ([owner, clip = std::move (clip), token, done]
        {
            auto* p = owner.get();
            if (p == nullptr || p->packPreviewToken != token)
                return; // a newer preview or a stop came in between
            if (clip != nullptr)
            {
                p->packPreviewPlayer.queueClip (clip);
                // The length is passed in seconds: 96000 samples at 48000 Hz give 2.0.
                p->packPreviewPlayer.start (0.0, 0.0, clip->audio.getNumSamples() / clip->sampleRate, false, 1.0f);
            }
            else
                p->packPreviewFile = juce::File();
            if (done)
                done (clip != nullptr);
        });
    });
}

void DuskerProcessor::stopPackPreview()
{
    // Raising the number makes a clip that is still decoding arrive stale, so it cannot start
    // after the stop.
    ++packPreviewToken;
    packPreviewPlayer.stop();
    packPreviewPlayer.dropFinished();
    packPreviewFile = juce::File();
}

// Gives each layer that cannot play here a library sound fitting the lane's role, chosen by kind
// and then by closeness of tone. The count returned includes layers that found no substitute and
// were emptied or switched off.
int DuskerProcessor::matchPackTakeSounds (Take& take, const juce::File& folder)
{
    int count = 0;
    for (auto& lane : take.pattern.lanes)
        for (int layer = 0; layer < layerCount; ++layer)
        {
            auto& match = lane.matches[(size_t) layer];
            auto& r = refOf (lane, layer);
            // Three cases need no substitute: a layer not in use, an external file inside the
            // given folder, and a sound the library has. Without a folder the second case never
            // applies. Their match data is cleared, as nothing remains to be found.
            if (! layerInUse (lane, layer)
                || (r.isExternal && folder != juce::File() && juce::File (r.externalPath).isAChildOf (folder))
                || (! match.own && namesPackSound (r) && r.packId != packSoundsId
                    && library.findPackSample (r.packId, r.sampleId) != nullptr))
            {
                match = {};
                continue;
            }
            // A layer in use may carry neither a reference nor any description of a sound; it is
            // left as it is and not counted.
            const bool asked = match.kind.isNotEmpty() || match.hasPrint || match.own || namesPackSound (match.ref)
                               || match.ref.externalPath.isNotEmpty() || namesPackSound (r) || r.externalPath.isNotEmpty();
            if (! asked)
                continue;
            // The wanted sound is noted before r is overwritten below. The takepack placeholder is
            // left out, since it names no library sound.
            if (! match.own && namesPackSound (r) && r.packId != packSoundsId)
                match.ref = r;

            SoundKind kind = SoundKind::unknown;
            const bool kindKnown = match.kind.isNotEmpty() && soundKindFromId (match.kind, kind);
            const auto candidates = library.fittingSamplesForRole (lane.role);
            const LibraryIndex::SampleChoice* chosen = nullptr;
            // The first pass keeps to the wanted kind; the second drops that limit, and runs only
            // when the kind is known and no candidate had it.
            for (int pass = 0; pass < 2 && chosen == nullptr; ++pass)
            {
                double best = 0.0;
                for (const auto& c : candidates)
                {
                    if (pass == 0 && kindKnown && kind != SoundKind::unknown && c.kind != kind)
                        continue;
                    // With no print to compare, the first candidate that passes the kind check is
                    // taken.
                    if (! match.hasPrint)
                    {
                        chosen = &c;
                        break;
                    }
                    const auto& tone = library.toneOf (c.packId, c.sampleId);
                    // A candidate without a valid tone keeps this huge distance, so it wins only
                    // when no measured one is close to the print.
                    double distance = 1e9;
                    if (tone.valid)
                    {
                        distance = 0.0;
                        const auto print = printOf (tone);
                        // Sum of squared differences: entries that differ by 0.3 and 0.4 give 0.09
                        // + 0.16 = 0.25. Only the order matters, so no root is taken.
                        for (size_t k = 0; k < print.size(); ++k)
                            distance += (double) (match.print[k] - print[k]) * (match.print[k] - print[k]);
                    }
                    // The strict comparison keeps the earlier candidate on a tie.
                    if (chosen == nullptr || distance < best)
                    {
                        chosen = &c;
                        best = distance;
                    }
                }
                if (! kindKnown || kind == SoundKind::unknown)
                    break; // the first pass already considered everything
            }
            if (chosen == nullptr)
            {
                // With nothing that fits, the lane's own sample becomes an empty reference, while
                // a higher layer keeps its reference and is switched off.
                if (layer == 0)
                    r = {};
                else
                    lane.layerOn[(size_t) layer - 1] = false;
            }
            else
            {
                r = {};
                r.packId = chosen->packId;
                r.sampleId = chosen->sampleId;
                if (layer == 0)
                    lane.name = chosen->sampleName;
                else
                    lane.layerNames[(size_t) layer - 1] = chosen->sampleName;
                // A kind that came with the take is kept, even when the second pass chose a sound
                // of another kind.
                if (match.kind.isEmpty())
                    match.kind = soundKindId (chosen->kind);
            }
            ++count;
        }
    return count;
}
} // namespace dusker
