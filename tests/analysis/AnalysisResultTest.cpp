/*
 * Pins the result type's contract without running an analysis: its starting values, the
 * independence of a copy and the arithmetic that turns a grid position into seconds. The results
 * are built by hand, so a failure points at the type and not at a detector.
 */
#include "analysis/AnalysisResult.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

TEST (AnalysisResult, DefaultsAreUnreadAndEmpty)
{
    const AnalysisResult r;
    EXPECT_EQ (r.status, unread);
    EXPECT_EQ (r.status, 3);
    EXPECT_EQ (r.swing, 50.0f);
    EXPECT_EQ (r.bpm, 0.0);
    EXPECT_EQ (r.bars, 0);
    EXPECT_FALSE (r.usedOnsetModel);
    EXPECT_TRUE (r.grooves.empty() && r.overview.empty() && r.message.isEmpty());
    for (const auto& role : r.roles)
        EXPECT_EQ (role.hits + role.meanStrength + role.meanDeviationMs + role.meanConfidence, 0.0f);

    const AnalyzeOptions o;
    EXPECT_EQ (o.tempoHint, 0.0);
    EXPECT_EQ (o.bpm, 0.0);
    EXPECT_EQ (o.gridOffset, -1e9);
}

TEST (AnalysisResult, CopiesAreDeep)
{
    AnalysisResult r;
    r.status = good;
    r.bars = 4;
    r.message = "loose read";
    r.overview = { -0.5f, 0.5f };
    r.roles[(int) Role::snare].hits = 3;
    for (int bar = 0; bar < 4; ++bar)
    {
        GroovePreset g;
        g.id = "import.ab." + juce::String (bar);
        Hit h;
        h.v = 0.8f;
        g.patterns[(size_t) Role::kick][0].push_back (h);
        r.grooves.push_back (g);
    }
    AnalysisResult copy (r);
    EXPECT_EQ (copy.grooves.size(), 4u);
    EXPECT_EQ (copy.roles[(int) Role::snare].hits, 3);
    EXPECT_EQ (copy.message, r.message);
    // One write goes deep into the nested patterns and one into the flat overview; a copy that
    // shared either store would change the original too.
    copy.grooves[2].patterns[(size_t) Role::kick][0][0].v = 0.1f;
    copy.overview[0] = 0.0f;
    EXPECT_EQ (r.grooves[2].patterns[(size_t) Role::kick][0][0].v, 0.8f);
    EXPECT_EQ (r.overview[0], -0.5f);
}

TEST (AnalysisResult, HitTimesFollowTheGrid)
{
    AnalysisResult r;
    r.secondsPerStep = 0.15;
    r.gridOffset = 0.02;
    r.leadInSeconds = 0.5;
    // A bar has 16 steps: (16 + 3 + 0.25) x 0.15 = 2.8875 s, plus the 0.02 offset and the 0.5
    // lead-in.
    EXPECT_NEAR (r.hitSeconds (1, 3, 0.25f), 3.4075, 1e-9);
    EXPECT_NEAR (r.hitSeconds (0, 0, 0.0f), 0.52, 1e-12);
}
