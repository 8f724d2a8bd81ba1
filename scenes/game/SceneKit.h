#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
engine::MeshRenderer* Shape(engine::PrimitiveType type, const char* name, engine::Vector3 position,
                            engine::Vector3 scale, engine::Material* material,
                            engine::Transform* parent = nullptr, engine::Vector3 euler = {});
engine::Material* Glowing(const char* name, engine::Color color, engine::Color glow);
engine::Material* Metal(const char* name, engine::Color color, engine::Color glow);
engine::TextMesh* WorldText(const char* name, const std::string& text, engine::Vector3 position,
                            float size, engine::Color color, engine::Transform* parent = nullptr);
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
// A round button with a pictogram and a word under it.
engine::Button* RoundButton(engine::Transform& parent, const char* name, const char* word,
                            const std::string& iconPath, engine::Vector2 anchor,
                            engine::Vector2 position, float size, engine::Color color);
// A wide rounded button with a word, the one clear primary action of a card.
engine::Button* WideButton(engine::Transform& parent, const char* name, const std::string& word,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, float fontSize = 34.0f);

// [SECTION] assets
engine::Sprite* LoadSprite(const std::string& path);
engine::Ref<engine::AudioClip> LoadClip(const std::string& path);

}  // namespace scenekit
