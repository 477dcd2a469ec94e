/*
 * Builds a small hand from JSON and checks that the path strings in its HandCtrl entry have become
 * links to real objects and components. The component types are registered before the template is
 * loaded, and the camera is created before the copy is made. One frame then runs, and only after
 * it are the links read through the shared HandCtrl instance.
 */
#include "makeup/makeup_components.h"

#include <gtest/gtest.h>

#include "makeup/hand_ctrl.h"
#include "platform/scene/camera.h"
#include "platform/content/template_asset.h"
#include "support/content_fixture.h"

namespace {

class AuthoredHand : public testing_support::ContentTest {};

TEST_F(AuthoredHand, TheSceneLinksThePartsOfTheHand) {
    makeup::registerMakeupComponents();
    // Paths start below the template's root, even though HandCtrl itself sits on Hand. A part
    // after # picks a component of that object; without it the link is to the object.
    write("Play/Hand.template.json", R"({
        "name": "Hand Root",
        "children": [
            {"name": "Boundary", "components": [{"type": "BoxCollider", "size": [800, 1200]}]},
            {"name": "Hand",
             "components": [{"type": "HandCtrl", "baseTranform": "Hand/Base", "contentBase": "Hand/Content",
                             "pointSub": "Hand/Base/PointSub", "spineHander": "Hand/Spine#SkeletonView",
                             "contentPen": "Hand/Pen", "handboundary": "Boundary#BoxCollider"}],
             "children": [{"name": "Base", "children": [{"name": "PointSub"}]}, {"name": "Content"},
                          {"name": "Spine", "components": [{"type": "SkeletonView"}]}, {"name": "Pen"}]}
        ]
    })");
    auto authored = resources->load<platform::Template>("Play/Hand");
    ASSERT_TRUE(authored);
    auto& camera = engine.createObject("Main Camera").addComponent<platform::Camera>();
    platform::Object& root = engine.instantiate(*authored->root());
    run.step();

    ASSERT_TRUE(makeup::HandCtrl::Instance);
    const makeup::HandCtrl& hand = *makeup::HandCtrl::Instance;
    // The expected parts are looked up in the new copy, so a link left pointing into the loaded
    // template would fail.
    platform::Object* h = root.find("Hand");
    EXPECT_EQ(hand.baseTranform.get(), h->find("Base"));
    EXPECT_EQ(hand.contentBase.get(), h->find("Content"));
    EXPECT_EQ(hand.pointSub.get(), h->find("Base/PointSub"));
    EXPECT_EQ(hand.spineHander.get(), h->find("Spine")->getComponent<platform::SkeletonView>());
    EXPECT_EQ(hand.contentPen.get(), h->find("Pen"));
    EXPECT_EQ(hand.handboundary.get(), root.find("Boundary")->getComponent<platform::BoxCollider>());
    EXPECT_EQ(hand.mainCamera.get(), &camera) << "taken from the scene when the hand starts";
}

}  // namespace
