#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

// A 1280×720 screen canvas (one unit, one pixel) to put boxes on.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Screen::SetSize(1280, 720);
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }

    // A box anchored at the canvas's bottom-left with its pivot there too.
    RectTransform* Box(const char* name, Rect rect, Transform* parent = nullptr) {
        GameObject* object = Make(name, parent ? parent : &canvasObject->transform());
        auto* box = object->AddComponent<RectTransform>();
        box->Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
        return box;
    }
    Image* Picture(const char* name, Rect rect, Transform* parent = nullptr) {
        return Box(name, rect, parent)->gameObject().AddComponent<Image>();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
