/*
 * Builds sprites over textures and turns their pixel rectangles into texture coordinates. Create
 * hands the new sprite to the current RenderSystem, while the registered loader hands over only
 * the decoded texture and returns the sprite to its caller.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/Resources.h"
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

void Sprite::RegisterLoader() {
    Resources::RegisterLoader<Sprite>(
        {"png", "jpg"}, [](const AssetFile& file) -> std::unique_ptr<Sprite> {
            // With no slash in the path, npos + 1 wraps to 0 and the whole path becomes the name;
            // the extension stays in it.
            std::string name = file.path.substr(file.path.find_last_of('/') + 1);
            std::unique_ptr<Texture2D> picture = Texture2D::Decode(file.bytes, name);
            if (!picture) return nullptr;
            Texture2D* texture = RenderSystem::Current().Adopt(std::move(picture));
            Rect whole(0, 0, static_cast<float>(texture->width()),
                       static_cast<float>(texture->height()));
            return std::make_unique<Sprite>(texture, whole, name);
        });
}

Rect Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // In a texture 128 wide, a rect at x 32 with width 64 gives 0.25 and 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
