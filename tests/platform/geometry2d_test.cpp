/*
 * Checks the 2D shape helpers: building boxes and circles from a transform, then bounds, overlap,
 * point, ray and segment queries on them. Most tests are tables whose rows are traced by name,
 * with expected results worked out by hand. Later tests place points using a box's own centre,
 * axes and half sizes, so they depend on the builder tests holding. Across the queries one rule
 * repeats: touching a boundary counts as contact.
 */
#include "platform/util/geometry2d.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr float kTol = 1e-4f;
const float kRoot2 = std::sqrt(2.0f);

// Compares each coordinate by itself, so tol limits the error in x and in y, not the length of the
// difference.
void expectNear(Vec2 actual, Vec2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Takes half sizes, as an Obb stores them, and doubles them because makeObb expects the full size.
// The angle is in degrees.
Obb box(Vec2 center, Vec2 half, float angleDeg = 0) {
    return makeObb(Affine::trs(Vec3(center), {0, 0, angleDeg}, Vec3::one()), {}, half * 2.0f);
}

// Tests upright rectangles only, with touching edges counted as overlap. It serves to show that a
// pair's bounds meet even though the shapes do not.
bool boundsOverlap(const Rect& a, const Rect& b) {
    return a.min.x <= b.max().x && b.min.x <= a.max().x && a.min.y <= b.max().y && b.min.y <= a.max().y;
}

// --- Builders ---

TEST(Geometry2dBuild, ObbPlacesOffsetThroughRotationAndScale) {
    // The offset (1, 0) is scaled to (2, 0), turned to (0, 2) and added to (10, 5), giving (10,
    // 7). The size (4, 2) becomes (8, 6), so the halves are 4 and 3.
    Obb b = makeObb(Affine::trs({10, 5, 0}, {0, 0, 90}, {2, 3, 1}), {1, 0}, {4, 2});
    expectNear(b.center, {10, 7});
    expectNear(b.axisX, {0, 1});
    expectNear(b.axisY, {-1, 0});
    expectNear(b.half, {4, 3});
}

TEST(Geometry2dBuild, ObbAxesStayOrthonormalAndFollowTheObject) {
    // Scaling after the rotation stretches the square into a slanted shape. Both of its axis
    // vectors get the length sqrt(2 + 0.5) = sqrt(2.5), but they are no longer at right angles, so
    // no box can match it exactly.
    Affine skewed = Affine::trs({}, {}, {2, 1, 1}) * Affine::trs({}, {0, 0, 45}, Vec3::one());
    struct Case {
        const char* name;
        Affine world;
        Vec2 expectedHalf;  // for a unit size
        bool exact;         // no skew, so the box is the transformed square
    } cases[] = {
        {"rotated and scaled", Affine::trs({3, 4, 0}, {0, 0, 30}, {2, 5, 1}), {1, 2.5f}, true},
        {"mirrored x", Affine::trs({}, {}, {-2, 1, 1}), {1, 0.5f}, true},
        {"mirrored y", Affine::trs({}, {0, 0, 20}, {1, -3, 1}), {0.5f, 1.5f}, true},
        {"skewed by parent", skewed, {std::sqrt(2.5f) * 0.5f, std::sqrt(2.5f) * 0.5f}, false},
        {"zero x scale", Affine::trs({}, {0, 0, 30}, {0, 2, 1}), {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Obb b = makeObb(c.world, {}, {1, 1});
        // Must hold for every row, including the zero x scale, where the x axis of the transform
        // has no direction to normalise.
        EXPECT_NEAR(b.axisX.length(), 1, kTol);
        EXPECT_NEAR(b.axisY.length(), 1, kTol);
        EXPECT_NEAR(dot(b.axisX, b.axisY), 0, kTol);
        // Local +x and +y keep pointing where the object's axes do, mirrored or not.
        if (c.world.ax.xy().length() > 0) {
            // Skipped for a zero x scale, since a zero vector has no direction to agree with.
            EXPECT_GT(dot(b.axisX, c.world.ax.xy()), 0);
        }
        EXPECT_GT(dot(b.axisY, c.world.ay.xy()), 0);
        // Half sizes are never negative: mirroring shows up in the axes, not here.
        expectNear(b.half, c.expectedHalf);
        if (c.exact) {
            // Two neighbouring corners are compared with the transformed unit square. This catches
            // an axis with the wrong sign, which the lengths alone would not reveal.
            expectNear(b.center + b.axisX * b.half.x + b.axisY * b.half.y,
                       c.world.point({0.5f, 0.5f, 0}).xy());
            expectNear(b.center - b.axisX * b.half.x + b.axisY * b.half.y,
                       c.world.point({-0.5f, 0.5f, 0}).xy());
        }
    }
}

TEST(Geometry2dBuild, CircleTakesLargerScaleAndPlacedOffset) {
    struct Case {
        const char* name;
        Affine world;
        float expectedRadius;
    } cases[] = {
        {"taller than wide", Affine::trs({1, 2, 0}, {}, {2, 5, 1}), 10},
        {"negative scale", Affine::trs({}, {}, {-4, 1, 1}), 8},
        {"rotated", Affine::trs({}, {0, 0, 30}, {3, 1, 1}), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A circle can't become an ellipse, so the larger scale by absolute value sets the radius:
        // scales of -4 and 1 turn 2 into 8. The offset still goes through the full transform.
        Circle circle = makeCircle(c.world, {1, 1}, 2);
        EXPECT_NEAR(circle.radius, c.expectedRadius, kTol);
        expectNear(circle.center, c.world.point({1, 1, 0}).xy());
    }
}

// --- Bounds ---

TEST(Geometry2dBounds, EnclosesRotatedShapesTightly) {
    // A Rect is written as its minimum corner and its size. The square with half size 1 reaches
    // sqrt(2) from its centre once turned by 45 degrees, so its bounds are 2 * sqrt(2) wide.
    struct Case {
        const char* name;
        Shape shape;
        Rect expected;
    } cases[] = {
        {"diamond", box({0, 0}, {1, 1}, 45), {{-kRoot2, -kRoot2}, {2 * kRoot2, 2 * kRoot2}}},
        {"quarter turn", box({5, 0}, {2, 1}, 90), {{4, -2}, {2, 4}}},
        {"circle", Circle{{1, 2}, 3}, {{-2, -1}, {6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect r = bounds(c.shape);
        expectNear(r.min, c.expected.min);
        expectNear(r.size, c.expected.size);
    }
}

// --- Overlap ---

TEST(Geometry2dOverlap, RotatedBoxNearMissDespiteOverlappingBounds) {
    Shape square = box({0, 0}, {1, 1});
    // The diamond's near face lies 1.8 * sqrt(2) - 1, about 1.55, from the origin along the
    // diagonal, while the square's corner reaches only 1.41. The gap shows only along the
    // diamond's own axes.
    Shape diamond = box({1.8f, 1.8f}, {1, 1}, 45);
    // Without this the test could pass on a bounds check alone and prove nothing about rotation.
    ASSERT_TRUE(boundsOverlap(bounds(square), bounds(diamond)));
    EXPECT_FALSE(overlaps(square, diamond));
    EXPECT_FALSE(overlaps(diamond, square));
}

TEST(Geometry2dOverlap, PairTable) {
    Shape unit = box({0, 0}, {1, 1});
    Shape diamond = box({0, 0}, {1, 1}, 45);
    // The larger scale applies in all directions, so the circle also reaches 3 sideways and meets
    // the box that starts at x = 2.9 in the table.
    Shape tallCircle = makeCircle(Affine::trs({}, {}, {1, 3, 1}), {}, 1);  // radius 3
    // Neighbours placed flush against a rotated box: round-off must not open a gap.
    Obb tilted = box({0.3f, -0.7f}, {1.3f, 0.7f}, 85);
    // The centres are exactly the sum of both half widths apart, so the faces only touch.
    Shape flushBox = box(tilted.center + tilted.axisX * (tilted.half.x + 0.9f), {0.9f, 0.5f}, 85);
    Shape flushCircle = Circle{tilted.center + tilted.axisY * (tilted.half.y + 0.6f), 0.6f};
    // The centre is 0.3 and 0.4 away from the corner along the two axes, which is a distance of
    // 0.5, the radius.
    Shape flushCorner = Circle{
        tilted.center + tilted.axisX * (tilted.half.x + 0.3f) + tilted.axisY * (tilted.half.y + 0.4f), 0.5f};
    // Rows come in close pairs around the moment of contact: boxes sharing an edge overlap, while
    // a gap of 0.001 does not. The circle at (4, 5) is 3 and 4 away from the corner (1, 1), so its
    // radius of 5 just reaches it.
    struct Case {
        const char* name;
        Shape a, b;
        bool expected;
    } cases[] = {
        // Box-box.
        {"diamond just into the corner", unit, box({1.7f, 1.7f}, {1, 1}, 45), true},
        {"boxes sharing an edge", unit, box({2, 0}, {1, 1}), true},
        {"boxes a hair apart", unit, box({2.001f, 0}, {1, 1}), false},
        {"rotated boxes sharing a face", tilted, flushBox, true},
        {"small rotated box inside", unit, box({0.2f, 0.1f}, {0.3f, 0.2f}, 30), true},
        // Box-circle.
        {"circle off the corner", unit, Circle{{1.75f, 1.75f}, 1}, false},
        {"circle touching the corner", unit, Circle{{4, 5}, 5}, true},
        {"circle over the corner", unit, Circle{{1.5f, 1.5f}, 1}, true},
        {"circle touching an edge", unit, Circle{{3, 0}, 2}, true},
        {"circle touching a rotated face", tilted, flushCircle, true},
        {"circle touching a rotated corner", tilted, flushCorner, true},
        {"circle inside box", unit, Circle{{0.2f, 0}, 0.1f}, true},
        {"box inside circle", unit, Circle{{0, 0}, 10}, true},
        {"circle off a diamond's face", diamond, Circle{{1.5f, 1.5f}, 1}, false},
        {"circle over a diamond's tip", diamond, Circle{{2.3f, 0}, 1}, true},
        {"circle short of a diamond's tip", diamond, Circle{{2.5f, 0}, 1}, false},
        {"squashed circle reaches sideways", tallCircle, box({3.5f, 0}, {0.6f, 0.6f}), true},
        // Circle-circle.
        {"circles touching", Circle{{0, 0}, 1}, Circle{{3, 0}, 2}, true},
        {"circles apart", Circle{{0, 0}, 1}, Circle{{3.01f, 0}, 2}, false},
        {"circle inside circle", Circle{{0, 0}, 5}, Circle{{1, 1}, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(c.a, c.b), c.expected);
        // Swapping the shapes must not change the answer, including for the mixed box and circle
        // rows.
        EXPECT_EQ(overlaps(c.b, c.a), c.expected);
    }
}

// --- Point queries ---

TEST(Geometry2dContains, PointTable) {
    Shape upright = box({2, 1}, {2, 1}, 90);  // covers x [1, 3], y [-1, 3]
    Shape circle = Circle{{0, 0}, 3};
    // Points on the boundary are inside. Some rows would give the opposite answer if the rotation
    // were ignored: (2, 2.9) is inside only the turned box, (0.5, 1) only the unturned one.
    struct Case {
        const char* name;
        Shape shape;
        Vec2 p;
        bool expected;
    } cases[] = {
        {"corner", upright, {1, 3}, true},
        {"near the far end", upright, {2, 2.9f}, true},
        {"past the side", upright, {3.01f, 1}, false},
        {"past the end", upright, {2, -1.1f}, false},
        {"inside if it were not rotated", upright, {0.5f, 1}, false},
        {"circle boundary", circle, {3, 0}, true},
        {"inside circle bounds but outside circle", circle, {2.2f, 2.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(containsPoint(c.shape, c.p), c.expected);
    }
}

TEST(Geometry2dClosestPoint, BoxEdgesCornersAndInside) {
    Shape b = box({1, 1}, {2, 1});  // x [-1, 3], y [0, 2]
    // Beside an edge only one coordinate is pulled in; past a corner both are. From (4, 3), x is
    // limited to 3 and y to 2.
    struct Case {
        const char* name;
        Vec2 p, expected;
    } cases[] = {
        {"right", {5, 1}, {3, 1}},          {"left", {-3, 0.5f}, {-1, 0.5f}},  {"top", {0, 4}, {0, 2}},
        {"bottom", {2, -3}, {2, 0}},        {"top right", {4, 3}, {3, 2}},     {"top left", {-2, 3}, {-1, 2}},
        {"bottom left", {-2, -1}, {-1, 0}}, {"bottom right", {5, -4}, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(closestPoint(b, c.p), c.expected);
    }
    // A point already inside comes back unchanged, hence the exact comparison.
    EXPECT_EQ(closestPoint(b, Vec2{0.5f, 1.5f}), (Vec2{0.5f, 1.5f}));
}

TEST(Geometry2dClosestPoint, RotatedBoxUsesItsOwnAxes) {
    Obb b = box({3, -2}, {2, 1}, 30);
    // Past the corner along both of the box's axes, so the answer must be that corner. Limiting x
    // and y of the world instead would give another point.
    Vec2 cornerSide = b.center + b.axisX * (b.half.x + 2) + b.axisY * (b.half.y + 1);
    expectNear(closestPoint(b, cornerSide), b.center + b.axisX * b.half.x + b.axisY * b.half.y);
    Vec2 edgeSide = b.center - b.axisY * (b.half.y + 3) + b.axisX * 0.5f;
    expectNear(closestPoint(b, edgeSide), b.center - b.axisY * b.half.y + b.axisX * 0.5f);
    Vec2 inside = b.center + b.axisX * 1.5f - b.axisY * 0.5f;
    // Exact even for a rotated box: rebuilding the point from its axes could add rounding errors.
    EXPECT_EQ(closestPoint(b, inside), inside);
}

TEST(Geometry2dClosestPoint, Circle) {
    Shape c = Circle{{0, 0}, 2};
    // The point is 5 from the centre, so it is scaled by 2 / 5 to land on the circle.
    expectNear(closestPoint(c, {3, 4}), {1.2f, 1.6f});
    EXPECT_EQ(closestPoint(c, Vec2{0.5f, 0.5f}), (Vec2{0.5f, 0.5f}));
    // The centre has no direction towards the edge, and being inside it must be returned as it is.
    EXPECT_EQ(closestPoint(c, Vec2{0, 0}), (Vec2{0, 0}));
}

// --- Rays ---

void expectHit(const std::optional<RayHit>& hit, Vec2 point, Vec2 normal, float distance) {
    // Stops before an empty result is read. It leaves only this helper, so the calling test goes
    // on with its next check.
    ASSERT_TRUE(hit.has_value());
    expectNear(hit->point, point);
    expectNear(hit->normal, normal);
    EXPECT_NEAR(hit->distance, distance, kTol);
}

TEST(Geometry2dRaycast, HitsRotatedBoxFaceWithNormalAndDistance) {
    Shape diamond = box({0, 0}, {1, 1}, 45);
    // The lower left face is 1 away from the origin, so its middle point and its outward normal
    // have the same values.
    Vec2 face{-1 / kRoot2, -1 / kRoot2};
    // The direction has a length of about 2.8, yet the distance is in world units: 5 * sqrt(2) to
    // the origin, less 1 to the face.
    expectHit(raycast(diamond, {-5, -5}, {2, 2}, 100), face, face, 5 * kRoot2 - 1);
}

TEST(Geometry2dRaycast, EachSideOfRotatedBoxReportsItsOutwardNormal) {
    Obb b = box({3, -2}, {2, 1}, 30);
    struct Side {
        Vec2 normal;
        float half;
        Vec2 along;
    } sides[] = {
        {b.axisX, b.half.x, b.axisY},
        {-b.axisX, b.half.x, b.axisY},
        {b.axisY, b.half.y, b.axisX},
        {-b.axisY, b.half.y, b.axisX},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(testing::Message() << "normal " << s.normal.x << "," << s.normal.y);
        // Aims 0.4 away from the middle of each face, so a hit point taken from the face's centre
        // would not pass.
        Vec2 onFace = b.center + s.normal * s.half + s.along * 0.4f;
        Vec2 origin = onFace + s.normal * 4;
        // The ray starts 4 from the face with a direction of length 3; the expected 4 shows that
        // the direction is normalised first.
        expectHit(raycast(b, origin, -s.normal * 3, 10), onFace, s.normal, 4);
    }
}

TEST(Geometry2dRaycast, HitsCircleOffCentre) {
    // At y = 0.6 the unit circle's left side is at x = -0.8, so the ray travels 5 - 0.8 = 4.2.
    // With radius 1 around the origin, the normal equals the hit point.
    expectHit(raycast(Circle{{0, 0}, 1}, {-5, 0.6f}, {10, 0}, 100), {-0.8f, 0.6f}, {-0.8f, 0.6f}, 4.2f);
}

TEST(Geometry2dRaycast, StartingInsideHitsAtOrigin) {
    Vec2 origin{0.5f, 0.25f};
    for (Shape s : {Shape{box({0, 0}, {1, 1}, 30)}, Shape{Circle{{0, 0}, 1}}}) {
        // A start inside counts as a hit at once, even with a maximum distance of 0. No face was
        // crossed, so the normal is simply the reverse of the ray's direction.
        expectHit(raycast(s, origin, {0, 3}, 0), origin, {0, -1}, 0);
    }
}

TEST(Geometry2dRaycast, Misses) {
    Shape b = box({0, 0}, {1, 1});
    Shape c = Circle{{0, 0}, 1};
    // The rotated box row passes 1.5 / sqrt(2), about 1.06, from the centre: through the bounds
    // but past the face at 1. A zero direction or a negative distance misses even when the origin
    // is inside.
    struct Case {
        const char* name;
        Shape shape;
        Vec2 origin, direction;
        float maxDistance;
    } cases[] = {
        {"box behind", b, {-5, 0}, {-1, 0}, 100},
        {"circle behind", c, {-5, 0}, {-1, 0}, 100},
        {"passing beside box", b, {-5, 1.1f}, {1, 0}, 100},
        {"passing beside circle", c, {-5, 1.1f}, {1, 0}, 100},
        {"passing a rotated box's bounds corner", box({0, 0}, {1, 1}, 45), {-5, -3.5f}, {1, 1}, 100},
        {"parallel below the box", b, {0, -2}, {1, 0}, 100},
        {"zero direction", b, {-5, 0}, {0, 0}, 100},
        {"zero direction inside", b, {0, 0}, {0, 0}, 100},
        {"negative max distance", b, {0, 0}, {1, 0}, -1},
    };
    // This c hides the circle declared above; each row already holds its own shape.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(raycast(c.shape, c.origin, c.direction, c.maxDistance).has_value());
    }
}

TEST(Geometry2dRaycast, MaxDistanceCutOff) {
    struct Case {
        const char* name;
        Shape shape;
        float maxDistance;
        bool hits;
    } cases[] = {
        {"box short", box({0, 0}, {1, 1}), 3.99f, false},
        {"box exact", box({0, 0}, {1, 1}), 4, true},
        {"circle short", Circle{{0, 0}, 1}, 3.99f, false},
        {"circle exact", Circle{{0, 0}, 1}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box face and the circle's edge are both at x = -1, 4 away from the start. The limit
        // is inclusive and measured in world units, not in multiples of the direction's length of
        // 0.5.
        auto hit = raycast(c.shape, {-5, 0}, {0.5f, 0}, c.maxDistance);
        EXPECT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, 4, kTol);
        }
    }
}

TEST(Geometry2dLinecast, SegmentEndsDecideTheHit) {
    Shape b = box({0, 0}, {1, 1});
    // The segment ends 0.5 before the face; the next one ends exactly on it and counts as a hit.
    EXPECT_FALSE(linecast(b, {-5, 0}, {-1.5f, 0}).has_value());
    expectHit(linecast(b, {-5, 0}, {-1, 0}), {-1, 0}, {-1, 0}, 4);
    // A segment that crosses the whole box reports only the side where it enters, so swapping the
    // ends moves the hit to the opposite face.
    expectHit(linecast(b, {-5, 0.5f}, {5, 0.5f}), {-1, 0.5f}, {-1, 0}, 4);
    expectHit(linecast(b, {5, 0.5f}, {-5, 0.5f}), {1, 0.5f}, {1, 0}, 4);
    expectHit(linecast(Circle{{0, 0}, 1}, {0, 6}, {0, -6}), {0, 1}, {0, 1}, 5);
}

TEST(Geometry2dLinecast, ZeroLengthSegmentIsAPointQuery) {
    Shape b = box({0, 0}, {1, 1});
    // With no length there is no direction to reverse, so the normal is zero. This differs from
    // raycast, where a zero direction misses even from inside.
    expectHit(linecast(b, {0.5f, 0.5f}, {0.5f, 0.5f}), {0.5f, 0.5f}, {0, 0}, 0);
    EXPECT_FALSE(linecast(b, {2, 2}, {2, 2}).has_value());
}

}  // namespace
}  // namespace platform
