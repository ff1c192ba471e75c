/*
 * Cuts the audio of one sound's layer into chops, lets them be adjusted, and turns chosen ones
 * into raw files laid into sounds. detectChops fills chopSession, and the editing methods keep its
 * chops in time order without overlap, cutting a new piece and guessing its category when the
 * bounds change. applyChops and fileChops share one order: filter the indexes, check that the
 * session still matches its sound, store the files, then make a single edit. Work that would
 * replace or use the session is refused while the recorder is not idle.
 */
#include "analysis/KindFromAudio.h"
#include "analysis/OneShotAnalysis.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/TakeSplitting.h"
#include <cmath>

namespace dusker::kit
{
// Ten milliseconds in samples: 480 at 48000 and 441 at 44100. The floor of 1 keeps a chop from
// being empty at very low rates.
int ChopSession::minimumLength() const noexcept
{
    const double rate = audio != nullptr ? audio->sampleRate : 48000.0;
    return std::max (1, (int) std::llround (rate * 0.01));
}

// Must run after a change to the chops or their bounds, since the fractions are stored copies. A
// start of 12000 in 48000 samples gives 0.25, and a length below 2 divides by 1, which avoids
// dividing by zero.
void ChopSession::refreshFractions()
{
    const int n = audio != nullptr ? audio->buffer.getNumSamples() : 0;
    const float length = n < 2 ? 1.0f : (float) n;
    for (auto& chop : chops)
    {
        chop.startFraction = (float) chop.start / length;
        chop.endFraction = (float) chop.end / length;
    }
}

// The range is half open, so 1000 to 3000 yields 2000 samples. A range that is empty, reversed or
// outside the audio gives null, which callers take as a refusal.
Sample KitBuilderService::chopAudio (int from, int to) const
{
    const auto& audio = chopSession.audio;
    if (audio == nullptr || from >= to || from < 0 || to > audio->buffer.getNumSamples())
        return {};
    auto piece = std::make_shared<SampleData>();
    piece->sampleRate = audio->sampleRate;
    piece->buffer.setSize (audio->buffer.getNumChannels(), to - from);
    // setSize does not promise zeros in the new buffer, so a source marked as cleared needs an
    // explicit clear, which marks the piece as cleared too.
    if (audio->buffer.hasBeenCleared())
        piece->buffer.clear();
    else
        for (int c = 0; c < audio->buffer.getNumChannels(); ++c)
            piece->buffer.copyFrom (c, 0, audio->buffer, c, from, to - from);
    piece->analysis = analysis::analyseOneShot (piece->buffer, piece->sampleRate);
    return piece;
}

// Looks for a column that plays exactly the recognised kind, and settles for one of the same
// family only if there is none. The first match in project order wins, takes columns are passed
// over, and an empty string means no column fits.
juce::String KitBuilderService::categoryForAudio (const SampleData& sample) const
{
    // Written as a negated comparison so that a rate that is not a number is refused as well.
    if (sample.buffer.getNumSamples() <= 0 || ! (sample.sampleRate > 0.0))
        return {};
    const auto reading = analysis::kindFromMeasures (analysis::measureSound (sample.buffer, sample.sampleRate));
    if (reading.kind != SoundKind::unknown)
        for (const auto& column : project.categories)
            if (! column.takes && column.plays == reading.kind)
                return column.id;
    if (reading.family != analysis::drumfamily::other)
        for (const auto& column : project.categories)
            if (! column.takes && analysis::kindFamily (column.plays) == reading.family)
                return column.id;
    return {};
}

void KitBuilderService::clear()
{
    chopSession = {};
    ++revision;
}

int KitBuilderService::detectChops (const juce::String& soundId, int layer)
{
    if (recorder.state() != Recorder::idle)
        return 0;
    chopSession = {};
    const auto* sound = project.findSound (soundId);
    auto audio = sound != nullptr ? layerSample (*sound, layer) : Sample();
    // The old session is already gone, so the revision moves on even if nothing can be detected.
    ++revision;
    if (audio == nullptr || audio->buffer.getNumChannels() == 0 || audio->buffer.getNumSamples() == 0)
        return 0;

    ChopSession session;
    session.soundId = soundId;
    session.layer = layer;
    // layerSample gives null for a layer outside 0 to 2, so the index is in range once the audio
    // check above has passed.
    session.rawFile = sound->raw[(size_t) layer];
    session.audio = audio;
    session.active = true;
    session.detectionId = ++detectionCount;

    const int n = audio->buffer.getNumSamples();
    std::vector<float> mono ((size_t) n, 0.0f);
    for (int c = 0; c < audio->buffer.getNumChannels(); ++c)
    {
        const auto* d = audio->buffer.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            // Keeps the sample with the larger magnitude, sign included: -0.6 and 0.4 give -0.6.
            // Averaging would let channels of opposite phase cancel and hide a hit from the
            // splitter.
            if (std::abs (d[i]) > std::abs (mono[(size_t) i]))
                mono[(size_t) i] = d[i];
            session.clipped = session.clipped || std::abs (d[i]) >= 0.999f;
        }
    }
    SplitOptions options;
    // The limit is the whole take, so 96000 samples at 48000 allow 2 seconds. The floor of 1
    // avoids dividing by a zero rate.
    options.maxSeconds = n / std::max (audio->sampleRate, 1.0);
    chopSession = session; // chopAudio cuts from the session's audio
    for (const auto& cut : splitTake (mono.data(), n, audio->sampleRate, -120.0f, options).cuts)
    {
        if (cut.sample == nullptr)
            continue;
        Chop chop;
        chop.start = cut.start;
        chop.end = cut.end;
        chop.piece = chopAudio (cut.start, cut.end);
        chop.category = chop.piece != nullptr ? categoryForAudio (*chop.piece) : juce::String();
        session.chops.push_back (chop);
    }
    session.refreshFractions();
    // The chops were gathered in the local copy; until this move the member holds just the audio
    // and details that chopAudio needs.
    chopSession = std::move (session);
    return chopSession.count();
}

void KitBuilderService::setChopIncluded (int index, bool on)
{
    // Setting the value it already has returns early, so the revision does not move for nothing.
    if (! chopSession.active || index < 0 || index >= chopSession.count() || chopSession.chops[(size_t) index].included == on)
        return;
    chopSession.chops[(size_t) index].included = on;
    ++revision;
}

// Tells an edge drag from a slide by which bounds differ from the stored ones, then fits the
// result between the neighbouring chops. Returns false, with the chop untouched, if nothing
// changes or no valid length fits.
bool KitBuilderService::moveChop (int index, int start, int end)
{
    auto& s = chopSession;
    if (! s.active || s.audio == nullptr || index < 0 || index >= s.count())
        return false;
    auto& chop = s.chops[(size_t) index];
    // The chop may extend from the end of the one before to the start of the one after, or to the
    // ends of the audio.
    const int lo = index > 0 ? s.chops[(size_t) index - 1].end : 0;
    const int hi = index + 1 < s.count() ? s.chops[(size_t) index + 1].start : s.audio->buffer.getNumSamples();
    const int m = s.minimumLength();
    if (hi - lo < m)
        return false;
    if (start == chop.start && end != chop.end)
    {
        const int from = std::max (start, lo);
        // Only the end was moved, so the start stays fixed. With a chop from 2000 to 5000, a
        // minimum of 480 and hi at 9000, an end dragged to 2100 becomes 2480 and one dragged to
        // 9500 becomes 9000.
        end = end < from + m ? from + m : std::min (end, std::max (from + m, hi));
    }
    else if (start != chop.start)
    {
        if (end == chop.end)
            end = std::min (end, hi);
        else
            end = end < lo + m ? lo + m : std::min (end, std::max (lo + m, hi));
        // Leaves at least the minimum before the end: with the end at 5000 and a minimum of 480, a
        // start dragged to 4900 becomes 4520.
        start = start < lo ? lo : std::min (start, std::max (lo, end - m));
    }
    start = std::max (start, lo);
    end = std::min (end, hi);
    if (end - start < m || (start == chop.start && end == chop.end))
        return false;
    // Cut before the chop is changed, so a failed cut leaves the old bounds and piece together.
    auto piece = chopAudio (start, end);
    if (piece == nullptr)
        return false;
    chop.start = start;
    chop.end = end;
    // The category has to be read before the piece is moved away on the next step.
    chop.category = categoryForAudio (*piece);
    chop.piece = std::move (piece);
    s.refreshFractions();
    ++revision;
    return true;
}

// Inserts a chop into a gap and returns its index, or -1 if the range begins inside a chop or
// leaves too little room. The two ends may come in either order.
int KitBuilderService::addChop (int from, int to)
{
    auto& s = chopSession;
    if (! s.active || s.audio == nullptr)
        return -1;
    const int n = s.audio->buffer.getNumSamples();
    if (from > to)
        std::swap (from, to);
    from = juce::jlimit (0, n, from);
    to = juce::jlimit (0, n, to);
    int i = 0;
    // Finds the first chop that starts after from, which is also the place that keeps the list in
    // time order.
    while (i < s.count() && s.chops[(size_t) i].start <= from)
        ++i;
    if (i > 0 && from < s.chops[(size_t) i - 1].end)
        return -1;
    const int start = std::max (from, i > 0 ? s.chops[(size_t) i - 1].end : 0);
    // The range is cut off at the next chop. With chops at 1000 to 3000 and 6000 to 8000, asking
    // for 4000 to 7000 adds 4000 to 6000, while starting at 2500 is refused.
    const int end = std::min (to, i < s.count() ? s.chops[(size_t) i].start : n);
    if (end - start < s.minimumLength())
        return -1;
    auto piece = chopAudio (start, end);
    if (piece == nullptr)
        return -1;
    Chop chop;
    chop.start = start;
    chop.end = end;
    chop.category = categoryForAudio (*piece);
    chop.piece = std::move (piece);
    s.chops.insert (s.chops.begin() + i, std::move (chop));
    s.refreshFractions();
    ++revision;
    return i;
}

bool KitBuilderService::removeChop (int index)
{
    if (! chopSession.active || index < 0 || index >= chopSession.count())
        return false;
    // Later chops move down by one, so indexes a caller kept from before no longer match.
    chopSession.chops.erase (chopSession.chops.begin() + index);
    chopSession.refreshFractions();
    ++revision;
    return true;
}

float KitBuilderService::chopPeak (int index) const
{
    if (index < 0 || index >= chopSession.count() || chopSession.chops[(size_t) index].piece == nullptr)
        return 1.0f;
    // The result is the gain that gainForPeak derives from the piece's peak, not the peak itself,
    // which is why a missing piece answers 1.
    return gainForPeak (peakBetween (chopSession.chops[(size_t) index].piece->buffer, 0.0f, 1.0f));
}

// Compares the layer's present raw file name with the one noted when the session was made, so a
// new recording or an undo that swaps the file is noticed. The layer range is tested before it is
// used as an index.
bool KitBuilderService::chopSessionIsStale() const
{
    const auto* sound = project.findSound (chopSession.soundId);
    return sound == nullptr || chopSession.layer < 0 || chopSession.layer > 2
           || sound->raw[(size_t) chopSession.layer] != chopSession.rawFile;
}

// Sorting comes first because unique removes only neighbouring duplicates. With five usable chops,
// 3, 1, 3, 9 becomes 1, 3, which also puts the chops in time order.
std::vector<int> KitBuilderService::validChops (std::vector<int> indexes) const
{
    std::sort (indexes.begin(), indexes.end());
    indexes.erase (std::unique (indexes.begin(), indexes.end()), indexes.end());
    indexes.erase (std::remove_if (indexes.begin(), indexes.end(),
                                   [this] (int i) {
                                       return i < 0 || i >= chopSession.count() || chopSession.chops[(size_t) i].piece == nullptr;
                                   }),
                   indexes.end());
    return indexes;
}

// Stores all the chops or none. The indexes must have passed validChops, because each piece is
// dereferenced unchecked.
std::vector<std::pair<juce::File, juce::String>> KitBuilderService::storeChops (const std::vector<int>& indexes)
{
    std::vector<std::pair<juce::File, juce::String>> stored;
    for (size_t k = 0; k < indexes.size(); ++k)
    {
        // A copy, so the name given for storing does not change the piece in the session.
        auto piece = *chopSession.chops[(size_t) indexes[k]].piece;
        // The counter itself is not advanced here; callers add the number stored inside their
        // edit. With takes at 4, two chops get the numbers 5 and 6.
        const auto name = "TAKE " + twoDigits (project.takes + (int) k + 1);
        piece.name = name;
        const auto file = storeRaw (piece, name);
        if (file == juce::File())
        {
            // The files already written are removed along with their cache entries, since the
            // cache goes by path and a later file of the same name would otherwise be answered
            // with the old audio.
            for (const auto& done : stored)
            {
                done.first.deleteFile();
                const juce::ScopedLock sl (rawCacheLock);
                rawSampleCache.erase (done.first.getFullPathName());
            }
            notice = chopsNotSaved;
            ++revision;
            return {};
        }
        stored.emplace_back (file, name);
    }
    return stored;
}

// Replaces the source layer with the first chosen chop and makes a new sound for each further one.
// Returns the number of chops used, or 0 if nothing was changed in the project.
int KitBuilderService::applyChops (std::vector<int> indexes)
{
    if (recorder.state() != Recorder::idle || ! chopSession.active)
        return 0;
    indexes = validChops (std::move (indexes));
    if (indexes.empty())
        return 0;
    if (chopSessionIsStale())
    {
        chopSession = {};
        notice = soundChanged;
        ++revision;
        return 0;
    }
    const auto stored = storeChops (indexes);
    if (stored.empty())
        return 0;
    const auto label = indexes.size() == 1 ? "USE CHOP " + juce::String (indexes[0] + 1)
                                           : "SPLIT INTO " + juce::String ((int) indexes.size()) + " SOUNDS";
    const auto sourceId = chopSession.soundId;
    const int layer = chopSession.layer;
    // The stale check has established that the sound exists and the layer is in range. New sounds
    // inherit this normalising choice for their first layer.
    const bool norm = project.findSound (sourceId)->lane.norm[(size_t) layer];
    juce::StringArray added;
    edit (label,
          [&] (KitProject& p) {
              p.takes += (int) stored.size();
              auto* source = p.findSound (sourceId);
              layRaw (*source, layer, stored[0].first, stored[0].second);
              const auto siblings = p.soundsIn (source->category);
              // New sounds follow directly after the source: if it is at index 2, three chops put
              // new ones at 3 and 4.
              int position = (int) (std::find (siblings.begin(), siblings.end(), source) - siblings.begin()) + 1;
              for (size_t k = 1; k < stored.size(); ++k)
              {
                  auto* sound = p.makeSound (source->category, position++);
                  sound->raw[0] = stored[k].first.getFileName();
                  sound->label[0] = stored[k].second;
                  sound->asIs = true;
                  sound->lane.norm[0] = norm;
                  BuiltSound::bindRawFiles (*sound, kitFolder());
                  added.add (sound->id);
              }
          },
          { sourceId }, true);
    for (const auto& id : added)
        markForPrint (id);
    // The source layer now holds only the first chop, so the session's positions no longer
    // describe it.
    chopSession = {};
    return (int) stored.size();
}

int KitBuilderService::applyIncludedChops()
{
    std::vector<int> included;
    for (int i = 0; i < chopSession.count(); ++i)
        if (chopSession.chops[(size_t) i].included)
            included.push_back (i);
    // A split needs at least two chops; a single one has to be applied through applyChops.
    if (included.size() < 2)
        return 0;
    return applyChops (included);
}

// Files chops as sounds without altering the source layer. A sound id names one blank target, a
// column id takes all the chops, and with neither each chop goes to its own category.
juce::StringArray KitBuilderService::fileChops (std::vector<int> indexes, const juce::String& columnId, int position,
                                                const juce::String& soundId)
{
    if (recorder.state() != Recorder::idle || ! chopSession.active || columnId == takesId)
        return {};
    indexes = validChops (std::move (indexes));
    if (indexes.empty())
        return {};

    std::vector<std::pair<int, juce::String>> filing;
    if (soundId.isNotEmpty())
    {
        const auto* target = project.findSound (soundId);
        // A named target has room for a single chop and must be blank, so existing material is not
        // overwritten.
        if (target == nullptr || ! target->isBlank() || target->category == takesId || indexes.size() != 1)
            return {};
        filing.emplace_back (indexes[0], target->category);
    }
    else
        for (int i : indexes)
        {
            const auto column = columnId.isNotEmpty() ? columnId : chopSession.chops[(size_t) i].category;
            // A chop without a usable column is left out rather than stopping the others from
            // being filed.
            if (column.isNotEmpty() && column != takesId && project.findCategory (column) != nullptr)
                filing.emplace_back (i, column);
        }
    if (filing.empty())
        return {};
    if (chopSessionIsStale())
    {
        chopSession = {};
        notice = soundChanged;
        ++revision;
        return {};
    }
    // Built in the order of filing, so stored[i] is the file for filing[i].
    std::vector<int> filed;
    for (const auto& pair : filing)
        filed.push_back (pair.first);
    const auto stored = storeChops (filed);
    if (stored.empty())
        return {};

    juce::String label;
    if (filing.size() == 1 && soundId.isNotEmpty())
        label = "CHOP " + juce::String (filing[0].first + 1) + " INTO " + project.findSound (soundId)->name.toUpperCase();
    else if (filing.size() == 1)
    {
        if (const auto* column = project.findCategory (filing[0].second))
            label = "CHOP " + juce::String (filing[0].first + 1) + " TO " + column->name;
    }
    else if (columnId.isNotEmpty())
    {
        const auto* column = project.findCategory (columnId);
        label = juce::String ((int) filing.size()) + " CHOPS TO " + (column != nullptr ? column->name : juce::String ("A COLUMN"));
    }
    else
        label = "SORT " + juce::String ((int) filing.size()) + " CHOPS";

    const bool norm = project.findSound (chopSession.soundId)->lane.norm[(size_t) chopSession.layer];
    juce::StringArray ids;
    edit (label,
          [&] (KitProject& p) {
              p.takes += (int) stored.size();
              for (size_t i = 0; i < filing.size(); ++i)
              {
                  const auto& column = filing[i].second;
                  // With a column given, chops from position 2 land at 2, 3 and 4. When sorting,
                  // countIn is asked again on each pass, so a column that receives several chops
                  // gets them in order at its end.
                  BuiltSound* target = soundId.isNotEmpty() ? p.findSound (soundId)
                                       : columnId.isNotEmpty() ? p.makeSound (column, position + (int) i)
                                                               : p.makeSound (column, p.countIn (column));
                  if (target == nullptr)
                      continue;
                  target->raw[0] = stored[i].first.getFileName();
                  target->label[0] = stored[i].second;
                  target->asIs = true;
                  target->lane.norm[0] = norm;
                  BuiltSound::bindRawFiles (*target, kitFolder());
                  ids.add (target->id);
              }
          },
          {}, true);
    for (int i = 0; i < ids.size(); ++i)
    {
        markForPrint (ids[i]);
        chopSession.chops[(size_t) filing[(size_t) i].first].filedInto = ids[i];
    }
    ++revision;
    return ids;
}
} // namespace dusker::kit
