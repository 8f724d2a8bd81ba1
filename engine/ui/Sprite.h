#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: `rect` in the texture's pixels.
class Sprite : public Object {
public:
    Sprite(Texture* texture, Rect rect, std::string name = "Sprite");
    // A sprite of the whole texture that the current World keeps while referred to.
    static Sprite* Create(Texture* texture, std::string name = "Sprite");
    static Sprite* Create(Texture* texture, Rect rect, std::string name);
    // Lets Resources::Load<Sprite>("Icons/cash") make a sprite of a whole .png or .jpg picture.
    static void RegisterLoader();

    Ref<Texture> texture;
    Rect rect;
    // Texture coordinates of the rect's corners (0–1, bottom-left origin).
    Rect uvRect() const;
};

}  // namespace engine
