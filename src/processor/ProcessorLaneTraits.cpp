// What the pattern generator is told of each lane's sound. Each distinct sound is decoded and
// measured once per processor life, since this runs on every roll.
#include "processor/DuskerProcessor.h"

namespace dusker
{
std::vector<LaneTraits> DuskerProcessor::laneTraits (double bpm)
{
    const size_t count = pattern.lanes.size();
    std::vector<LaneTraits> traits (count);
    std::vector<float> pitches (count, 0.0f);
    for (size_t i = 0; i < count; ++i)
    {
        const auto& lane = pattern.lanes[i];
        if (lane.ns)
            continue;
        juce::String key;
        std::function<std::shared_ptr<SampleData>()> load;
        const auto& path = lane.sample.externalPath;
        if (lane.sample.isExternal && path.isNotEmpty())
        {
            // A relative path (from an old session) names no file to measure.
            if (! juce::File::isAbsolutePath (path))
                continue;
            const juce::File file (path);
            key = "file:" + file.getFullPathName();
            load = [this, file] { return soundBank.loadFile (file); };
        }
        else
        {
            const auto pack = lanePackId (lane), sample = laneSampleId (lane);
            if (pack.isEmpty() || sample.isEmpty())
                continue;
            key = pack + ":" + sample;
            load = [this, pack, sample] { return library.loadSample (pack, sample); };
        }
        const auto identity = identifyLaneSound (lane);
        auto found = soundMeasures.find (key);
        if (found == soundMeasures.end())
        {
            // A sound that fails to decode keeps its zero measure, so it is not tried again.
            const auto sound = load();
            found = soundMeasures.emplace (key, sound != nullptr ? measureSample (*sound) : SoundMeasure {}).first;
        }
        traits[i] = laneTraitsFor (identity.kind, identity.conf, identity.loop, lane, bpm, found->second);
        pitches[i] = found->second.pitchHz;
    }
    fillLaneTraits (pattern, pitches, traits);
    return traits;
}
} // namespace dusker
