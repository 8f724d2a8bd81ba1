#include "engine/ui/Sprite.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Sprite::Sprite(Texture* spriteTexture, Rect spriteRect, std::string spriteName)
    : Object(std::move(spriteName)), texture(spriteTexture), rect(spriteRect) {}

Sprite* Sprite::Create(Texture* texture, std::string name) {
    Rect whole(0, 0, texture ? static_cast<float>(texture->width()) : 1.0f,
               texture ? static_cast<float>(texture->height()) : 1.0f);
    return Create(texture, whole, std::move(name));
}

Sprite* Sprite::Create(Texture* texture, Rect rect, std::string name) {
    return RenderSystem::Current().Adopt(std::make_unique<Sprite>(texture, rect, std::move(name)));
}

Rect Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
