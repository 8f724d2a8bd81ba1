#include "scenes/game/SceneKit.h"

#include "engine/render/SceneShapes.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace scenekit {

void RegisterAssetLoaders() {
    AudioClip::RegisterLoader();
    Resources::RegisterLoader<Texture2D>(
        {"png"}, [](const AssetFile& file) { return Texture2D::Decode(file.bytes, file.path); });
}

// [SECTION] the world

MeshRenderer* Shape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale,
                    Material* material, Transform* parent, Vector3 euler) {
    return CreateShape(type, name, position, scale, material, parent, euler);
}

Material* Glowing(const char* name, Color color, Color glow) {
    return CreateGlowingMaterial(name, color, glow);
}

Material* Metal(const char* name, Color color, Color glow) {
    Material* material = Material::Create(name, color);
    material->SetColor(Material::kEmission, glow);
    return material;
}

TextMesh* WorldText(const char* name, const std::string& text, Vector3 position, float size,
                    Color color, Transform* parent) {
    return CreateWorldText(name, text, position, size, color, palette::ink.WithAlpha(0.9f), parent);
}

MeshRenderer* Picture(const char* name, Sprite* sprite, Vector3 position, float size,
                      Transform* parent) {
    Material* material = Material::Create(name);
    material->shading = MaterialShading::Unlit;
    material->renderQueue = Material::kTransparentQueue;
    if (sprite != nullptr && sprite->texture) material->setMainTexture(sprite->texture.get());
    return Shape(PrimitiveType::Quad, name, position, {size, size, 1.0f}, material, parent);
}

// [SECTION] the screen

GameObject* ScreenCanvas(const char* name, int sortingOrder, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<RectTransform>();
    return root;
}

RectTransform* UiBox(const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->Place(anchor, position, size);
    return rect;
}

RectTransform* FullScreen(const char* name, Transform& parent) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->Stretch();
    return rect;
}

Image* Card(RectTransform& rect, Color color, float radius, Color border, float borderWidth) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->borderColor = border;
    image->borderWidth = border.a > 0 ? borderWidth : 0.0f;
    return image;
}

Text* Label(RectTransform& rect, const std::string& text, float size, Color color,
            TextAnchor alignment, float outline) {
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->outlineWidth = outline;
    label->outlineColor = palette::ink.WithAlpha(0.85f);
    return label;
}

Image* Icon(RectTransform& rect, const std::string& iconPath) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->sprite = LoadSprite(iconPath);
    image->raycastTarget = false;
    return image;
}

Button* RoundButton(Transform& parent, const char* name, const char* word,
                    const std::string& iconPath, Vector2 anchor, Vector2 position, float size,
                    Color color) {
    RectTransform* rect = UiBox(name, parent, anchor, position, {size, size});
    Image* face = Card(*rect, color, size * 0.5f, palette::cream, 4.0f);
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    Icon(*UiBox("Icon", rect->transform(), {0.5f, 0.5f}, {0, size * 0.08f},
                {size * 0.52f, size * 0.52f}),
         iconPath);
    if (word != nullptr && word[0] != '\0')
        Label(*UiBox("Word", rect->transform(), {0.5f, 0.0f}, {0, size * 0.2f},
                     {size * 1.2f, size * 0.24f}),
              word, size * 0.16f, palette::cream, TextAnchor::MiddleCenter, 2.0f);
    return button;
}

Button* WideButton(Transform& parent, const char* name, const std::string& word, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color, float fontSize) {
    RectTransform* rect = UiBox(name, parent, anchor, position, size);
    Image* face = Card(*rect, color, size.y * 0.5f, palette::cream, 4.0f);
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    RectTransform* text = FullScreen("Word", rect->transform());
    Label(*text, word, fontSize, palette::cream);
    return button;
}

// [SECTION] assets

Sprite* LoadSprite(const std::string& path) {
    Ref<Texture2D> texture = Resources::Load<Texture2D>(path);
    if (!texture) return nullptr;
    return Sprite::Create(texture.get(), path);
}

Ref<AudioClip> LoadClip(const std::string& path) {
    return Resources::Load<AudioClip>(path);
}

}  // namespace scenekit
