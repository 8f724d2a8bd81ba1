#pragma once

#include <initializer_list>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ChildAt.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// The building blocks the game's scene builders share: the palette, shapes, glowing materials,
// world texts, screen boxes, cards, labels, icon buttons, and pictures and sounds by path.
namespace scenekit {

namespace palette {
inline const engine::Color navy = engine::Color::FromRGBA8(24, 30, 70);
inline const engine::Color night = engine::Color::FromRGBA8(14, 18, 44);
inline const engine::Color gold = engine::Color::FromRGBA8(240, 190, 70);
inline const engine::Color crimson = engine::Color::FromRGBA8(200, 30, 52);
inline const engine::Color cream = engine::Color::FromRGBA8(250, 240, 220);
inline const engine::Color ink = engine::Color::FromRGBA8(10, 12, 30);
inline const engine::Color green = engine::Color::FromRGBA8(46, 176, 86);
inline const engine::Color red = engine::Color::FromRGBA8(222, 52, 52);
}  // namespace palette

// Lets pictures (PNG) load through Resources; sounds load through the audio layer's loader.
void RegisterAssetLoaders();

// [SECTION] the world
// One piece of an object, written like an inspector: {.name = "Knob", .shape = Sphere, ...}.
struct Part {
    const char* name = "";
    engine::PrimitiveType shape = engine::PrimitiveType::Cube;
    engine::Vector3 position;
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 euler;
    engine::Material* material = nullptr;
};
engine::MeshRenderer* Add(engine::Transform& parent, const Part& part);
void Add(engine::Transform& parent, std::initializer_list<Part> parts);
// A named empty child at a local pose (markers, points, holders).
using engine::ChildAt;

// The materials many builders share, made once in the running world.
struct Materials {
    static engine::Material* Gold();  // brass and gold trim: frames, cuffs, necks, poles
    static engine::Material* Night();
    static engine::Material* Cream();
    static engine::Material* Ink();
};

engine::MeshRenderer* Shape(engine::PrimitiveType type, const char* name, engine::Vector3 position,
                            engine::Vector3 scale, engine::Material* material,
                            engine::Transform* parent = nullptr, engine::Vector3 euler = {});
engine::Material* Glowing(const char* name, engine::Color color, engine::Color glow);
engine::Material* Metal(const char* name, engine::Color color, engine::Color glow);
engine::TextMesh* WorldText(const char* name, const std::string& text, engine::Vector3 position,
                            float size, engine::Color color, engine::Transform* parent = nullptr);
// A particle effect on `object` in one of the engine's ready-made looks; it waits to be played.
engine::ParticleSystem* Effect(engine::GameObject& object, void (*look)(engine::ParticleSystem&),
                               bool playOnAwake = false);
// A flat picture standing in the world (a quad showing the texture, unlit, see-through).
engine::MeshRenderer* Picture(const char* name, engine::Sprite* sprite, engine::Vector3 position,
                              float size, engine::Transform* parent);

// [SECTION] the screen
engine::GameObject* ScreenCanvas(const char* name, int sortingOrder,
                                 engine::Transform* parent = nullptr);
engine::RectTransform* UiBox(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* FullScreen(const char* name, engine::Transform& parent);
engine::Image* Card(engine::RectTransform& rect, engine::Color color, float radius,
                    engine::Color border = engine::Color::clear(), float borderWidth = 3.0f);
engine::Text* Label(engine::RectTransform& rect, const std::string& text, float size,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    float outline = 2.5f);
engine::Image* Icon(engine::RectTransform& rect, const std::string& iconPath);
// A row or a column laying out the box's children, and a card sized to its rows.
engine::LayoutGroup* Stack(engine::RectTransform& rect, engine::LayoutAxis axis, float spacing,
                           engine::RectOffset padding = {},
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::LayoutGroup* FittedColumn(engine::RectTransform& rect, float spacing,
                                  engine::RectOffset padding);
// Inside the screen's safe area, clear of its edges by `margin`.
engine::RectTransform* SafeBox(const char* name, engine::Transform& screen, float margin);
// The slot a pop-up card of `cardWidth` is centred in: the screen's middle, or on a portrait
// screen right of the medium rectangle shown with cards, so the ad covers none of the card.
engine::RectTransform* CardSlot(engine::Transform& root, float cardWidth);
// Takes `rect` out of its parent's layout (a badge on a card's corner).
void KeepOutOfLayout(engine::RectTransform& rect);
// A round button with a pictogram and a word under it.
engine::Button* RoundButton(engine::Transform& parent, const char* name, const char* word,
                            const std::string& iconPath, engine::Vector2 anchor,
                            engine::Vector2 position, float size, engine::Color color);
// A wide rounded button with a word, the one clear primary action of a card.
engine::Button* WideButton(engine::Transform& parent, const char* name, const std::string& word,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, float fontSize = 34.0f);

// A white picture clear in the middle and opaque towards the edges, tinted by its image: a soft
// vignette over the whole screen.
engine::Sprite* VignetteSprite();
// Its reverse: white in the middle, clear at the edges, the soft pool of a lamp's glow.
engine::Sprite* GlowSprite();

// [SECTION] assets
engine::Sprite* LoadSprite(const std::string& path);
engine::Ref<engine::AudioClip> LoadClip(const std::string& path);

}  // namespace scenekit
