/*
 * Checks when the UI hides the whole view behind it. The fixture starts from a card that does
 * cover the screen, each case changes one property of it, and UiElements::ScreenCovered must then
 * answer no. Only the untouched card gives yes, so a case that fails points to the single
 * condition it changed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiElements.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

enum class Change { None, SeeThrough, Rounded, Pictured, Smaller, Hidden, Faded, InTheWorld };

struct CoverCase {
    const char* what;
    Change change;
    bool covered;
};

// Lets GoogleTest print the wording of a failed case instead of its bytes.
void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.what;
}

// A full-screen ad's card: one plain box of colour over the whole canvas, under its own panel.
class ScreenCovered : public testing::UiTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    ScreenCovered() {
        card = Picture("Card", {0, 0, 1280, 720});
        card->color = Color(0.08f, 0.09f, 0.16f, 1.0f);
        // The panel is smaller than the screen and lies on top of the card; it must not spoil the
        // cover beneath it.
        Picture("Panel", {320, 150, 640, 420}, &card->transform());
    }

    void Apply(Change change) {
        switch (change) {
            case Change::None:
                break;
            case Change::SeeThrough:
                // Close to opaque is not enough: at 0.96 some of the view still shows through.
                card->color.a = 0.96f;
                break;
            case Change::Rounded:
                // Rounding uncovers the view at the four corners of the screen.
                card->cornerRadius = 24.0f;
                break;
            case Change::Pictured:
                card->sprite = Sprite::Create(Texture2D::Create(4, 4));
                break;
            case Change::Smaller:
                // The card now reaches from y = 40 to 720, leaving 40 units open along the bottom.
                card->rectTransform()->Place({0, 0}, {0, 40}, {1280, 680});
                break;
            case Change::Hidden:
                card->gameObject().SetActive(false);
                break;
            case Change::Faded:
                // The card's own colour keeps an alpha of 1. The fade comes from a group on the
                // canvas above it, so the check has to take in the parents' alpha as well.
                canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
                break;
            case Change::InTheWorld:
                // The card keeps its size in canvas units, but on a world canvas that no longer
                // says how much of the screen it fills.
                canvas->renderMode = CanvasRenderMode::WorldSpace;
                break;
        }
    }

    Image* card = nullptr;
};

TEST_P(ScreenCovered, OnlyAPlainOpaqueBoxOverTheWholeScreenCanvasHidesTheView) {
    Apply(GetParam().change);
    EXPECT_EQ(UiElements::ScreenCovered(), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenCovered,
    ::testing::Values(CoverCase{"opaque card", Change::None, true},
                      CoverCase{"see-through card", Change::SeeThrough, false},
                      CoverCase{"rounded corners", Change::Rounded, false},
                      CoverCase{"a picture, which may have holes", Change::Pictured, false},
                      CoverCase{"a strip left uncovered", Change::Smaller, false},
                      CoverCase{"card hidden", Change::Hidden, false},
                      CoverCase{"faded by its group", Change::Faded, false},
                      CoverCase{"a world canvas", Change::InTheWorld, false}));

}  // namespace
}  // namespace engine
