/*
 * Keeps the outline off at first, then fades it in or out on request.
 */
#include "game/shop/Shopkeeper.h"

#include "game/outfits/OutlineFade.h"

void Shopkeeper::Awake() {
    if (outline) outline->setEnabled(false);
}

void Shopkeeper::ShowOutline(bool show) {
    if (outline) FadeOutline(*outline, show, outlineTween, *this);
}
