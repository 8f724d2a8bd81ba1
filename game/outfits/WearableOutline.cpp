/*
 * Fades an item's outline in or out and ends the fade on destruction.
 */
#include "game/outfits/WearableOutline.h"

#include "game/outfits/OutlineFade.h"

void WearableOutline::ShowOutline(bool show) {
    if (outline) FadeOutline(*outline, show, outlineTween, *this);
}

void WearableOutline::OnDestroy() {
    outlineTween.Kill();
}
