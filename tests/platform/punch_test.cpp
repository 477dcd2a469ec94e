/*
 * Samples punchWave over its run from 0 to 1 and checks the shape of the swing: at rest at both
 * ends, one full-strength peak early on, weaker crests after it and back swings held in by
 * elasticity. Most tests go through the same list of settings, and sample() turns a setting into a
 * row of values to search. punchOffset is then checked as that wave times a vector.
 */
#include "platform/time/punch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

struct Config {
    int vibrato;
    float elasticity;
};

// Covers both ends of elasticity as well as a vibrato of 0 and below, which must behave like a
// single swing.
const Config kConfigs[] = {{1, 0.0f},  {1, 1.0f},  {3, 0.5f}, {10, 1.0f},
                           {10, 0.0f}, {25, 0.3f}, {0, 1.0f}, {-4, 0.7f}};

// Gives n + 1 values, with both ends included, so index i stands for the time i / n.
std::vector<float> sample(Config c, int n = 20000) {
    std::vector<float> v;
    for (int i = 0; i <= n; ++i) v.push_back(punchWave(static_cast<float>(i) / n, c.vibrato, c.elasticity));
    return v;
}

TEST(PunchWave, RestsExactlyAtBothEnds) {
    for (const Config c : kConfigs) {
        SCOPED_TRACE(testing::Message() << "vibrato=" << c.vibrato << " elasticity=" << c.elasticity);
        // Times outside the run and NaN must give exactly 0 too, so a caller that overshoots ends
        // at rest.
        for (float t : {0.0f, 1.0f, -0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
            const float w = punchWave(t, c.vibrato, c.elasticity);
            EXPECT_EQ(w, 0.0f) << "t=" << t;
        }
        EXPECT_LT(std::abs(punchWave(0.995f, c.vibrato, c.elasticity)), 0.01f);
    }
}

TEST(PunchWave, ReachesFullStrengthOnceOnTheFirstSwing) {
    for (const Config c : kConfigs) {
        SCOPED_TRACE(testing::Message() << "vibrato=" << c.vibrato << " elasticity=" << c.elasticity);
        const int cycles = std::max(c.vibrato, 1);
        const std::vector<float> w = sample(c);
        const auto peak = std::max_element(w.begin(), w.end());
        const float peakT = static_cast<float>(peak - w.begin()) / static_cast<float>(w.size() - 1);
        EXPECT_NEAR(*peak, 1.0f, 1e-3f);
        EXPECT_LE(*peak, 1.0f);
        // With 10 cycles the peak must come before t = 0.05, the first half of the first cycle.
        EXPECT_LT(peakT, 0.5f / cycles);  // inside the first forward lobe

        // Each forward lobe's crest is lower than the one before, and there are `cycles` of them.
        std::vector<float> crests;
        for (std::size_t i = 1; i < w.size(); ++i) {
            // A value above zero after one at or below it opens a new crest. The first sample is
            // 0, so the list is never empty when back() is used.
            if (w[i] > 0.0f && w[i - 1] <= 0.0f) crests.push_back(0.0f);
            if (w[i] > 0.0f) crests.back() = std::max(crests.back(), w[i]);
        }
        ASSERT_EQ(crests.size(), static_cast<std::size_t>(cycles));
        for (std::size_t i = 1; i < crests.size(); ++i) EXPECT_LT(crests[i], crests[i - 1]);
    }
}

TEST(PunchWave, BackSwingsAreBoundedByElasticity) {
    for (const Config c : kConfigs) {
        SCOPED_TRACE(testing::Message() << "vibrato=" << c.vibrato << " elasticity=" << c.elasticity);
        const std::vector<float> w = sample(c);
        const float lowest = *std::min_element(w.begin(), w.end());
        EXPECT_GE(lowest, -c.elasticity);
        if (c.elasticity == 0.0f) {
            // signbit also rejects -0.0, which a comparison with zero would let through.
            for (float v : w) EXPECT_FALSE(std::signbit(v)) << v;
        } else {
            EXPECT_LT(lowest, 0.0f);
        }
    }
}

TEST(PunchWave, ElasticityScalesOnlyTheBackSwings) {
    for (int vibrato : {1, 4, 10}) {
        for (float t = 0.0f; t <= 1.0f; t += 0.0007f) {
            const float full = punchWave(t, vibrato, 1.0f);
            for (float e : {0.0f, 0.25f, 0.8f}) {
                // The wave at elasticity 1 is the reference: a back swing of -0.4 becomes -0.1 at
                // 0.25, while forward swings stay as they are.
                const float expected = full < 0.0f ? full * e : full;
                EXPECT_NEAR(punchWave(t, vibrato, e), expected, 1e-6f) << "t=" << t << " e=" << e;
            }
            // Out-of-range elasticity is clamped rather than amplifying or flipping the swing.
            EXPECT_EQ(punchWave(t, vibrato, 3.0f), full);
            EXPECT_EQ(punchWave(t, vibrato, -1.0f), punchWave(t, vibrato, 0.0f));
        }
    }
    // A strong punch with full elasticity really does swing well behind the start.
    const std::vector<float> w = sample({10, 1.0f});
    EXPECT_LT(*std::min_element(w.begin(), w.end()), -0.5f);
}

TEST(PunchOffset, ScalesThePunchVector) {
    const Vec3 punch{2.0f, -4.0f, 0.5f};
    for (float t : {0.0f, 0.05f, 0.3f, 0.77f, 1.0f}) {
        const float w = punchWave(t, 5, 0.6f);
        const Vec3 p = punchOffset(punch, t, 5, 0.6f);
        EXPECT_FLOAT_EQ(p.x, 2.0f * w);
        EXPECT_FLOAT_EQ(p.y, -4.0f * w);
        EXPECT_FLOAT_EQ(p.z, 0.5f * w);
    }
    // Compared exactly, so an object that was punched returns to its place without a leftover
    // offset.
    EXPECT_EQ(punchOffset(punch, 1.0f, 5, 0.6f), Vec3{});
}

}  // namespace
}  // namespace platform
