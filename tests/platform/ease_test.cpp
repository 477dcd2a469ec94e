/*
 * Pins the easing curves from several sides: exact end points, known values, symmetry within each
 * family, smoothness and range. Most tests walk all eases by index, so a new ease is covered as
 * soon as kEaseCount includes it. Some checks classify an ease by words in its name, which ties
 * the names to the behaviour of the curves. The name tests then prove that names and values
 * convert both ways.
 */
#include "platform/time/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace platform {
namespace {

// Relies on the enumerators running without gaps from 0 to kEaseCount - 1.
Ease easeAt(std::size_t i) {
    return static_cast<Ease>(i);
}

// The end values are compared exactly, with no tolerance, so a finished animation lands on its
// target. Input outside 0 to 1, infinities included, is clamped to the nearer end, and NaN gives
// 0.
TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (std::size_t i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(evaluate(e, -std::numeric_limits<float>::infinity()), 0.0f);
        EXPECT_EQ(evaluate(e, std::numeric_limits<float>::infinity()), 1.0f);
        EXPECT_EQ(evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Most values follow from the curve at its midpoint: InCubic is 0.5 cubed, 0.125, and OutCubic
    // is its mirror, 1 - 0.125 = 0.875. InOut rows use t = 0.25, the middle of their first half:
    // InOutQuad is half of InQuad at 0.5, so 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        // One point on each arc of the bounce.
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // This value has an exact float form, so it is also checked without the tolerance used in the
    // table.
    EXPECT_EQ(evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

// In, Out and InOut of one family are mirror images of each other; a sign or branch slip breaks this.
TEST(Ease, FamiliesAreMirrorImages) {
    struct Family {
        Ease in, out, inOut;
        bool inOutIsHalvedIn;  // Back and Elastic tune their InOut with their own constants
    };
    // Each row must list the In, Out and InOut of one family in that order; the flag is false
    // where InOut can't be derived from In.
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(easeName(f.inOut)));
        for (float t = 0.01f; t < 1.0f; t += 0.01f) {
            // Out is In turned by half a turn: InQuad at 0.25 is 0.0625, and OutQuad at 0.75 is
            // 0.9375, which is 1 - 0.0625.
            EXPECT_NEAR(evaluate(f.in, t), 1.0f - evaluate(f.out, 1.0f - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(evaluate(f.inOut, t), 1.0f - evaluate(f.inOut, 1.0f - t), 1e-4f) << "t=" << t;
            // Only the first half is compared with In, because 2t would pass 1 afterwards. The
            // second half is already tied to the first by the mirror check above.
            if (f.inOutIsHalvedIn && t < 0.5f) {
                EXPECT_NEAR(evaluate(f.inOut, t), 0.5f * evaluate(f.in, 2.0f * t), 1e-4f) << "t=" << t;
            }
        }
        EXPECT_NEAR(evaluate(f.inOut, 0.5f), 0.5f, 1e-6f);
    }
}

// Samples each curve at 10000 even steps and keeps the largest change between neighbours. With a
// step of 0.0001, the limit of 0.01 allows a slope of up to 100, while a larger break where two
// branches meet fails.
TEST(Ease, CurvesHaveNoJumps) {
    constexpr float step = 1e-4f;
    for (std::size_t i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        SCOPED_TRACE(std::string(easeName(e)));
        float prev = evaluate(e, 0.0f);
        float worst = 0.0f;
        for (int k = 1; k <= 10000; ++k) {
            // Multiplying the counter, rather than adding the step repeatedly, keeps rounding
            // errors from piling up on the way to 1.
            const float v = evaluate(e, static_cast<float>(k) * step);
            worst = std::max(worst, std::abs(v - prev));
            prev = v;
        }
        EXPECT_LT(worst, 0.01f);
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange) {
    for (std::size_t i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        const std::string name(easeName(e));
        SCOPED_TRACE(name);
        // Starting at 0 and 1 means lo and hi move only when the curve leaves the unit range.
        float lo = 0.0f, hi = 1.0f, prev = 0.0f;
        bool monotonic = true;
        for (float t = 0.0f; t <= 1.0f; t += 0.001f) {
            const float v = evaluate(e, t);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // The small slack keeps float rounding on flat stretches from counting as a fall.
            if (v < prev - 1e-6f) monotonic = false;
            prev = v;
        }
        const bool overshoots =
            name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        const bool bounces = name.find("Bounce") != std::string::npos;
        // Works in both directions: Back and Elastic must leave the range, and every other ease
        // must stay within it.
        EXPECT_EQ(lo < -1e-4f || hi > 1.0f + 1e-4f, overshoots);
        // Bounce stays in range but falls back between its arcs, so it is excluded here as well.
        EXPECT_EQ(monotonic, !overshoots && !bounces);
    }
    // Back's overshoot constant is chosen for about 10%.
    float lo = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f) lo = std::min(lo, evaluate(Ease::InBack, t));
    EXPECT_NEAR(lo, -0.1f, 2e-3f);
}

TEST(EaseNames, RoundTripAndAreUnique) {
    // The set holds views, not copies, so the text behind each name must stay alive for the whole
    // loop.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        const std::string_view name = easeName(e);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name;
        // easeFromName returns an optional; an empty one compares unequal to e, so an unknown name
        // fails here too.
        EXPECT_EQ(easeFromName(name), e) << name;
    }
    EXPECT_EQ(easeName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(easeName(Ease::InOutBounce), "InOutBounce");
    EXPECT_EQ(easeFromName("InOutElastic"), Ease::InOutElastic);
}

TEST(EaseNames, RejectsAnythingButAnExactName) {
    // Matching is exact: case, surrounding spaces, prefixes and extra letters all lead to no
    // result.
    for (std::string_view bad :
         {"", "outQuad", "OUTQUAD", "OutQuad ", " OutQuad", "Out", "OutQuadX", "Quad"}) {
        EXPECT_EQ(easeFromName(bad), std::nullopt) << '"' << bad << '"';
    }
    // kEaseCount is one past the last ease, and asking for its name must give an empty string.
    EXPECT_TRUE(easeName(static_cast<Ease>(kEaseCount)).empty());
}

}  // namespace
}  // namespace platform
