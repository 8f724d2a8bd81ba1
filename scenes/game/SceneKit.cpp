/*
 * Makes the shapes, materials, texts, screen boxes and sprites that scenes are put together from.
 * World pieces go through Shape; on the screen, UiBox or FullScreen creates an object and Card,
 * Label, Icon or Stack then adds a component to it. The helpers hand back what they made, so the
 * caller can adjust it further. RegisterAssetLoaders has to run before LoadSprite and LoadClip are
 * used, since both load through Resources.
 */
#include "scenes/game/SceneKit.h"

#include "engine/render/SceneShapes.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/OrientationPlacement.h"
#include "engine/ui/SafeArea.h"

using namespace engine;

namespace scenekit {

void RegisterAssetLoaders() {
    AudioClip::RegisterLoader();
    Resources::RegisterLoader<Texture2D>(
        {"png"}, [](const AssetFile& file) { return Texture2D::Decode(file.bytes, file.path); });
}

// [SECTION] the world

MeshRenderer* Add(Transform& parent, const Part& part) {
    return Shape(part.shape, part.name, part.position, part.size, part.material, &parent,
                 part.euler);
}

// The parts become siblings under the one parent, so their positions are all measured from it and
// not from each other.
void Add(Transform& parent, std::initializer_list<Part> parts) {
    for (const Part& part : parts)
        Add(parent, part);
}

namespace {

// A material kept for the world it was made in; a new world makes it again.
template <class Make>
Material* Kept(Ref<Material>& slot, Make make) {
    // True on the first call and again once the slot's material is gone, so the static slots below
    // do not hand out a material from an earlier world.
    if (!slot) slot = make();
    return slot.get();
}

}  // namespace

// Callers share this one material, so changing it affects the others too. A builder that wants
// another look makes its own with Metal or Glowing.
Material* Materials::Gold() {
    static Ref<Material> gold;
    return Kept(gold, [] { return Metal("Gold", palette::gold, Color::FromRGBA8(30, 20, 0)); });
}

Material* Materials::Night() {
    static Ref<Material> night;
    return Kept(night, [] { return Material::Create("Night", palette::night); });
}

Material* Materials::Cream() {
    static Ref<Material> cream;
    return Kept(cream, [] { return Material::Create("Cream", palette::cream); });
}

Material* Materials::Ink() {
    static Ref<Material> ink;
    return Kept(ink, [] { return Material::Create("Ink", palette::ink); });
}

MeshRenderer* Shape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale,
                    Material* material, Transform* parent, Vector3 euler) {
    return CreateShape(type, name, position, scale, material, parent, euler);
}

Material* Glowing(const char* name, Color color, Color glow) {
    return CreateGlowingMaterial(name, color, glow);
}

// Sets just a base colour and an emission colour. The faint glow, such as (30, 20, 0) for the
// shared gold, adds to the colour whatever the lighting.
Material* Metal(const char* name, Color color, Color glow) {
    Material* material = Material::Create(name, color);
    material->SetColor(Material::kEmission, glow);
    return material;
}

// The outline is fixed to dark ink here; a caller that wants another sets outlineColor on the
// result, as the rule board does with crimson.
TextMesh* WorldText(const char* name, const std::string& text, Vector3 position, float size,
                    Color color, Transform* parent) {
    return CreateWorldText(name, text, position, size, color, palette::ink.WithAlpha(0.9f), parent);
}

ParticleSystem* Effect(GameObject& object, void (*look)(ParticleSystem&), bool playOnAwake) {
    auto* particles = object.AddComponent<ParticleSystem>();
    look(*particles);
    // Set after the look has run, so the caller's choice wins over whatever the look put there.
    particles->playOnAwake = playOnAwake;
    return particles;
}

MeshRenderer* Picture(const char* name, Sprite* sprite, Vector3 position, float size,
                      Transform* parent) {
    // Each picture gets a material of its own, so giving one another texture or tint leaves the
    // others alone.
    Material* material = Material::Create(name);
    material->shading = MaterialShading::Unlit;
    material->renderQueue = Material::kTransparentQueue;
    // Without a sprite or texture the quad is still made, just untextured, so the caller gets an
    // object it can fill later.
    if (sprite != nullptr && sprite->texture) material->setMainTexture(sprite->texture.get());
    return Shape(PrimitiveType::Quad, name, position, {size, size, 1.0f}, material, parent);
}

// [SECTION] the screen

namespace {

// Below this the bold face's smaller sizes and the pictograms' captions blur: small screens lay
// out more canvas units instead.
constexpr float kMinUiScale = 0.6f;

}  // namespace

GameObject* ScreenCanvas(const char* name, int sortingOrder, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->minScaleFactor = kMinUiScale;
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
    // A border with no alpha gets width 0. The defaults are a clear border and width 3, so a card
    // shows a border only when the caller names a colour.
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
    // Icons mostly lie on buttons, and this lets a press pass through to the button.
    image->raycastTarget = false;
    return image;
}

LayoutGroup* Stack(RectTransform& rect, LayoutAxis axis, float spacing, RectOffset padding,
                   TextAnchor alignment) {
    auto* group = rect.gameObject().AddComponent<LayoutGroup>();
    group->axis = axis;
    group->spacing = spacing;
    group->padding = padding;
    group->childAlignment = alignment;
    return group;
}

// The fitter sizes the box from its rows, so the height the box was created with is only a
// starting value.
LayoutGroup* FittedColumn(RectTransform& rect, float spacing, RectOffset padding) {
    LayoutGroup* column = Stack(rect, LayoutAxis::Vertical, spacing, padding);
    rect.gameObject().AddComponent<ContentSizeFitter>();
    return column;
}

RectTransform* SafeBox(const char* name, Transform& screen, float margin) {
    RectTransform* rect = FullScreen(name, screen);
    rect->gameObject().AddComponent<SafeArea>()->margin = margin;
    return rect;
}

RectTransform* CardSlot(Transform& root, float cardWidth) {
    // The medium rectangle stands at the screen's left middle, 300 units wide.
    constexpr float kMRecWidth = 300.0f, kGap = 24.0f, kMargin = 40.0f;
    RectTransform* slot = FullScreen("Card Slot", root);
    auto* placement = slot->gameObject().AddComponent<OrientationPlacement>();
    // With anchors stretched from bottom to top, a negative height is a margin: -40 leaves 20
    // units free above and below. Across, the slot is exactly the card's width around the screen's
    // middle.
    placement->landscape = {
        .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .size = {cardWidth, -kMargin}};
    // Stretched both ways, then narrowed by 324 and moved 150 to the right. Its left edge is
    // therefore 312 from the screen's left, 12 clear of the 300 wide ad, and its right edge is 12
    // from the screen's right.
    placement->portrait = {.anchorMin = {0, 0},
                           .anchorMax = {1, 1},
                           .position = {kMRecWidth * 0.5f, 0},
                           .size = {-kMRecWidth - kGap, -kMargin}};
    LayoutGroup* column = Stack(*slot, LayoutAxis::Vertical, 0);
    // The card is given the slot's width, which is how it narrows on a portrait screen, while its
    // height is left to the card itself.
    column->expandChildrenAcross = true;
    column->controlChildHeight = false;
    return slot;
}

void KeepOutOfLayout(RectTransform& rect) {
    rect.gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
}

// Everything is a share of the size, so the button keeps its proportions: at 76 the corner radius
// is 38, a full circle. The icon sits a little above the middle to leave room for the word.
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
    // Null is tested before the first character is read. A null or empty word adds no label.
    if (word != nullptr && word[0] != '\0')
        Label(*UiBox("Word", rect->transform(), {0.5f, 0.0f}, {0, size * 0.2f},
                     {size * 1.2f, size * 0.24f}),
              word, size * 0.16f, palette::cream, TextAnchor::MiddleCenter, 2.0f);
    return button;
}

Button* WideButton(Transform& parent, const char* name, const std::string& word, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color, float fontSize) {
    RectTransform* rect = UiBox(name, parent, anchor, position, size);
    // A radius of half the height turns the two ends into half circles.
    Image* face = Card(*rect, color, size.y * 0.5f, palette::cream, 4.0f);
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    RectTransform* text = FullScreen("Word", rect->transform());
    Label(*text, word, fontSize, palette::cream);
    return button;
}

namespace {

// A white picture whose alpha follows the distance from its middle (0 there, 1 at the corners).
Sprite* RadialSprite(const char* name, float (*alphaAt)(float distance)) {
    constexpr int kSide = 64;
    auto* texture = Texture2D::Create(kSide, kSide, name);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Takes the middle of each pixel and maps the picture to -1 to 1. The first pixel
            // lands at -0.984, so the distance is about 1 halfway along a side and 1.39 in the
            // corners.
            Vector2 p{(x + 0.5f) / kSide * 2.0f - 1.0f, (y + 0.5f) / kSide * 2.0f - 1.0f};
            texture->SetPixel(x, y, Color(1, 1, 1, alphaAt(p.magnitude())));
        }
    }
    // The pixels set above take effect only once they are applied, so this comes after the loops
    // and before the sprite is made.
    texture->Apply();
    return Sprite::Create(texture, name);
}

// Goes from 0 to 1 between the two limits, level at both ends, and is clamped outside them. From
// 0.55 to 1.4, the value 0.975 gives t = 0.5 and a result of 0.5. The limits must differ, as their
// difference is the divisor.
float SmoothStep(float from, float to, float x) {
    float t = Mathf::Clamp01((x - from) / (to - from));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Clear up to 0.55, about 0.54 halfway along a side and nearly opaque in the corners. Each call
// paints a new texture, so keep the result instead of calling this again and again.
Sprite* VignetteSprite() {
    return RadialSprite("Vignette", [](float d) { return SmoothStep(0.55f, 1.4f, d); });
}

// Fades out fully at distance 1, so the glow is a circle touching the sides and the corners stay
// clear.
Sprite* GlowSprite() {
    return RadialSprite("Glow", [](float d) { return 1.0f - SmoothStep(0.0f, 1.0f, d); });
}

// [SECTION] assets

Sprite* LoadSprite(const std::string& path) {
    Ref<Texture2D> texture = Resources::Load<Texture2D>(path);
    // A picture that cannot be loaded gives null, which Picture accepts; other callers have to
    // allow for it.
    if (!texture) return nullptr;
    return Sprite::Create(texture.get(), path);
}

// Passes on what Resources returned, so checking for a missing sound is up to the caller.
Ref<AudioClip> LoadClip(const std::string& path) {
    return Resources::Load<AudioClip>(path);
}

}  // namespace scenekit
