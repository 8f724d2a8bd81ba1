#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "sdk/ads/AdTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace sdk::ads {

// A banner-like view drawn where it is anchored, in canvas units of a 1280×720 screen.
struct HouseAdBox {
    AdViewPosition position = AdViewPosition::BottomCenter;
    engine::Vector2 size{320.0f, 50.0f};
    std::string label;
    engine::Color color = engine::Color(0.95f, 0.78f, 0.2f, 1.0f);
};

// A full-screen house ad: a count-down of `seconds` and a close button that runs `onClose`.
struct HouseAdCard {
    std::string title;
    float seconds = 5.0f;
    bool rewarded = false;
    std::function<void()> onClose;
};

// Where the ad stand-ins show their ads: a screen canvas above the game's own, on an object
// that survives scenes, made on first use in the running world. The same objects exist headless,
// so tests press the close button as a player would.
class HouseAdCanvas : public engine::Behaviour {
public:
    static HouseAdCanvas& Get();
    // The canvas of the running world, if one was made.
    static HouseAdCanvas* Find();

    // Returns an id for HideBox.
    int ShowBox(const HouseAdBox& box);
    void HideBox(int id);
    int visibleBoxes() const { return static_cast<int>(boxes_.size()); }

    void OpenCard(HouseAdCard card);
    void CloseCard();
    bool cardOpen() const;
    // The close button of the open card and what the count-down says, for tests and people.
    engine::Button* closeButton() const;
    std::string countdownText() const;
    // Whether the open card has run its whole count-down (a rewarded ad then pays on close).
    bool countdownOver() const;

    void Update() override;

private:
    void Build();

    std::map<int, engine::Ref<engine::GameObject>> boxes_;
    int lastBox_ = 0;
    engine::Ref<engine::GameObject> views_;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> close_;
    HouseAdCard current_;
    double openedAt_ = 0.0;
};

}  // namespace sdk::ads
