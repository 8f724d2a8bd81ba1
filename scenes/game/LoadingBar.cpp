/*
 * Lays out a track and an inset fill, then leaves the fill's amount to a linked tween. The bar is
 * purely timed: it takes no loading progress, so `seconds` has to fit the wait the caller wants to
 * cover.
 */
#include "scenes/game/LoadingBar.h"

#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

Image* BuildLoadingBar(RectTransform& box, float width, float seconds, GameObject& owner) {
    constexpr float kHeight = 26.0f, kRim = 3.0f;
    // A row across the box, so the track narrows with the screen instead of running off it.
    Stack(box, LayoutAxis::Horizontal, 0)->controlChildHeight = false;
    RectTransform* track =
        UiBox("Loading Bar", box.transform(), {0.5f, 0.5f}, {}, {width, kHeight});
    auto* element = track->gameObject().AddComponent<LayoutElement>();
    element->minWidth = 0.0f;
    Card(*track, palette::ink.WithAlpha(0.8f), kHeight * 0.5f, palette::gold, kRim);
    RectTransform* fill = FullScreen("Fill", track->transform());
    // On a stretched rect a negative size is an inset: 6 less each way keeps the 3-wide rim
    // visible, leaving the fill 20 high with a corner radius of 10.
    fill->sizeDelta = {-2.0f * kRim, -2.0f * kRim};
    Image* fillImage = Card(*fill, palette::crimson, (kHeight - 2.0f * kRim) * 0.5f);
    fillImage->type = ImageType::Filled;
    fillImage->setFillAmount(0.0f);
    // Both lambdas test this Ref, so a tween step after the image is gone reads 0 and writes
    // nothing.
    Ref<Image> target(fillImage);
    Tween::To([target] { return target ? target->fillAmount() : 0.0f; },
              [target](float value) {
                  if (target) target->setFillAmount(value);
              },
              1.0f, seconds, target)
        .SetLink(owner, LinkBehaviour::PauseOnDisable);
    return fillImage;
}
