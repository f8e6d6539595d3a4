#pragma once
// A scene with a canvas root on a portrait screen, and touches driven frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

struct UiFixture : ::testing::Test {
    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
    }

    GameObject& MakeCanvas() {
        GameObject& root = scene.CreateObject("PlayerInterface");
        root.AddComponent<Canvas>();
        return root;
    }

    // An element placed by its lower-left corner in the parent's rect, in reference units.
    static GameObject& MakeElement(GameObject& parent, std::string name, Rect place,
                                   bool withImage = true) {
        GameObject& object = parent.scene().CreateObject(std::move(name));
        object.transform().SetParent(&parent.transform(), false);
        auto& rt = object.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = place.size();
        rt.SetAnchoredPosition(place.min());
        if (withImage) object.AddComponent<Image>();
        return object;
    }

    void Frame() {
        Input::BeginFrame();
        scene.Step(1 / 60.f);
    }

    Scene scene;
};
