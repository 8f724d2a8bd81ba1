#include "sdk/ads/HouseAdCanvas.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelControl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::ads {

namespace {

constexpr int kSortingOrder = 30000;  // above every game canvas

// Anchors are fractions of the parent with y growing upwards, so TopLeft is {0, 1} and BottomRight
// is {1, 0}.
engine::Vector2 Anchor(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdViewPosition::TopCenter:
            return {0.5f, 1.0f};
        case AdViewPosition::TopRight:
            return {1.0f, 1.0f};
        case AdViewPosition::CenterLeft:
            return {0.0f, 0.5f};
        case AdViewPosition::Centered:
            return {0.5f, 0.5f};
        case AdViewPosition::CenterRight:
            return {1.0f, 0.5f};
        case AdViewPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdViewPosition::BottomCenter:
            return {0.5f, 0.0f};
        case AdViewPosition::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enumerators above; it falls back to bottom centre, the
    // default of HouseAdBox.
    return {0.5f, 0.0f};
}

engine::GameObject* Element(const std::string& name, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

// The text stretches over its whole parent, so a caller that wants it in a certain spot first
// places a box and puts the label inside.
engine::Text* Label(const std::string& name, engine::Transform& parent, float fontSize,
                    std::string content = {}) {
    engine::GameObject* object = Element(name, parent);
    object->GetComponent<engine::RectTransform>()->Stretch();
    auto* text = object->AddComponent<engine::Text>();
    text->text = std::move(content);
    text->fontSize = fontSize;
    text->color = engine::Color(0.1f, 0.1f, 0.12f, 1.0f);
    return text;
}

}  // namespace

HouseAdCanvas* HouseAdCanvas::Find() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->FindObjectOfType<HouseAdCanvas>(true) : nullptr;
}

HouseAdCanvas& HouseAdCanvas::Get() {
    if (HouseAdCanvas* existing = Find()) return *existing;
    engine::GameObject* root = engine::GameObject::Create("House Ads");
    engine::DontDestroyOnLoad(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<engine::RectTransform>();
    auto* self = root->AddComponent<HouseAdCanvas>();
    self->Build();
    return *self;
}

void HouseAdCanvas::Build() {
    // Views first, so that the full-screen card is drawn over them.
    engine::GameObject* views = Element("Views", transform());
    views->GetComponent<engine::RectTransform>()->Stretch();
    views_ = views;

    engine::GameObject* card = Element("Card", transform());
    card->GetComponent<engine::RectTransform>()->Stretch();
    card->AddComponent<engine::Image>()->color = engine::Color(0.08f, 0.09f, 0.16f, 1.0f);

    engine::GameObject* panel = Element("Panel", card->transform());
    panel->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, {640.0f, 420.0f});
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->color = engine::Color(0.98f, 0.86f, 0.36f, 1.0f);
    panelImage->cornerRadius = 24.0f;

    engine::GameObject* titleBox = Element("Title", panel->transform());
    titleBox->GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -40.0f},
                                                           {600.0f, 80.0f});
    title_ = Label("Text", titleBox->transform(), 36.0f);

    engine::GameObject* countdownBox = Element("Countdown", panel->transform());
    countdownBox->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, {600.0f, 80.0f});
    countdown_ = Label("Text", countdownBox->transform(), 30.0f);

    engine::GameObject* closeBox = Element("Close", card->transform());
    closeBox->GetComponent<engine::RectTransform>()->Place({1.0f, 1.0f}, {-60.0f, -60.0f},
                                                           {88.0f, 88.0f});
    auto* closeImage = closeBox->AddComponent<engine::Image>();
    closeImage->color = engine::Color(0.95f, 0.95f, 0.97f, 1.0f);
    // Half of the 88-unit side, which rounds the square into a circle.
    closeImage->cornerRadius = 44.0f;
    close_ = closeBox->AddComponent<engine::Button>();
    closeBox->AddComponent<engine::CancelControl>();
    close_->targetGraphic = closeImage;
    Label("Text", closeBox->transform(), 40.0f, "X");
    // The handler holds a Ref and tests it instead of relying on a bare `this`. onClose runs in
    // place from current_, so it must not call OpenCard or CloseCard directly: that would destroy
    // the function while it is executing.
    engine::Ref<HouseAdCanvas> self(this);
    close_->onClick.Add([self] {
        if (self && self->current_.onClose) self->current_.onClose();
    });

    card_ = card;
    card->SetActive(false);
}

// Ids start at 1 and are not reused, which leaves 0 free to mean "no box", as AdView::drawnBox
// does.
int HouseAdCanvas::ShowBox(const HouseAdBox& box) {
    engine::GameObject* object =
        Element(fmt::format("Ad view {}", lastBox_ + 1), views_->transform());
    object->GetComponent<engine::RectTransform>()->Place(Anchor(box.position), {}, box.size);
    object->AddComponent<engine::Image>()->color = box.color;
    Label("Text", object->transform(), 22.0f, box.label);
    boxes_[++lastBox_] = object;
    return lastBox_;
}

void HouseAdCanvas::HideBox(int id) {
    auto it = boxes_.find(id);
    if (it == boxes_.end()) return;
    // The object may already be gone; the entry is erased either way, so that visibleBoxes stays
    // right.
    if (it->second) engine::Destroy(it->second);
    boxes_.erase(it);
}

void HouseAdCanvas::OpenCard(HouseAdCard card) {
    current_ = std::move(card);
    openedAt_ = engine::World::Current().clock().unscaledTime;
    title_->text = current_.title;
    card_->SetActive(true);
    // Fills in the count-down at once, so the new card does not open with the text of the previous
    // one.
    Update();
}

void HouseAdCanvas::CloseCard() {
    current_ = {};
    card_->SetActive(false);
}

bool HouseAdCanvas::cardOpen() const {
    return card_ && card_->activeSelf();
}

engine::Button* HouseAdCanvas::closeButton() const {
    return cardOpen() ? close_.get() : nullptr;
}

std::string HouseAdCanvas::countdownText() const {
    return countdown_ ? countdown_->text : std::string{};
}

bool HouseAdCanvas::countdownOver() const {
    if (!cardOpen()) return false;
    double elapsed = engine::World::Current().clock().unscaledTime - openedAt_;
    // The small tolerance keeps rounding in the clock from making a card that ran its full time
    // count as unfinished.
    return elapsed >= current_.seconds - 1e-6;
}

void HouseAdCanvas::Update() {
    if (!cardOpen()) return;
    double elapsed = engine::World::Current().clock().unscaledTime - openedAt_;
    // Rounds up, so a started second still counts: with 5 s and 4.2 s elapsed, 0.8 becomes 1. At
    // exactly 5 s the tolerance pushes the value just below zero, which rounds to 0 and switches
    // to the closing message.
    int left = static_cast<int>(std::ceil(current_.seconds - elapsed - 1e-6));
    if (left > 0) {
        countdown_->text = current_.rewarded ? fmt::format("Reward in {} s", left)
                                             : fmt::format("Ad ends in {} s", left);
    } else {
        countdown_->text = current_.rewarded ? "Reward earned: close to collect" : "Close the ad";
    }
}

}  // namespace sdk::ads
