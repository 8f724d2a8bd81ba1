/*
 * Turns canvases, texts and world labels into Dear ImGui draw lists and hands each list, with a
 * matrix, to the DrawListRenderer. Canvas rectangles have y up while lists have y down, so boxes
 * are flipped on the way in: a rectangle's yMax becomes the top of the list box. All painting
 * shares one list that Begin empties, so a list must be drawn before the next Begin. The screen
 * needs one list in pixels; in the world each text and canvas gets its own, because each has its
 * own model matrix.
 */
#include "engine/app/windowed/UiPainter.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "engine/app/windowed/Fonts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {

// `alpha` is the fade inherited from the element's surroundings and multiplies the colour's own:
// 0.8 at a fade of 0.5 becomes 0.4.
ImU32 ToImColor(Color c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

// The GL texture name itself travels in the pointer-sized id; it is never an address to follow.
ImTextureID TextureId(GLuint texture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

const Color kNavy = Color::FromRGBA8(24, 30, 70);
const Color kGold = Color::FromRGBA8(242, 196, 84);
const Color kCream = Color::FromRGBA8(255, 244, 222);
const Color kCrimson = Color::FromRGBA8(196, 36, 58);
const Color kInk = Color::FromRGBA8(10, 12, 30);

// Where a ray from the centre at `angle` (radians, 0 up, clockwise) leaves the box.
ImVec2 BoxEdge(ImVec2 center, ImVec2 half, float angle, bool round) {
    // List y points down, so up is -cos: angle 0 gives (0, -1) and a quarter turn gives (1, 0).
    float dx = std::sin(angle), dy = -std::cos(angle);
    if (round) return {center.x + dx * half.x, center.y + dy * half.y};
    // Distances along the ray to the side and to the top or bottom edge; the nearer one is where
    // it leaves. A ray parallel to an edge gets FLT_MAX, so the other edge wins. For half sizes 50
    // x 20 at 45 degrees they are about 70.7 and 28.3, and the ray leaves at (+20, -20).
    float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : FLT_MAX;
    float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : FLT_MAX;
    float t = std::min(tx, ty);
    return {center.x + dx * t, center.y + dy * t};
}

}  // namespace

// The list keeps a pointer to ImGui's shared data, so the ImGui context must exist before the
// painter is made and outlive it.
UiPainter::UiPainter(GlResources& resources, DrawListRenderer& renderer)
    : resources_(resources),
      renderer_(renderer),
      list_(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData())) {}

ImDrawList& UiPainter::Begin() {
    list_->_ResetForNewFrame();
    // Set after the reset, which puts the flags back to their defaults. AllowVtxOffset lets a list
    // with 16-bit indices grow beyond 65,536 vertices.
    list_->Flags = ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    // Drawing needs a clip rectangle on the stack; this one is wide enough to cut nothing off.
    list_->PushClipRect({-1e6f, -1e6f}, {1e6f, 1e6f});
    // The font atlas is the base texture: it holds the glyphs and the white pixel that solid
    // shapes sample. Code that pushes another texture has to pop it again.
    list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    return *list_;
}

// [SECTION] screen and world

void UiPainter::DrawScreen(int width, int height) {
    ImDrawList& list = Begin();
    // Each canvas's key labels go on with it, so that a later canvas (a panel, an ad) covers them.
    for (Canvas* canvas : UiElements::Canvases()) {
        if (canvas->renderMode == CanvasRenderMode::WorldSpace) continue;
        // With a scale factor of 1.5 on a screen 720 high, canvas point (100, 100) lands at list
        // point (150, 570).
        PaintCanvas(list, *canvas, {canvas->scaleFactor(), static_cast<float>(height)});
        PaintKeyLabels(list, *canvas, height);
    }
    // Painted after every canvas because list order is drawing order: the focus ring lies over the
    // controls, and the alert over both.
    PaintFocus(list, height);
    PaintAlert(list, height);
    // Bottom is `height` and top is 0, which makes y run down as it does in the list.
    glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    renderer_.Draw(list, ortho, false);
}

void UiPainter::DrawWorld(RenderSystem& system, const Camera& camera,
                          const glm::mat4& viewProjection) {
    for (TextMesh* text : system.texts.Items()) {
        if (camera.DrawsLayer(text->gameObject().layer()) && !text->text.empty())
            PaintWorldText(*text, camera, viewProjection);
    }
    for (Canvas* canvas : UiElements::Canvases()) {
        if (canvas->renderMode != CanvasRenderMode::WorldSpace ||
            !camera.DrawsLayer(canvas->gameObject().layer()))
            continue;
        Vector2 size = canvas->size();
        ImDrawList& list = Begin();
        // At scale 1 the list stays in canvas units, with its origin at the canvas's top left
        // corner; the model matrix does the rest.
        PaintCanvas(list, *canvas, {1.0f, size.y});
        const RectTransform* rect = canvas->GetComponent<RectTransform>();
        Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
        glm::mat4 model = canvas->transform().localToWorldMatrix().m;
        // Moves the list's origin from the pivot to the top left corner, and the scale below turns
        // y up again. For a 200 x 100 canvas with a centred pivot, list point (0, 0) becomes
        // (-100, 50) and (200, 100) becomes (100, -50).
        model = glm::translate(model, {-pivot.x * size.x, (1.0f - pivot.y) * size.y, 0.0f});
        model = glm::scale(model, {1.0f, -1.0f, 1.0f});
        renderer_.Draw(list, viewProjection * model, true);
    }
}

void UiPainter::PaintWorldText(const TextMesh& text, const Camera& camera,
                               const glm::mat4& viewProjection) {
    // The text is laid out at this fixed size and scaled to world units by the matrix, so its size
    // in the world does not depend on the font size used here.
    constexpr float kPixels = 72.0f;
    ImDrawList& list = Begin();
    ImFont* font = Fonts::ForSize(kPixels);
    ImVec2 extent = font->CalcTextSizeA(kPixels, FLT_MAX, 0.0f, text.text.c_str());
    Vector2 anchor = AnchorFraction(text.anchor);
    // Shifts the box so that the anchor falls on the list's origin, which the matrix puts at the
    // transform's position. Fractions count from the left and from the bottom: (0.5, 0.5) with an
    // extent of 200 x 72 starts the box at (-100, -36).
    ImVec2 min{-anchor.x * extent.x, -(1.0f - anchor.y) * extent.y};
    PaintText(list, text.text, min, {min.x + extent.x, min.y + extent.y}, kPixels,
              TextAnchor::UpperLeft, false, text.color, text.outlineColor,
              text.outlineWidth * kPixels);
    const Transform& t = text.transform();
    // A text that faces the camera copies the camera's rotation rather than aiming at its
    // position, so it stays parallel to the view plane even at the edge of the screen.
    Quaternion rotation = text.faceCamera ? camera.transform().rotation() : t.rotation();
    float unit = text.characterSize / kPixels;
    Vector3 scale = t.lossyScale();
    glm::mat4 model = Matrix4x4::TRS(t.position(), rotation, Vector3::one()).m;
    model = glm::scale(model, {unit * scale.x, -unit * scale.y, 1.0f});
    renderer_.Draw(list, viewProjection * model, !text.onTop);
}

// [SECTION] canvases

void UiPainter::PaintCanvas(ImDrawList& list, Canvas& canvas, const Mapping& mapping) {
    std::vector<UiElement> elements;
    UiElements::Collect(canvas, elements);
    for (const UiElement& element : elements) {
        if (element.alpha <= 0.001f) continue;
        // Whatever is not an Image is cast to Text below without a check, so a new GraphicKind
        // needs its own branch before that cast.
        if (element.graphic->kind() == GraphicKind::Image) {
            PaintImage(list, static_cast<const Image&>(*element.graphic), element.rect,
                       element.alpha, mapping);
            continue;
        }
        const auto& text = static_cast<const Text&>(*element.graphic);
        if (text.text.empty()) continue;
        Color color = text.DrawColor();
        // The fade goes into both colours here because PaintText takes no separate alpha; leaving
        // out the outline would keep it solid while the letters fade.
        color.a *= element.alpha;
        Color outline = text.outlineColor;
        outline.a *= element.alpha;
        ImVec2 min = mapping.Point(element.rect.xMin(), element.rect.yMax());
        ImVec2 max = mapping.Point(element.rect.xMax(), element.rect.yMin());
        // The size is fitted in canvas units and scaled afterwards, so both the box and the size
        // given to it are in the same units.
        float size = text.FittedFontSize({element.rect.width, element.rect.height});
        PaintText(list, text.text, min, max, size * mapping.scale, text.alignment, text.wrap, color,
                  outline, text.outlineWidth * mapping.scale);
    }
}

void UiPainter::PaintImage(ImDrawList& list, const Image& image, Rect rect, float alpha,
                           const Mapping& mapping) {
    ImVec2 min = mapping.Point(rect.xMin(), rect.yMax());
    ImVec2 max = mapping.Point(rect.xMax(), rect.yMin());
    float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0.0f || h <= 0.0f) return;
    ImU32 color = ToImColor(image.DrawColor(), alpha);
    // The radius is held to half the shorter side, where the corners meet.
    float rounding = std::min(image.cornerRadius * mapping.scale, std::min(w, h) * 0.5f);
    // Only a nearly square box whose corners meet counts as a disc, 64 x 64 with radius 32 for
    // example; the radial fill then follows a circle instead of the box edges.
    bool round = rounding >= std::min(w, h) * 0.5f - 0.5f && std::fabs(w - h) < 1.0f;
    const Sprite* sprite = image.sprite.get();
    // Texture 0 stands for "none" from here on and selects the plain colour paths.
    GLuint texture = sprite && sprite->texture ? resources_.TextureOf(*sprite->texture) : 0;
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    // Texture rows run bottom-up; list coordinates top-down.
    ImVec2 uvMin{uv.xMin(), uv.yMax()}, uvMax{uv.xMax(), uv.yMin()};
    float fill = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;

    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360 &&
        fill < 1.0f) {
        ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
        ImVec2 half{w * 0.5f, h * 0.5f};
        // The number of slices follows the fill, 32 for a half, with at least 3 for a sliver.
        int segments = std::max(3, static_cast<int>(fill * 64.0f));
        if (texture != 0) list.PushTextureID(TextureId(texture));
        ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        auto uvAt = [&](ImVec2 p) {
            if (texture == 0) return white;
            return ImVec2{uvMin.x + (p.x - min.x) / w * (uvMax.x - uvMin.x),
                          uvMin.y + (p.y - min.y) / h * (uvMax.y - uvMin.y)};
        };
        // Room for one centre, segments + 1 edge points and one triangle per slice. The writes
        // below must match these counts exactly, since the Prim calls do not grow the buffers.
        list.PrimReserve(segments * 3, segments + 2);
        // Read after PrimReserve, which may start a new vertex offset and reset the index to 0,
        // and before the first vertex is written, which advances it.
        ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        list.PrimWriteVtx(center, uvAt(center), color);
        // BoxEdge turns clockwise for positive angles, so the sign alone picks the direction; a
        // clockwise fill of 0.25 ends pointing right.
        float sweep = fill * 2.0f * Mathf::PI * (image.fillClockwise ? 1.0f : -1.0f);
        for (int i = 0; i <= segments; ++i) {
            ImVec2 p = BoxEdge(center, half, sweep * i / segments, round);
            list.PrimWriteVtx(p, uvAt(p), color);
        }
        // Slice i joins the centre with edge points i and i + 1; the last one uses the extra edge
        // point written above.
        for (int i = 0; i < segments; ++i) {
            list.PrimWriteIdx(base);
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
        }
        if (texture != 0) list.PopTextureID();
        return;
    }
    if (image.type == ImageType::Filled && fill < 1.0f) {
        bool horizontal = image.fillMethod == FillMethod::Horizontal;
        // Origin 0 fills from the left (horizontal) or the bottom (vertical).
        if (horizontal && image.fillOrigin == 0) {
            // The uv range is cut by the same share as the box, so the picture is cropped, not
            // squeezed: a fill of 0.25 on a box 200 wide shows the left quarter of the sprite, 50
            // wide.
            max.x = min.x + w * fill;
            uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
        } else if (horizontal) {
            min.x = max.x - w * fill;
            uvMin.x = uvMax.x - (uvMax.x - uvMin.x) * fill;
        } else if (image.fillOrigin == 0) {
            // The bottom edge is max.y in list coordinates, so that side stays and the top comes
            // down.
            min.y = max.y - h * fill;
            uvMin.y = uvMax.y - (uvMax.y - uvMin.y) * fill;
        } else {
            max.y = min.y + h * fill;
            uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * fill;
        }
        // A short fill may be narrower than its corners: a 200 x 20 bar with radius 10 filled to
        // 0.05 is 10 wide, and its radius drops to 5.
        rounding = std::min(rounding, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    }
    if (texture != 0) {
        list.AddImageRounded(TextureId(texture), min, max, uvMin, uvMax, color, rounding);
    } else {
        list.AddRectFilled(min, max, color, rounding);
    }
    if (image.borderWidth > 0.0f && image.borderColor.a > 0.0f) {
        // AddRect centres its stroke on the path, so moving the path in by half the width keeps
        // the whole border inside the box. After a partial fill it frames the filled part only.
        float inset = image.borderWidth * mapping.scale * 0.5f;
        list.AddRect({min.x + inset, min.y + inset}, {max.x - inset, max.y - inset},
                     ToImColor(image.borderColor, alpha), std::max(0.0f, rounding - inset), 0,
                     image.borderWidth * mapping.scale);
    }
}

// [SECTION] texts

void UiPainter::PaintText(ImDrawList& list, const std::string& text, ImVec2 min, ImVec2 max,
                          float size, TextAnchor alignment, bool wrap, Color color,
                          Color outlineColor, float outlineWidth) {
    if (size <= 0.5f || color.a <= 0.0f) return;
    ImFont* font = Fonts::ForSize(size);
    float width = max.x - min.x;
    // Lines come back as byte ranges into `text` with their widths, so `text` must stay unchanged
    // until they are drawn.
    std::vector<TextLine> lines = TextLayout::Lines(text, size, width, wrap);
    float lineHeight = size;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    Vector2 anchor = AnchorFraction(alignment);
    // The fraction counts from the bottom, hence the 1 - y. Two lines of size 20 in a box 100 high
    // leave 60 spare, and a fraction of 0.5 starts them 30 down. A block taller than its box makes
    // the spare space negative and spills out.
    float top = min.y + (max.y - min.y - blockHeight) * (1.0f - anchor.y);
    ImU32 fillColor = ToImColor(color);
    ImU32 edgeColor = ToImColor(outlineColor);
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* from = text.c_str() + lines[i].begin;
        const char* to = text.c_str() + lines[i].end;
        ImVec2 at{min.x + (width - lines[i].width) * anchor.x,
                  top + lineHeight * static_cast<float>(i)};
        // Whole list units are whole pixels on the screen, and glyphs between pixels would blur.
        at = {std::round(at.x), std::round(at.y)};
        if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
            // The outline is eight copies of the line, 45 degrees apart, drawn before the fill so
            // that the letters cover their middle. Each outlined line therefore costs nine times
            // the glyphs.
            for (int k = 0; k < 8; ++k) {
                float angle = static_cast<float>(k) * Mathf::PI * 0.25f;
                ImVec2 offset{std::cos(angle) * outlineWidth, std::sin(angle) * outlineWidth};
                list.AddText(font, size, {at.x + offset.x, at.y + offset.y}, edgeColor, from, to);
            }
        }
        list.AddText(font, size, at, fillColor, from, to);
    }
}

// [SECTION] key labels and the alert

// The labels of the controls on `canvas` that a finger could reach now: a controller's buttons
// while one is connected, the keyboard's otherwise.
void UiPainter::PaintKeyLabels(ImDrawList& list, Canvas& drawn, int height) {
    EventSystem* system = EventSystem::Find();
    if (system == nullptr) return;
    for (KeyShortcut* shortcut : system->shortcuts.Items()) {
        const RectTransform* rect = shortcut->GetComponent<RectTransform>();
        // Without a RectTransform the canvas is null, which can never equal `drawn`, so the test
        // below also guards the later uses of `rect`.
        Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (!shortcut->showLabel || canvas != &drawn ||
            IsPadKey(shortcut->key) != Input::gamepadConnected() ||
            system->IsCovered(shortcut->gameObject()))
            continue;
        float alpha = UiElements::GroupAlpha(shortcut->gameObject());
        if (alpha <= 0.05f) continue;
        std::string name = KeyShortcut::KeyName(shortcut->key);
        if (name.empty()) continue;
        float scale = canvas->scaleFactor();
        Rect box = rect->canvasRect();
        float size = 18.0f * scale;
        ImFont* font = Fonts::ForSize(size);
        float textWidth = font->CalcTextSizeA(size, FLT_MAX, 0.0f, name.c_str()).x;
        float pad = 6.0f * scale;
        float screenHeight = static_cast<float>(height);
        // The control's top right corner, on which the label sits: at scale 1 it reaches 6 pixels
        // past the right edge and 7.2 above the top.
        ImVec2 corner{box.xMax() * scale, screenHeight - box.yMax() * scale};
        ImVec2 min{corner.x - textWidth - 2.0f * pad, corner.y - size * 0.4f};
        ImVec2 max{corner.x + pad, corner.y + size + pad - size * 0.4f};
        list.AddRectFilled(min, max, ToImColor(kInk, 0.8f * alpha), size * 0.45f);
        list.AddRect(min, max, ToImColor(kGold, alpha), size * 0.45f, 0, 1.5f * scale);
        list.AddText(font, size, {min.x + pad, min.y + pad * 0.5f}, ToImColor(kCream, alpha),
                     name.c_str());
    }
}

// A gold ring round the control that has the controller's focus.
void UiPainter::PaintFocus(ImDrawList& list, int height) {
    EventSystem* system = EventSystem::Find();
    GameObject* focused = system != nullptr ? system->focused() : nullptr;
    const RectTransform* rect =
        focused != nullptr ? focused->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    // Covers every way of having nothing to ring: no event system, no focus, no RectTransform or
    // no canvas.
    if (canvas == nullptr) return;
    float scale = canvas->scaleFactor();
    Rect box = rect->canvasRect();
    float h = static_cast<float>(height), pad = 6.0f * scale;
    ImVec2 min{box.xMin() * scale - pad, h - box.yMax() * scale - pad};
    ImVec2 max{box.xMax() * scale + pad, h - box.yMin() * scale + pad};
    // Half the shorter side rounds the ring's ends fully, whatever the shape of the control.
    float rounding = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    list.AddRect(min, max, ToImColor(kGold), rounding, 0, 5.0f * scale);
}

void UiPainter::PaintAlert(ImDrawList& list, int height) {
    EventSystem* system = EventSystem::Find();
    AlertDialog* alert = system != nullptr ? system->activeAlert() : nullptr;
    if (alert == nullptr) return;
    float s = AlertDialog::Scale();
    float h = static_cast<float>(height);
    // The alert's rectangles are only flipped, not scaled, as they are used directly as screen
    // pixels; `s` applies to the margins, radii and text sizes added here.
    auto box = [h](Rect r) {
        return std::pair<ImVec2, ImVec2>{{r.xMin(), h - r.yMax()}, {r.xMax(), h - r.yMin()}};
    };
    // Dims everything painted so far; the size only has to exceed any window.
    list.AddRectFilled({0, 0}, {1e5f, 1e5f}, ToImColor(Color(0, 0, 0, 0.55f)));
    auto [panelMin, panelMax] = box(alert->panelRect());
    // The same shape 6 units lower, painted before the panel so that only its lower rim shows as a
    // shadow.
    list.AddRectFilled({panelMin.x, panelMin.y + 6 * s}, {panelMax.x, panelMax.y + 6 * s},
                       ToImColor(Color(0, 0, 0, 0.35f)), 26 * s);
    list.AddRectFilled(panelMin, panelMax, ToImColor(kNavy), 26 * s);
    list.AddRect(panelMin, panelMax, ToImColor(kGold), 26 * s, 0, 4 * s);
    float pad = 28 * s;
    PaintText(list, alert->title, {panelMin.x + pad, panelMin.y + 22 * s},
              {panelMax.x - pad, panelMin.y + 80 * s}, 40 * s, TextAnchor::MiddleCenter, false,
              kGold, kInk, 2 * s);
    // The message gets what lies between the title band, which ends at 80, and the 112 kept free
    // at the bottom; it alone wraps.
    PaintText(list, alert->message, {panelMin.x + pad, panelMin.y + 88 * s},
              {panelMax.x - pad, panelMax.y - 112 * s}, 26 * s, TextAnchor::MiddleCenter, true,
              kCream, Color::clear(), 0);
    auto [buttonMin, buttonMax] = box(alert->buttonRect());
    Color button = alert->buttonHeld() ? Color::FromRGBA8(150, 24, 44) : kCrimson;
    // A darker slab 5 units lower gives the button its thickness, so it has to go under the
    // button's face.
    list.AddRectFilled({buttonMin.x, buttonMin.y + 5 * s}, {buttonMax.x, buttonMax.y + 5 * s},
                       ToImColor(Color::FromRGBA8(110, 16, 32)), 36 * s);
    list.AddRectFilled(buttonMin, buttonMax, ToImColor(button), 36 * s);
    PaintText(list, alert->buttonLabel, buttonMin, buttonMax, 30 * s, TextAnchor::MiddleCenter,
              false, kCream, kInk, 1.5f * s);
}

}  // namespace engine
