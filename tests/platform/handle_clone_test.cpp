/*
 * Checks what handles point to after an object is destroyed, cloned or moved to another parent.
 * The fixture supplies the engine, a frame runner and a journal in which Recorder components note
 * their hooks; take() returns the entries so far and empties it. Destruction completes at the end
 * of a frame, so tests run one after destroy() before they look at the result.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Holds references of every kind a template uses.
class Linker : public ComponentOf<Linker> {
public:
    Handle<Object> inside;     // a node of the same template
    Handle<Recorder> sibling;  // a component of the same template
    Handle<Object> outside;    // something in the scene
    std::vector<Handle<Object>> list;
    std::function<Object*()> captured;  // a callback that captured a handle
};

using Handles = EngineTest;

TEST_F(Handles, DestroyedObjectAndItsComponentsReadEmptyNeverDangle) {
    Object& o = recorded("Hand");
    Handle<Object> obj = o;
    Handle<Recorder> rec = o.getComponent<Recorder>();
    // A handle to the base type made from a derived one must go empty along with it.
    Handle<Component> base = rec;
    engine.destroy(o);
    run.runFrames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(base);
    EXPECT_EQ(rec.get(), nullptr);

    // The freed slot is reused by the next object; old handles must not see it.
    Object& next = engine.createObject("Next");
    EXPECT_FALSE(obj);
    // A fresh handle to the new object works, so emptiness belongs to the old handles and not to
    // the storage they pointed at.
    EXPECT_TRUE(Handle<Object>(next));
}

using Cloning = EngineTest;

TEST_F(Cloning, CloneCopiesComponentsAndRemapsReferencesIntoItself) {
    Object& outside = engine.createObject("Scene");
    Object& tpl = engine.createObjectIn(engine.templateScene(), "Level");
    Object& book = engine.createObject("Book", &tpl);
    book.setLocalPosition({10, 20, 0});
    book.setLayer(8);
    Recorder& rec = book.addComponent<Recorder>();
    // A plain pointer, copied as it is, so the clone's Recorder writes to this same journal.
    rec.journal = &journal;
    // Sits on the root while its targets are on the child Book, so remapping has to cover the
    // whole copied tree and not just the object that holds the component.
    Linker& link = tpl.addComponent<Linker>();
    link.inside = book;
    link.sibling = rec;
    link.outside = outside;
    // Mixes an inner and an outer reference in one container: each element must be decided
    // separately, with the order kept.
    link.list = {book, outside};
    Handle<Object> captured = book;
    // The handle is hidden inside the closure, where looking through the component's members would
    // not find it, yet the cloned callback has to return the clone's Book.
    link.captured = [captured] { return captured.get(); };
    EXPECT_TRUE(journal.empty()) << "templates are dormant";

    Object& parent = engine.createObject("LevelParent");
    Object& clone = engine.instantiate(tpl, &parent);
    Object* cloneBook = clone.find("Book");
    ASSERT_NE(cloneBook, nullptr);
    auto* cloneLink = clone.getComponent<Linker>();
    ASSERT_NE(cloneLink, nullptr);

    EXPECT_EQ(cloneLink->inside.get(), cloneBook);
    EXPECT_EQ(cloneLink->sibling.get(), cloneBook->getComponent<Recorder>());
    EXPECT_EQ(cloneLink->outside.get(), &outside);
    EXPECT_EQ(cloneLink->list[0].get(), cloneBook);
    EXPECT_EQ(cloneLink->list[1].get(), &outside);
    EXPECT_EQ(cloneLink->captured(), cloneBook);
    EXPECT_EQ(link.inside.get(), &book) << "the template keeps its own references";

    EXPECT_EQ(cloneBook->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(cloneBook->layer(), 8);
    EXPECT_EQ(clone.parent(), &parent);
    EXPECT_EQ(take(), (Journal{"Book.create", "Book.activate"})) << "only the clone comes alive";

    // The clone dies alone.
    engine.destroy(clone);
    run.runFrames(1);
    // Clone and template share no objects, so the template's child outlives the clone's
    // destruction.
    EXPECT_TRUE(Handle<Object>(book));
    EXPECT_EQ(tpl.childCount(), 1u);
}

TEST_F(Cloning, InactiveChildrenOfTheTemplateStayInactive) {
    Object& tpl = engine.createObjectIn(engine.templateScene(), "Popup");
    Object& hidden = recorded("Hidden", &tpl);
    hidden.setActive(false);
    // Drops the entries from building the template, so that the final check sees only what
    // instantiate() causes.
    take();
    Object& clone = engine.instantiate(tpl);
    EXPECT_TRUE(clone.activeInHierarchy());
    EXPECT_FALSE(clone.find("Hidden")->activeInHierarchy());
    // Not even a create entry: the copy of Hidden has never been active, and creation waits for
    // the first activation.
    EXPECT_TRUE(take().empty());
}

TEST_F(Cloning, ReparentingKeepsWorldPlacementWhenAsked) {
    Object& a = engine.createObject("A");
    a.setPosition({100, 0, 0});
    a.setLocalEulerAngles({0, 0, 90});
    a.setLocalScale({2, 2, 1});
    Object& item = engine.createObject("Item");
    item.setPosition({100, 50, 0});

    // With true, the local values are recomputed so that the world placement stays. Under a parent
    // scaled by 2 the item's local scale has to become 0.5 for the world scale to remain 1.
    item.setParent(&a, true);
    EXPECT_NEAR(item.position().x, 100, 1e-3);
    EXPECT_NEAR(item.position().y, 50, 1e-3);
    EXPECT_NEAR(item.localPosition().x, 25, 1e-3) << "(0, 50) rotated back by 90 degrees, halved";
    EXPECT_NEAR(item.lossyScale().x, 1, 1e-5);

    // With false, the local position (25, 0) is kept and read against the world, so x drops from
    // 100 to 25.
    item.setParent(nullptr, false);
    EXPECT_NEAR(item.position().x, 25, 1e-3) << "local placement kept, world moved";
}

}  // namespace
