/*
 * Keeps the fill within 0 to 1: 1.3 is stored as 1.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"

namespace engine {

void Image::setFillAmount(float value) {
    fillAmount_ = Mathf::Clamp01(value);
}

}  // namespace engine
