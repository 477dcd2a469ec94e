/*
 * Builds small scenes of colliders, steps the engine through them and checks which enter and exit
 * messages arrive, how many pairs touch and what point, ray and line queries find. TriggerLog
 * turns each callback into a short string in a journal shared by the whole fixture, and take()
 * empties that journal between stages. The contact tests need a step after each change before they
 * look, while the query tests ask the physics directly without stepping. contacts() counts
 * touching pairs and the journal counts listeners told, so one pair can give three entries.
 */
#include "platform/scene/physics.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes "<own object>+<other's object>" on enter and "...-..." on exit.
class TriggerLog : public ComponentOf<TriggerLog> {
public:
    // Set by the fixture's log() and used without a check, so a TriggerLog added in any other way
    // needs it set before its first contact.
    Journal* journal = nullptr;
    // Optional, and run after the entry is written, so the journal keeps the message even if the
    // hook destroys the object it came from.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        journal->push_back(object().name() + "+" + other.object().name());
        if (onEnter) onEnter(other);
    }
    // Reads the other object's name, so the other collider and its object must still be readable
    // when an exit is delivered, even where their own destruction caused it.
    void OnTriggerExit(Collider& other) override {
        journal->push_back(object().name() + "-" + other.object().name());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // The position is relative to the parent: a child made at {50, 0} sits 50 to the right of
    // wherever its parent is.
    Object& make(const char* name, Vec2 pos, Object* parent = nullptr) {
        Object& o = engine.createObject(name, parent);
        o.setLocalPosition(Vec3(pos));
        return o;
    }
    // The default box reaches 50 to each side of its object, so boxes at 0 and 50 overlap while
    // boxes at 0 and 300 do not. Most scenes below rest on these distances.
    BoxCollider& box(Object& o, Vec2 size = {100, 100}) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    // May be called more than once on an object. Each enabled log writes its own line, which lets
    // a test count how many components were told.
    TriggerLog& log(Object& o) {
        auto& l = o.addComponent<TriggerLog>();
        l.journal = &journal;
        return l;
    }
    void step() { engine.step(1.0f / 60); }
    std::size_t contacts() { return engine.physics().contactCount(); }
    // Hands over the entries and leaves the journal empty, so the next call returns just what was
    // heard since.
    Journal take() { return std::exchange(journal, {}); }
    // For tests that care who was told but not in which order.
    Journal takeSorted() {
        Journal j = take();
        std::sort(j.begin(), j.end());
        return j;
    }

    Engine engine;
    Journal journal;
};

class TriggerTest : public PhysicsFixture {};
class PhysicsQueryTest : public PhysicsFixture {};

// --- Contacts ---

TEST_F(TriggerTest, CarriedItemReportsOnceToSlotItemAndBody) {
    // The hand has the body but no collider, and the item has the collider but no body of its own.
    // The item therefore counts as part of the hand, and the hand hears of contacts made by its
    // child.
    Object& hand = make("Hand", {0, 0});
    hand.addComponent<Body>();
    log(hand);
    Object& item = make("Item", {0, 0}, &hand);
    box(item);
    log(item);
    // A second log on the item. If it were told as well, "Item+Slot" would show up twice below.
    log(item).setEnabled(false);  // disabled components hear nothing
    Object& slot = make("Slot", {500, 0});
    box(slot);
    log(slot);

    step();
    EXPECT_TRUE(take().empty());

    // Carries the item to 370..470, which overlaps the slot's 450..550 by 20.
    hand.setLocalPosition({420, 0, 0});
    // The overlap lasts for all three steps but must be reported in just one of them.
    for (int i = 0; i < 3; ++i) step();
    // Hand and item both name the slot, while the slot names the item: what a listener receives is
    // the other collider, not the body behind it.
    EXPECT_EQ(takeSorted(), (Journal{"Hand+Slot", "Item+Slot", "Slot+Item"}));
    EXPECT_EQ(contacts(), 1u);

    hand.setLocalPosition({0, 0, 0});
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(takeSorted(), (Journal{"Hand-Slot", "Item-Slot", "Slot-Item"}));
    EXPECT_EQ(contacts(), 0u);
}

// Colliders and bodies are found once and kept until the hierarchy changes; changes made while
// the scene runs must still be seen.
TEST_F(TriggerTest, PickingUpAndAddingCollidersMidGameIsSeen) {
    Object& hand = make("Hand", {0, 0});
    hand.addComponent<Body>();
    log(hand);
    Object& item = make("Item", {300, 0});
    box(item);
    Object& slot = make("Slot", {0, 0});
    log(slot);
    // Lets the engine find its colliders and bodies first, so that the changes below meet what it
    // has already kept.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(contacts(), 0u);

    box(slot);  // a collider added to a running scene
    step();
    EXPECT_EQ(takeSorted(), Journal{}) << "the hand has no collider of its own yet";

    item.setParent(&hand, false);  // picked up: the item now belongs to the hand's body
    item.setLocalPosition({0, 0, 0});
    step();
    // The item has no log, so two of the three possible messages appear. The hand's entry shows
    // that the item is now counted under its body.
    EXPECT_EQ(takeSorted(), (Journal{"Hand+Slot", "Slot+Item"}));
}

TEST_F(TriggerTest, MovingBetweenSlotsLeavesBeforeArriving) {
    // The collider sits on the body's own object: it must hear each contact once, not twice.
    Object& hand = make("Hand", {0, 0});
    hand.addComponent<Body>();
    box(hand);
    log(hand);
    box(make("SlotA", {0, 0}));
    box(make("SlotB", {300, 0}));
    step();
    EXPECT_EQ(take(), (Journal{"Hand+SlotA"}));

    // A single jump from one slot to the other, so the exit and the enter fall in the same step.
    hand.setLocalPosition({300, 0, 0});
    step();
    // Taken unsorted on purpose, since the order is what is being tested: leaving comes before
    // arriving.
    EXPECT_EQ(take(), (Journal{"Hand-SlotA", "Hand+SlotB"}));
}

// A pair counts when its colliders belong to different bodies, and a collider takes the nearest
// body at or above it in the hierarchy. Static colliders have no body and so do not differ from
// each other.
TEST_F(TriggerTest, OnlyPairsOfDifferentBodiesTouch) {
    // Returns the object it was given so that the call can be nested inside box().
    auto withBody = [](Object& o) -> Object& {
        o.addComponent<Body>();
        return o;
    };
    struct Case {
        const char* name;
        std::function<void(Object& root)> build;
        std::size_t expected;
    } cases[] = {
        {"two static colliders",
         [&](Object& r) {
             box(make("A", {0, 0}, &r));
             box(make("B", {50, 0}, &r));
         },
         0},
        {"two colliders of one body",
         [&](Object& r) {
             withBody(r);
             box(make("A", {0, 0}, &r));
             box(make("B", {50, 0}, &r));
         },
         0},
        {"a body's own collider and its child's",
         [&](Object& r) {
             withBody(r);
             box(r);
             box(make("A", {50, 0}, &r));
         },
         0},
        {"body and static",
         [&](Object& r) {
             box(withBody(make("A", {0, 0}, &r)));
             box(make("B", {50, 0}, &r));
         },
         1},
        {"two bodies",
         [&](Object& r) {
             box(withBody(make("A", {0, 0}, &r)));
             box(withBody(make("B", {50, 0}, &r)));
         },
         1},
        {"a body nested in another",
         [&](Object& r) {
             withBody(r);
             box(r);
             // The child's own body takes its collider away from the outer one, so parent and
             // child can touch although one carries the other.
             box(withBody(make("A", {50, 0}, &r)));
         },
         1},
        {"two colliders of one body over one static",
         [&](Object& r) {
             Object& b = withBody(make("Body", {0, 0}, &r));
             // The two boxes span -80..20 and -20..80, and both overlap the static one at -50..50.
             // Contacts are counted by collider pair, so one body gives two here.
             box(make("A", {-30, 0}, &b));
             box(make("B", {30, 0}, &b));
             box(make("Static", {0, 0}, &r));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& root = make("Root", {0, 0});
        c.build(root);
        step();
        EXPECT_EQ(contacts(), c.expected);
        // Clears the stage for the next case and also checks that contacts go away together with
        // their objects.
        engine.destroy(root);
        step();
        EXPECT_EQ(contacts(), 0u);
    }
}

TEST_F(TriggerTest, ParentRotationScaleAndOffsetPlaceCollider) {
    // A rod along the diagonal: local 100 x 5, scaled by 2, its centre 50 along the diagonal, so
    // it spans -50..150 along it and 10 across.
    Object& arm = make("Arm", {0, 0});
    arm.addComponent<Body>();
    arm.setLocalEulerAngles({0, 0, 45});
    arm.setLocalScale({2, 2, 1});
    // The offset is in the rod's own units, so the arm's scale turns 25 into 50 and its rotation
    // lays that along the diagonal.
    box(make("Rod", {0, 0}, &arm), {100, 5}).offset = {25, 0};
    Object& slot = make("Slot", {0, 0});
    box(slot, {20, 20});

    // Gives the point at distance d from the arm along the diagonal: along(40) is about {28.3,
    // 28.3}.
    auto along = [](float d) { return Vec2{d, d} * (1 / std::sqrt(2.0f)); };
    // The slot's corners reach about 14 along the diagonal. At 140 it starts near 126, short of
    // the rod's end at 150, and at 170 it starts near 156, past it. Without the offset the rod
    // would span -100..100, and the results at 140 and -80 would both flip. The first case lies
    // within the rod's upright bounds but some 57 away from its axis, so a bounds check alone
    // would get it wrong.
    struct Case {
        const char* name;
        Vec2 slotAt;
        bool touching;
    } cases[] = {
        {"beside the rod, inside its bounds", {90, 10}, false},
        {"on the rod", along(40), true},
        {"near the far end, reached through scale and offset", along(140), true},
        {"past the far end", along(170), false},
        {"behind the near end, moved off by the offset", along(-80), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same slot is moved from case to case, so a contact also has to end when the next
        // place is clear of the rod.
        slot.setLocalPosition(Vec3(c.slotAt));
        step();
        EXPECT_EQ(contacts(), c.touching ? 1u : 0u);
    }
}

// Each case ends the same contact in a different way and lists who must still hear of it. An
// object that was deactivated or destroyed hears nothing, but one that merely lost its collider or
// its parent does. The hand is told in every case, even when the item is no longer its child.
TEST_F(TriggerTest, ContactEndsForTheSurvivors) {
    struct Scene {
        Object &hand, &item, &slot;
        BoxCollider& itemBox;
    };
    struct Case {
        const char* name;
        std::function<void(Engine&, Scene&)> end;
        Journal expected;
    } cases[] = {
        {"item collider disabled",
         [](Engine&, Scene& s) { s.itemBox.setEnabled(false); },
         {"Hand-Slot", "Item-Slot", "Slot-Item"}},
        {"item deactivated", [](Engine&, Scene& s) { s.item.setActive(false); }, {"Hand-Slot", "Slot-Item"}},
        {"item destroyed before the step",
         [](Engine& e, Scene& s) { e.destroy(s.item); },
         {"Hand-Slot", "Slot-Item"}},
        {"item destroyed after the step",
         [](Engine& e, Scene& s) { e.onEndOfFrame([&e, &item = s.item] { e.destroy(item); }); },
         {"Hand-Slot", "Slot-Item"}},
        {"item collider destroyed after the step",
         [](Engine& e, Scene& s) { e.onEndOfFrame([&e, &c = s.itemBox] { e.destroy(c); }); },
         {"Hand-Slot", "Item-Slot", "Slot-Item"}},
        {"item dropped out of the hand",
         [](Engine&, Scene& s) { s.item.setParent(nullptr); },
         {"Hand-Slot", "Item-Slot", "Slot-Item"}},
        {"slot deactivated", [](Engine&, Scene& s) { s.slot.setActive(false); }, {"Hand-Slot", "Item-Slot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& hand = make("Hand", {0, 0});
        hand.addComponent<Body>();
        log(hand);
        Object& item = make("Item", {0, 0}, &hand);
        // Braces evaluate from left to right, so the slot is created before the item gets its
        // collider. The references stay good until the scene is reset at the end of the round.
        Scene s{hand, item, make("Slot", {50, 0}), box(item)};
        log(item);
        box(s.slot);
        log(s.slot);
        step();
        // Checks that the contact really began, with one message each for hand, item and slot,
        // before it is ended.
        ASSERT_EQ(take().size(), 3u);

        // The cases named "after the step" do not destroy anything here. They leave a callback
        // that runs at the end of the frame below, and the exits must still arrive within that
        // same step.
        c.end(engine, s);
        step();
        EXPECT_EQ(takeSorted(), c.expected);
        EXPECT_EQ(contacts(), 0u);

        step();
        EXPECT_TRUE(take().empty()) << "exit reported twice";
        engine.resetActiveScene("Next");
        // Drops whatever the reset may have written, so the next case starts with an empty
        // journal.
        take();
    }
}

// The slot's callback destroys the item it was just told about, and adds a log, a collider and a
// new child of the hand while messages are still going out. Entries are counted instead of
// compared as a whole, because the order is not the point.
TEST_F(TriggerTest, CallbacksMayDestroyAndCreateDuringDelivery) {
    Object& hand = make("Hand", {0, 0});
    hand.addComponent<Body>();
    log(hand);
    Object& item = make("Item", {0, 0}, &hand);
    box(item);
    log(item);
    Object& slot = make("Slot", {50, 0});
    box(slot);
    TriggerLog& slotLog = log(slot);
    TriggerLog* lateLog = nullptr;
    slotLog.onEnter = [&](Collider& other) {
        // The callback also fires later for Spawn. Without this return it would destroy and create
        // again on each new contact.
        if (other.object().name() != "Item") return;
        engine.destroy(other.object());
        // Grows the list being delivered to, and adds a collider touching a new body.
        lateLog = &log(slot);
        box(slot);
        box(make("Spawn", {60, 0}, &hand));
    };
    // A handle turns false once its object is gone, where a plain pointer would dangle.
    Handle<Object> itemHandle = &item;

    step();
    EXPECT_FALSE(itemHandle) << "item should be gone after the frame";
    Journal j = take();
    auto has = [&j](const char* e) { return std::count(j.begin(), j.end(), e); };
    // The log added during delivery does not hear the enter that was already going out, yet it
    // hears the exit that follows, hence one here and two on the next line.
    EXPECT_EQ(has("Slot+Item"), 1);
    EXPECT_EQ(has("Slot-Item"), 2) << "both slot logs hear the destroyed item leave";
    EXPECT_EQ(has("Hand+Slot"), 1);
    EXPECT_EQ(has("Hand-Slot"), 1);
    EXPECT_EQ(contacts(), 0u);

    // Spawn touches both slot colliders from the next step on.
    step();
    step();
    // Spawn's box at 60 overlaps both of the slot's boxes at 50, which makes two pairs.
    EXPECT_EQ(contacts(), 2u);
    ASSERT_NE(lateLog, nullptr);
}

// Compares the engine's contact count with a plain check of every pair, over a crowded random
// field that moves between rounds.
TEST_F(TriggerTest, SweepFindsTheSameContactsAsCheckingEveryPair) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be
    // looked at again.
    std::mt19937 rng(7);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Collider*> all;
    std::vector<Object*> bodies;
    for (int b = 0; b < 12; ++b) {
        Object& o = make("Body", {uniform(0, 1200), uniform(0, 1200)});
        o.addComponent<Body>();
        o.setLocalEulerAngles({0, 0, uniform(0, 360)});
        bodies.push_back(&o);
    }
    for (int i = 0; i < 200; ++i) {
        // Every third collider is static and the rest are spread over the bodies. As 12 is a
        // multiple of 3, bodies 0, 3, 6 and 9 are never picked and stay without a collider.
        Object* parent = i % 3 == 0 ? nullptr : bodies[i % bodies.size()];
        Object& o = make("C", {uniform(-150, 150), uniform(-150, 150)}, parent);
        // A carried collider stays within 150 of its body on each axis. A static one has no body
        // to sit near, so it is placed anew over the whole field.
        if (!parent) o.setLocalPosition({uniform(0, 1200), uniform(0, 1200), 0});
        o.setLocalEulerAngles({0, 0, uniform(0, 360)});
        if (i % 4 == 0) {
            auto& c = o.addComponent<CircleCollider>();
            c.radius = uniform(5, 50);
            all.push_back(&c);
        } else {
            all.push_back(&box(o, {uniform(5, 120), uniform(5, 120)}));
        }
    }
    // Visits each pair once, as j starts after i, and applies the same rule as the engine:
    // different bodies and overlapping shapes.
    auto bruteForce = [&all] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                if (all[i]->body() != all[j]->body() && overlaps(all[i]->worldShape(), all[j]->worldShape()))
                    ++n;
        return n;
    };
    // The sweep keeps its order from the step before: small moves reorder a few colliders, a jump
    // across the field reorders nearly all of them.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        step();
        // Counted after the step and before the next move, so both counts see the same positions.
        std::size_t expected = bruteForce();
        // Guards against a field so empty that both counts would agree on next to nothing.
        EXPECT_GT(expected, 20u);
        EXPECT_EQ(contacts(), expected);
        // The long jump is made at the end of round 3, so it is round 4 that tests the reordering.
        const float reach = round == 3 ? 1200 : 80;
        for (Object* b : bodies) b->setLocalPosition(b->localPosition() + Vec3(uniform(-reach, reach), 0));
    }
}

// --- Queries ---

TEST_F(PhysicsQueryTest, OverlapPointTakesFirstInHierarchyOnTheMask) {
    // Both boxes contain the origin. Back was created first and must win unless the mask rules it
    // out, whatever the names suggest.
    Object& back = make("Back", {0, 0});
    back.setLayer(1);
    box(back, {200, 200});
    Object& front = make("Front", {0, 0});
    front.setLayer(2);
    box(front, {50, 50});
    Object& off = make("Off", {300, 0});
    box(off).setEnabled(false);

    // At {80, 0} the point is inside Back, which reaches 100, but outside Front, which reaches 25.
    // With the mask on layer 2 the answer must be nothing, not Back.
    struct Case {
        const char* name;
        Vec2 p;
        LayerMask mask;
        Object* expected;
    } cases[] = {
        {"both contain it", {0, 0}, kAllLayers, &back},
        {"masked to the front", {0, 0}, layerBit(2), &front},
        {"outside the front", {80, 0}, layerBit(2), nullptr},
        {"only a disabled collider there", {300, 0}, kAllLayers, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* hit = engine.physics().overlapPoint(c.p, c.mask);
        EXPECT_EQ(hit ? &hit->object() : nullptr, c.expected);
    }

    // Placement is read now, not at the last step.
    front.setLocalPosition({600, 0, 0});
    Collider* moved = engine.physics().overlapPoint({600, 0});
    EXPECT_EQ(moved ? &moved->object() : nullptr, &front);
}

TEST_F(PhysicsQueryTest, RayAndLineHitTheNearestOnTheMask) {
    // The far one comes first in the hierarchy, so order alone would pick it.
    Object& far = make("Far", {400, 0});
    far.setLayer(1);
    far.addComponent<CircleCollider>().radius = 50;  // left edge at 350
    Object& near = make("Near", {200, 0});
    near.setLayer(2);
    box(near);  // left edge at 150

    // For a line, dirOrTo is the end point and maxDistance is not used. For a ray it is a
    // direction of any length: {5, 0} must still give 150, so distances are in world units and not
    // in multiples of the direction.
    struct Case {
        const char* name;
        bool line;
        Vec2 from, dirOrTo;
        float maxDistance;
        LayerMask mask;
        Object* expected;
        float distance;
    } cases[] = {
        {"ray hits the nearer", false, {0, 0}, {5, 0}, 1000, kAllLayers, &near, 150},
        {"ray masked past the nearer", false, {0, 0}, {1, 0}, 1000, layerBit(1), &far, 350},
        {"ray too short", false, {0, 0}, {1, 0}, 100, kAllLayers, nullptr, 0},
        {"ray from the other side", false, {600, 0}, {-1, 0}, 1000, kAllLayers, &far, 150},
        {"line reaching the nearer", true, {0, 0}, {160, 0}, 0, kAllLayers, &near, 150},
        {"line stopping short", true, {0, 0}, {140, 0}, 0, kAllLayers, nullptr, 0},
        {"line masked, long enough", true, {0, 0}, {500, 0}, 0, layerBit(1), &far, 350},
        {"line starting inside", true, {200, 0}, {500, 0}, 0, kAllLayers, &near, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls return an optional hit, so one set of checks serves rays and lines alike.
        auto hit = c.line ? engine.physics().linecast(c.from, c.dirOrTo, c.mask)
                          : engine.physics().raycast(c.from, c.dirOrTo, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(&hit->collider->object(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The rays and lines all run along x, so the hit point is the start plus or minus the
        // distance. The ray from 600 going left hits Far's right edge at 600 - 150 = 450.
        EXPECT_NEAR(hit->point.x, c.from.x + (c.dirOrTo.x > c.from.x ? c.distance : -c.distance), 1e-3f);
    }

    // A collider being destroyed is out of the queries at once.
    engine.destroy(near);
    auto hit = engine.physics().raycast({0, 0}, {1, 0}, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &far);
}

}  // namespace
}  // namespace platform
