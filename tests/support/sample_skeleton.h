// A small girl skeleton for the skeleton tests: a body with an arm, a sleeve that dresses differ
// in, and eyes that blink by switching attachments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/skeleton_asset.h"

namespace testing_support {

// In the rest pose "body" sits at (0, 100) and "arm", 50 along x from it and turned 90 degrees, at
// (50, 100). The sleeve slot is red with alpha 0x80, 128 of 255, so about half opaque. "Dress2"
// holds a sleeve only; body and eyes exist just in "default". "End" starts at x 30, where "Begin"
// stops, and "Mid_page" has a duration but no keys. The tests depend on these numbers.
inline const char* kSampleSkeleton = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 100 },
    { "name": "arm", "parent": "body", "x": 50, "rotation": 90 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "sleeve", "bone": "arm", "attachment": "sleeve", "color": "#ff000080" },
    { "name": "eyes", "bone": "body", "attachment": "eyes_open" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "image": "Girl/body", "width": 100, "height": 200 } },
      "sleeve": { "sleeve": { "image": "Girl/sleeve", "x": 10, "width": 20, "height": 40 } },
      "eyes": {
        "eyes_open": { "image": "Girl/eyes_open", "y": 80, "width": 40, "height": 10 },
        "eyes_closed": { "image": "Girl/eyes_closed", "y": 80, "width": 40, "height": 4 }
      }
    },
    "Dress2": {
      "sleeve": { "sleeve": { "image": "Girl/sleeve_dress2", "x": 10, "width": 30, "height": 40 } }
    }
  },
  "animations": {
    "Pick": {
      "bones": {
        "arm": {
          "translate": [{ "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 10, "y": 20 }],
          "rotate": [{ "time": 0, "angle": 0 }, { "time": 1, "angle": -90 }],
          "scale": [{ "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 2, "y": 3 }]
        },
        "body": { "rotate": [{ "time": 0, "angle": 0, "curve": "stepped" }, { "time": 1, "angle": 40 }] }
      },
      "slots": {
        "eyes": { "attachment": [{ "time": 0.5, "name": "eyes_closed" }, { "time": 0.75, "name": null }] },
        "sleeve": { "alpha": [{ "time": 0, "value": 1 }, { "time": 1, "value": 0 }] }
      }
    },
    "Begin": { "bones": { "body": { "translate": [{ "time": 0, "x": 0 }, { "time": 0.5, "x": 30 }] } } },
    "End": { "bones": { "body": { "translate": [{ "time": 0, "x": 30 }, { "time": 0.25, "x": 0 }] } } },
    "Mid_page": { "duration": 1 }
  }
})";

// Parses the text anew on each call, so a test can change its asset without touching another's.
inline std::shared_ptr<platform::SkeletonAsset> sampleSkeleton() {
    platform::ContentErrors errors;
    auto asset =
        platform::SkeletonAsset::fromJson(platform::Json::parse(kSampleSkeleton), "Skeleton/Girl", errors);
    // ADD_FAILURE marks the test failed but lets it run on, and unlike FAIL or the ASSERT macros
    // it may stand in a function that returns a value. After errors the caller still gets whatever
    // fromJson gave back.
    for (auto& e : errors) ADD_FAILURE() << e.describe();
    return asset;
}

}  // namespace testing_support
