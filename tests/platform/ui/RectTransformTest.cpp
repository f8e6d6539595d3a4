/*
 * Checks where UI elements land on the screen and which points they contain. The Canvas fits a
 * 1080 x 1920 reference layout to the screen by setting the root's scale and size; a RectTransform
 * then takes its place in the parent's rect from its anchors, pivot, size and anchored position.
 * Screen rects are in pixels with y going up. Screen is static, so a test that changes it adds a
 * new Canvas or runs a frame before it looks at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Math.h"

namespace {
// The tolerance allows for float rounding along the chain of anchors and scales.
void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

struct Placement {
    const char* what;
    // Anchors are fractions of the parent and the pivot a fraction of the element itself;
    // sizeDelta and anchoredPosition are in reference units.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect screen;  // pixels on a 540 x 960 screen: half the reference size
};

using RectPlacement = UiFixture;
}  // namespace

// The size is the part of the parent between the anchors plus sizeDelta. The pivot sits at its own
// fraction of that part, moved by anchoredPosition. In the inset case the size is 1080 - 100 by
// 1920 - 200, or 980 x 1720, around (540, 960), so the lower-left corner is (50, 100), which is
// (25, 50) in pixels.
TEST_F(RectPlacement, AnchorsPivotSizeAndPositionUnderTheScaledRoot) {
    const Placement cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {245, 467.5f, 50, 25}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {5, 10, 100, 50}},
        {"top-right corner, pivot on its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-20, -30},
         {480, 895, 50, 50}},
        {"pivot off centre moves the rect, not the point",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {100, 100},
         {0, 0},
         {270, 430, 50, 50}},
        {"stretched both ways, inset by sizeDelta",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-100, -200},
         {0, 0},
         {25, 50, 490, 860}},
        {"top bar stretched across", {0, 1}, {1, 1}, {.5f, 1}, {0, 150}, {0, 0}, {0, 885, 540, 75}},
        {"stretched and shifted", {0, 0}, {1, 0}, {.5f, 0}, {0, 100}, {40, 10}, {20, 5, 540, 50}},
    };
    GameObject& root = MakeCanvas();
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& object = scene.CreateObject(c.what);
        object.transform().SetParent(&root.transform(), false);
        auto& rt = object.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Set last, so that it is measured with this case's anchors, pivot and size already in
        // place.
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(c.screen, rt.screenRect());
        // Reading the position back must undo the conversion made when it was set, for stretched
        // anchors too.
        EXPECT_NEAR(c.anchoredPosition.x, rt.anchoredPosition().x, 1e-3f);
        EXPECT_NEAR(c.anchoredPosition.y, rt.anchoredPosition().y, 1e-3f);
    }
}

// The scale is the smaller of width / 1080 and height / 1920, and the root's size is the screen's
// divided by it. For 1536 x 2048 the two are about 1.42 and 1.067, so the root is 1536 / 1.067 =
// 1440 wide and 1920 high.
TEST_F(RectPlacement, CanvasRootScaleFitsTheReferenceScreenAndItsSizeFollowsTheShape) {
    struct Case {
        int width, height;
        float scale, rootWidth, rootHeight;
    } cases[] = {{1080, 1920, 1, 1080, 1920},
                 {540, 960, .5f, 1080, 1920},
                 {1080, 2340, 1, 1080, 2340},
                 {720, 1560, 720 / 1080.f, 1080, 2340},
                 // Wider than 9:16: scaled by the height, the root grows wider.
                 {1536, 2048, 2048 / 1920.f, 1440, 1920},
                 {1280, 800, 800 / 1920.f, 3072, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::width = c.width;
        Screen::height = c.height;
        // The screen is set before the canvas exists and no frame is run, so adding the Canvas has
        // to lay out the root at once.
        Scene own;
        GameObject& root = own.CreateObject("PlayerInterface");
        // An offset left on the root would shift every element under it, so the Canvas must clear
        // it.
        root.transform().localPosition = {7, 7, 7};
        auto& canvas = root.AddComponent<Canvas>();
        EXPECT_FLOAT_EQ(c.scale, root.transform().localScale.x);
        EXPECT_FLOAT_EQ(c.scale, root.transform().localScale.y);
        EXPECT_EQ(Vector3(0, 0, 0), root.transform().localPosition);
        ExpectRect({0, 0, c.rootWidth, c.rootHeight}, canvas.rect());
    }
}

TEST_F(RectPlacement, NestedElementsUnderAScaledAndTurnedParent) {
    GameObject& root = MakeCanvas();
    GameObject& panel = MakeElement(root, "Panel", {540, 960, 400, 400}, false);
    GameObject& child = scene.CreateObject("Child");
    child.transform().SetParent(&panel.transform(), false);
    auto& rt = child.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 0};  // the panel's bottom-right corner
    rt.sizeDelta = {20, 20};
    rt.SetAnchoredPosition({0, 0});
    // The panel's corner is at (540 + 400, 960), or (470, 480) in pixels, and the child's 10 x 10
    // pixels are centred on it.
    ExpectRect({465, 475, 10, 10}, rt.screenRect());

    // Scaled twice about the panel's pivot (its lower-left corner) and turned a quarter turn
    // anticlockwise: the corner goes from 400 right of the pivot to 800 above it.
    panel.transform().localScale = {2, 2, 1};
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    // 800 units are 400 pixels, so the corner is now at (270, 880), and the child, doubled to 20
    // pixels by its parent's scale, is centred there.
    ExpectRect({260, 870, 20, 20}, rt.screenRect());
    EXPECT_TRUE(rt.ContainsScreenPoint({270, 880}));
    // The child's centre before the turn, which it has left.
    EXPECT_FALSE(rt.ContainsScreenPoint({465 + 5, 475 + 5}));
}

TEST_F(RectPlacement, AnchoredPositionAndLocalPositionAreOnePlacement) {
    GameObject& root = MakeCanvas();
    // A 768-wide progress bar with its marker anchored to the bar's left edge.
    GameObject& bar = MakeElement(root, "CompleteBar", {156, 1700, 768, 40});
    // With the pivot moved to the middle, the position has to be given again as the bar's centre:
    // 156 + 384 = 540 and 1700 + 20 = 1720.
    bar.GetComponent<RectTransform>()->pivot = {.5f, .5f};
    bar.GetComponent<RectTransform>()->SetAnchoredPosition({540, 1720});
    GameObject& marker = scene.CreateObject("PlayerImage");
    marker.transform().SetParent(&bar.transform(), false);
    auto& rt = marker.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, .5f};

    // Local positions count from the bar's pivot in its middle, anchored ones from its left edge,
    // 384 units further left. So 384 here is a local 0, and 768, the right end, a local 384.
    rt.SetAnchoredPosition({384, 0});
    EXPECT_NEAR(0, marker.transform().localPosition.x, 1e-4f);
    EXPECT_NEAR(0, marker.transform().localPosition.y, 1e-4f);
    rt.SetAnchoredPosition({768, 0});
    EXPECT_NEAR(384, marker.transform().localPosition.x, 1e-4f);

    // A local position written directly must show in the anchored one: -384 is the left edge, so x
    // reads 0. The anchored position has no z, and reading it leaves z alone.
    marker.transform().localPosition = {-384, 5, 3};
    EXPECT_NEAR(0, rt.anchoredPosition().x, 1e-4f);
    EXPECT_NEAR(5, rt.anchoredPosition().y, 1e-4f);
    EXPECT_EQ(3, marker.transform().localPosition.z);
}

TEST_F(RectPlacement, ElementsKeepTheirAnchorsWhenTheScreenChangesShape) {
    GameObject& root = MakeCanvas();
    GameObject& top = scene.CreateObject("Top");
    top.transform().SetParent(&root.transform(), false);
    auto& topRt = top.AddComponent<RectTransform>();
    topRt.anchorMin = {0, 1};
    topRt.anchorMax = {1, 1};
    topRt.pivot = {.5f, 1};
    topRt.sizeDelta = {0, 200};
    topRt.SetAnchoredPosition({0, -10});
    GameObject& badge = MakeElement(top, "Badge", {0, 0, 50, 50});
    auto& badgeRt = *badge.GetComponent<RectTransform>();
    // Anchored to Top and not to the root, so its own offsets must also survive when its parent is
    // moved.
    badgeRt.anchorMin = badgeRt.anchorMax = {1, 0};
    badgeRt.SetAnchoredPosition({-60, 20});
    // A plain grouping object keeps its own placement, whatever the screen does.
    GameObject& group = scene.CreateObject("Group");
    group.transform().SetParent(&root.transform(), false);
    group.transform().localPosition = {100, 100, 0};

    Screen::width = 540;
    Screen::height = 1170;  // taller: the root grows to 2340 reference units
    Frame();

    EXPECT_NEAR(2340, root.GetComponent<Canvas>()->rect().height, 1e-3f);
    EXPECT_NEAR(0, topRt.anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(-10, topRt.anchoredPosition().y, 1e-3f);
    // The bar's upper edge is at 2340 - 10 = 2330 and its lower edge at 2130, which is 1065 pixels
    // at the scale of 0.5.
    ExpectRect({0, 1065, 540, 100}, topRt.screenRect());
    EXPECT_NEAR(-60, badgeRt.anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(20, badgeRt.anchoredPosition().y, 1e-3f);
    EXPECT_EQ(Vector3(100, 100, 0), group.transform().localPosition);
}

TEST_F(RectPlacement, AScreenOfNoSizeKeepsTheLastLayout) {
    GameObject& root = MakeCanvas();
    GameObject& button = MakeElement(root, "Button", {100, 100, 200, 200});
    Screen::width = 0;
    Screen::height = 0;
    Frame();
    // A scale worked out from a width of 0 would be 0 and flatten every element, so the 0.5 of the
    // last real screen is kept.
    EXPECT_FLOAT_EQ(0.5f, root.transform().localScale.x);
    EXPECT_TRUE(button.GetComponent<RectTransform>()->ContainsScreenPoint({100, 100}));
}

TEST_F(RectPlacement, AnElementScaledToNothingContainsNoPoint) {
    GameObject& root = MakeCanvas();
    GameObject& button = MakeElement(root, "Button", {100, 100, 200, 200});
    auto& rt = *button.GetComponent<RectTransform>();
    // The point is inside at full scale, so the misses below come from the new scale alone.
    ASSERT_TRUE(rt.ContainsScreenPoint({60, 60}));
    button.transform().localScale = {0, 0, 0};
    // This is the button's pivot, the one point to which all of it shrinks, and even that does not
    // count. A scale of 0 has no inverse to bring a screen point back into the rect.
    EXPECT_FALSE(rt.ContainsScreenPoint({50, 50}));
    EXPECT_FALSE(rt.ContainsScreenPoint({60, 60}));
    // Flat along z only: still a rect on screen.
    button.transform().localScale = {1, 1, 0};
    EXPECT_TRUE(rt.ContainsScreenPoint({60, 60}));
}

TEST_F(RectPlacement, AnchoredElementsStayInsideTheSafeArea) {
    GameObject& root = MakeCanvas();
    struct Corner {
        Vector2 anchor;
        // Keeps each 150-unit button clear of the edges it is anchored to: the centre of the first
        // is 120 units from the left, so its side is 120 - 75 = 45 units in.
        Vector2 position;
    } corners[] = {{{0, 1}, {120, -140}}, {{1, 0}, {-150, 220}}, {{.5f, 1}, {0, -150}}};
    std::vector<RectTransform*> placed;
    for (const Corner& c : corners) {
        GameObject& button = MakeElement(root, "Button", {0, 0, 150, 150});
        auto& rt = *button.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = c.anchor;
        rt.pivot = {.5f, .5f};
        rt.SetAnchoredPosition(c.position);
        placed.push_back(&rt);
    }
    struct Case {
        const char* what;
        // In the order left, right, top, bottom: {0, 0, 60, 40} leaves y from 40 to 900. Insets of
        // 300 + 300 exceed the width of 540, and then the whole screen is used.
        ScreenInsets insets;
        Rect safe;  // on the 540 x 960 screen, in pixels
    } cases[] = {
        {"none", {}, {0, 0, 540, 960}},
        {"a notch and a home bar", {0, 0, 60, 40}, {0, 40, 540, 860}},
        {"turned, a notch at the side", {50, 30, 0, 20}, {50, 20, 460, 940}},
        {"insets that leave nothing", {300, 300, 0, 0}, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One canvas goes through all the cases, so a frame must also undo the insets of the case
        // before.
        Screen::safeInsets = c.insets;
        Frame();
        for (size_t i = 0; i < placed.size(); ++i) {
            const Rect on = placed[i]->screenRect();
            EXPECT_GE(on.x, c.safe.x);
            EXPECT_GE(on.y, c.safe.y);
            EXPECT_LE(on.max().x, c.safe.max().x + 1e-3f);
            EXPECT_LE(on.max().y, c.safe.max().y + 1e-3f);
            // The same anchored placement, only inside a smaller area.
            EXPECT_NEAR(corners[i].position.x, placed[i]->anchoredPosition().x, 1e-3f);
            EXPECT_NEAR(corners[i].position.y, placed[i]->anchoredPosition().y, 1e-3f);
        }
        // The layout is fitted to the safe area, not to the screen. With the notch the ratios are
        // 540 / 1080 = 0.5 and 860 / 1920 = 0.448; the smaller one is used, and the root becomes
        // about 1206 x 1920 units.
        const float scale = std::min(c.safe.width / Canvas::referenceWidth,
                                     c.safe.height / Canvas::referenceHeight);
        EXPECT_NEAR(scale, root.transform().localScale.x, 1e-5f);
        ExpectRect({0, 0, c.safe.width / scale, c.safe.height / scale},
                   root.GetComponent<Canvas>()->rect());
    }
}

// An edge lying on the safe area's edge is drawn on to the screen's edge, so that no gap shows
// there. This changes drawnRect() and the area that takes touches, but not rect(), from which the
// layout is made.
TEST_F(RectPlacement, WhatMeetsTheSafeAreasEdgeReachesTheScreensEdge) {
    GameObject& root = MakeCanvas();
    GameObject& panel = MakeElement(root, "Panel", {0, 0, 0, 0});
    auto& panelRt = *panel.GetComponent<RectTransform>();
    panelRt.anchorMin = {0, 0};
    panelRt.anchorMax = {1, 1};
    panelRt.SetAnchoredPosition({0, 0});
    GameObject& bar = MakeElement(root, "Bar", {0, 0, 0, 100});
    auto& barRt = *bar.GetComponent<RectTransform>();
    barRt.anchorMin = {0, 1};
    barRt.anchorMax = {1, 1};
    barRt.pivot = {0, 1};
    barRt.SetAnchoredPosition({0, 0});
    // Meets no edge of the safe area, so it is drawn just where it is laid out.
    GameObject& button = MakeElement(root, "Button", {100, 100, 200, 200});
    GameObject& turned = MakeElement(root, "Turned", {0, 0, 200, 200});
    // Its pivot is on the safe area's corner, but once turned it has no side along the screen's
    // edge, so it is not extended.
    turned.transform().localRotation = Math::Euler(0, 0, 10);

    Screen::safeInsets = {10, 20, 60, 40};
    Frame();
    // Drawn rects in pixels: the safe area of 510 x 860 is wider than 9:16, so the canvas scale
    // is 860 / 1920.
    const float scale = 860.0f / 1920;
    // Brings a drawn rect from local units to pixels. Multiplying the size by the canvas scale
    // holds only for elements without a scale or turn of their own, which is why Turned is
    // compared in local units below.
    auto drawn = [&](const RectTransform& rt) {
        const Rect r = rt.drawnRect();
        const Vector3 low = rt.transform().TransformPoint(Vector3(r.min(), 0));
        return Rect{low.x, low.y, r.width * scale, r.height * scale};
    };
    ExpectRect({0, 0, 540, 960}, drawn(panelRt));
    // The bar's 100 units are about 44.8 pixels. Its upper edge moves out by 60 and its sides by
    // 10 and 20, while its lower edge, inside the safe area, stays at 960 - 60 - 44.8 = 855.2.
    ExpectRect({0, 960 - 60 - 100 * scale, 540, 100 * scale + 60}, drawn(barRt));
    ExpectRect(button.GetComponent<RectTransform>()->screenRect(),
               drawn(*button.GetComponent<RectTransform>()));
    ExpectRect(turned.GetComponent<RectTransform>()->rect(),
               turned.GetComponent<RectTransform>()->drawnRect());
    // The panel takes a touch under the notch; the button, only over itself.
    EXPECT_TRUE(panelRt.ContainsScreenPoint({270, 950}));
    // Within both the left inset of 10 and the lower one of 40, so only the extended rect covers
    // it.
    EXPECT_TRUE(panelRt.ContainsScreenPoint({5, 5}));
    EXPECT_FALSE(button.GetComponent<RectTransform>()->ContainsScreenPoint({5, 5}));

    // Without insets the safe area is the whole screen, and nothing is left to extend.
    Screen::safeInsets = {};
    Frame();
    ExpectRect(panelRt.rect(), panelRt.drawnRect());
}
