#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A 1280x720 screen (put back afterwards) and helpers that build canvases and elements in code.
class UiTest : public EngineTest {
  protected:
    UiTest() { engine::Screen::SetSize(1280, 720); }
    ~UiTest() override { engine::Screen::SetSize(savedWidth_, savedHeight_); }

    engine::GameObject& canvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = make(name);
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // An element with its lower-left corner at (x, y) of the parent, in canvas units.
    engine::GameObject& element(engine::GameObject& parent, const std::string& name, engine::Rect r) {
        engine::GameObject& go = make(name, &parent.transform());
        engine::RectTransform& rt = engine::RectTransform::of(go);
        rt.anchorMin = rt.anchorMax = rt.pivot = engine::Vector2(0, 0);
        rt.anchoredPosition = r.position();
        rt.sizeDelta = r.size();
        return go;
    }

    engine::Image& image(engine::GameObject& parent, const std::string& name, engine::Rect r) {
        return element(parent, name, r).AddComponent<engine::Image>();
    }

  private:
    int savedWidth_ = engine::Screen::width();
    int savedHeight_ = engine::Screen::height();
};

}  // namespace testing_support
