#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include <atomic>
#include <thread>

using namespace dusker;

// The editor polls hit events, analysis blocks, the playhead and the audio clock, and changes
// the analysis request, while the render runs on its own thread.
TEST (EngineThreads, TheEditorReadsWhileTheEngineRenders)
{
    test::EngineRig rig (2);
    rig.engine->capture = nullptr;
    rig.setSound (0, test::constantSound (3000, 0.4f));
    rig.setSound (1, test::constantSound (9000, 0.2f));
    for (int s = 0; s < 16; ++s)
        rig.addHit (s % 2, s);
    auto& engine = *rig.engine;
    engine.requestAnalysis (1, 0);

    std::atomic<bool> done { false };
    int hitsSeen = 0, blocksSeen = 0;
    bool ordered = true;
    std::thread editor ([&]
    {
        std::int64_t lastTime = -1;
        while (! done.load())
        {
            HitEvent hit;
            while (engine.hitEvents.pop (hit))
            {
                ordered = ordered && hit.timeNs >= lastTime;
                lastTime = hit.timeNs;
                ++hitsSeen;
            }
            AnalysisBlock block;
            while (engine.analysisBlocks.pop (block))
                engine.requestAnalysis (1 + ++blocksSeen % 2, 0); // the other lane next
            (void) engine.playheadWord.load();
            (void) engine.publishedTimeNs.load();
            std::this_thread::yield();
        }
        // What was left when rendering ended: on a loaded machine this thread may not have run
        // before then.
        HitEvent hit;
        while (engine.hitEvents.pop (hit))
            ++hitsSeen;
        AnalysisBlock block;
        while (engine.analysisBlocks.pop (block))
            ++blocksSeen;
    });
    for (int i = 0; i < 16 * 6000 * 4 / 512; ++i) // four passes
    {
        auto in = rig.inputs (512);
        in.auditionLane = i % 40 == 0 ? 1 : -1;
        rig.render (in, 512);
    }
    done = true;
    editor.join();
    EXPECT_TRUE (ordered);
    EXPECT_GE (hitsSeen, 64);
    EXPECT_GT (blocksSeen, 0);
}
