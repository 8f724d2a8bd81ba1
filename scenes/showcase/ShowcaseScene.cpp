/*
 * Builds the showcase scene in code: an evening street with a casino front, a queue rope, a
 * brazier and a rule board, then a counter with its tools, an animated visitor, a tablet fed by a
 * second camera, and the screen controls. BuildShowcase runs the builders in turn and collects the
 * few objects that must move later: the neon material, the ticket, the painter, the particle
 * systems and the widgets. It hands them to one ShowcaseMotion, which does all its work on them
 * from Start and Update. World builders place things in metres with the camera looking towards +Z,
 * so a smaller z is nearer to the viewer.
 */
#include "scenes/showcase/ShowcaseScene.h"

#include "engine/render/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/LightingPreset.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/showcase/ShowcaseCharacter.h"
#include "scenes/showcase/ShowcaseMotion.h"

using namespace engine;

namespace {

// [SECTION] palette: deep navy, gold, crimson, cream
// The game's palette and building blocks.
namespace palette = scenekit::palette;
using scenekit::Card;
using scenekit::Glowing;
using scenekit::Label;
using scenekit::Shape;
using scenekit::UiBox;
using scenekit::WorldText;

// [SECTION] the place

void BuildLightAndCamera() {
    LightingPreset::Evening();

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    // Behind the counter, at about eye height, looking over it at the visitor, who stands at z
    // 0.5.
    eye->transform().setPosition({0.0f, 1.72f, -3.9f});
    eye->transform().LookAt(Vector3{0.2f, 1.2f, 1.5f});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 58.0f;
}

// Returns the sign's neon material, which pulses.
Material* BuildStreet() {
    Shape(PrimitiveType::Plane, "Street", {0, 0, 6}, {4, 1, 4},
          Material::Create("Asphalt", Color::FromRGBA8(46, 50, 76)));
    // Its top is at 0.03 + 0.03 = 0.06. The carpet on it reaches 0.07 + 0.015 = 0.085, and the
    // visitor's root is set at 0.09, just clear of both.
    Shape(PrimitiveType::Cube, "Sidewalk", {0, 0.03f, 1.5f}, {14, 0.06f, 9},
          Material::Create("Paving", Color::FromRGBA8(88, 84, 106)));
    Shape(PrimitiveType::Cube, "Red Carpet", {0.3f, 0.07f, 2.5f}, {1.5f, 0.03f, 9},
          Material::Create("Carpet", palette::crimson));
    Material* wall = Material::Create("Facade", Color::FromRGBA8(52, 44, 86));
    Shape(PrimitiveType::Cube, "Facade", {0, 3.0f, 7.2f}, {16, 6, 0.6f}, wall);
    Material* window =
        Glowing("Window", Color::FromRGBA8(214, 150, 84), Color::FromRGBA8(20, 10, 0));
    Material* windowFrame = Material::Create("Window Frame", Color::FromRGBA8(30, 26, 56));
    for (int i = 0; i < 4; ++i) {
        float x = -5.5f + i * 2.2f;
        // The first three windows stand at -5.5, -3.3 and -1.1. The fourth would fall at 1.1 and
        // run into the sign board, which starts at 2.7 - 1.45 = 1.25, so it goes to the far side
        // of the door.
        if (i == 3) x = 5.6f;
        // The wall's front face is at 7.2 - 0.3 = 6.9. Frame, pane and mullion each stand a
        // centimetre nearer to the camera than the last, so that they don't flicker against each
        // other.
        Shape(PrimitiveType::Quad, "Window Frame", {x, 3.9f, 6.89f}, {1.3f, 1.5f, 1}, windowFrame);
        Shape(PrimitiveType::Quad, "Window", {x, 3.9f, 6.88f}, {1.1f, 1.3f, 1}, window);
        Shape(PrimitiveType::Quad, "Mullion", {x, 3.9f, 6.87f}, {0.06f, 1.3f, 1}, windowFrame);
    }

    // The door with its frame, dark glass and the sign above.
    Material* gold = Material::Create("Brass", palette::gold);
    gold->SetColor(Material::kEmission, Color::FromRGBA8(40, 26, 0));
    Transform& door = GameObject::Create("Casino Door")->transform();
    // The parts below are placed relative to this point, so the whole door and its sign move with
    // it.
    door.setPosition({2.7f, 0.0f, 6.85f});
    // The posts' inner faces are at 0.95 - 0.08 = 0.87 from the middle, which leaves 1.74 for the
    // glass. The top beam is 2 * (0.95 + 0.08) = 2.06 wide, flush with their outer faces. Change
    // these together.
    Shape(PrimitiveType::Cube, "Frame Left", {-0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.2f}, gold, &door);
    Shape(PrimitiveType::Cube, "Frame Right", {0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.2f}, gold, &door);
    Shape(PrimitiveType::Cube, "Frame Top", {0, 2.85f, 0}, {2.06f, 0.16f, 0.2f}, gold, &door);
    Material* glass = Material::Create("Dark Glass", Color(0.05f, 0.08f, 0.2f, 0.85f));
    // The glass lets 15 percent through, so it has to be drawn after the solid things behind it.
    glass->renderQueue = Material::kTransparentQueue;
    Shape(PrimitiveType::Cube, "Glass", {0, 1.4f, 0.02f}, {1.74f, 2.7f, 0.05f}, glass, &door);
    Shape(PrimitiveType::Cube, "Handle", {0.25f, 1.3f, -0.06f}, {0.05f, 0.5f, 0.05f}, gold, &door);
    Shape(PrimitiveType::Cube, "Sign Board", {0, 3.55f, -0.05f}, {2.9f, 0.8f, 0.12f},
          Material::Create("Sign Board", palette::night), &door);
    Material* neon = Glowing("Neon", Color::FromRGBA8(255, 120, 80), Color::FromRGBA8(60, 10, 0));
    // The board spans 3.15 to 3.95 in height, so the two bars run just inside its edges. Its front
    // face is at z -0.11; the bars at -0.12 and the text at -0.14 are set forward of it to stay
    // visible.
    Shape(PrimitiveType::Cube, "Neon Top", {0, 3.93f, -0.12f}, {2.8f, 0.05f, 0.04f}, neon, &door);
    Shape(PrimitiveType::Cube, "Neon Bottom", {0, 3.17f, -0.12f}, {2.8f, 0.05f, 0.04f}, neon,
          &door);
    TextMesh* sign = WorldText("Sign", "CASINO", {0, 3.55f, -0.14f}, 0.55f,
                               Color::FromRGBA8(255, 214, 110), &door);
    sign->outlineColor = palette::crimson;
    sign->outlineWidth = 0.08f;
    // Both bars share this one material, so a single colour change makes them pulse together.
    return neon;
}

void BuildQueueRope() {
    Material* brass = Material::Create("Post Brass", palette::gold);
    brass->SetColor(Material::kEmission, Color::FromRGBA8(30, 20, 0));
    std::vector<Vector3> tops;
    for (int i = 0; i < 3; ++i) {
        for (float x : {-0.75f, 1.35f}) {
            // Three rows of posts at z 0.6, 2.6 and 4.6. The two sides lie 1.05 to the left and
            // right of x 0.3, the middle of the carpet.
            Vector3 base{x, 0.08f, 0.6f + i * 2.0f};
            Shape(PrimitiveType::Cylinder, "Post", base + Vector3{0, 0.45f, 0},
                  {0.07f, 0.45f, 0.07f}, brass);
            Shape(PrimitiveType::Sphere, "Post Top", base + Vector3{0, 0.95f, 0},
                  {0.12f, 0.12f, 0.12f}, brass);
            Shape(PrimitiveType::Cylinder, "Post Foot", base + Vector3{0, 0.02f, 0},
                  {0.25f, 0.02f, 0.25f}, brass);
            if (i == 0 || x > 0.0f) tops.push_back(base + Vector3{0, 0.85f, 0});
        }
    }
    // Ropes sag between the posts of each side.
    for (float x : {-0.75f, 1.35f}) {
        GameObject* object = GameObject::Create("Velvet Rope");
        // One line per side runs through both spans, so it has a single colour gradient from the
        // first post to the last.
        auto* rope = object->AddComponent<LineRenderer>();
        rope->startWidth = rope->endWidth = 0.05f;
        rope->startColor = Color::FromRGBA8(170, 16, 40);
        rope->endColor = Color::FromRGBA8(220, 40, 70);
        std::vector<Vector3> points;
        for (int segment = 0; segment < 2; ++segment) {
            // The ends must agree with the posts: the height is the post base 0.08 plus 0.85, and
            // z follows the same steps of 2.
            Vector3 a{x, 0.93f, 0.6f + segment * 2.0f}, b{x, 0.93f, 2.6f + segment * 2.0f};
            for (int k = 0; k <= 10; ++k) {
                float u = k / 10.0f;
                Vector3 p = Vector3::LerpUnclamped(a, b, u);
                // Half a sine wave leaves the ends in place and lowers the middle by 0.22, from
                // 0.93 to 0.71.
                p.y -= std::sin(u * 3.14159f) * 0.22f;
                // The second span starts where the first ended, so its first point is left out: 11
                // + 10 = 21 points with no duplicate at the middle post.
                if (segment == 0 || k > 0) points.push_back(p);
            }
        }
        rope->SetPositions(points);
    }
}

void BuildBrazier() {
    Material* iron = Material::Create("Iron", Color::FromRGBA8(60, 56, 70));
    Shape(PrimitiveType::Cylinder, "Brazier Stand", {-2.3f, 0.5f, 3.2f}, {0.12f, 0.5f, 0.12f},
          iron);
    Shape(PrimitiveType::Cylinder, "Brazier Bowl", {-2.3f, 1.05f, 3.2f}, {0.55f, 0.08f, 0.55f},
          iron);
    GameObject* fire = GameObject::Create("Fire");
    fire->transform().setPosition({-2.3f, 1.12f, 3.2f});
    // Turns the emitter's local +Z to point up, the way the flames should rise.
    fire->transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleEffects::Fire(*fire->AddComponent<ParticleSystem>());
    GameObject* smoke = GameObject::Create("Smoke", &fire->transform());
    // In the tilted space of the fire, local z is height, so the smoke starts 0.6 above the
    // flames, at 1.72.
    smoke->transform().setLocalPosition({0, 0, 0.6f});
    ParticleEffects::Smoke(*smoke->AddComponent<ParticleSystem>());
}

void BuildRuleBoard() {
    GameObject* board = GameObject::Create("Rule Board");
    board->transform().setPosition({-2.7f, 2.3f, 6.7f});
    // The canvas is laid out in units of 6 mm: 420 by 280 becomes 2.52 by 1.68 metres. Centred at
    // 2.3 it reaches up to 3.14, just under the window frames at 3.15.
    board->transform().setLocalScale({0.006f, 0.006f, 0.006f});
    auto* canvas = board->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    board->AddComponent<RectTransform>()->sizeDelta = {420, 280};
    // Makes an empty child with a RectTransform; the caller places it and adds the image or text.
    auto panel = [&](const char* name, Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        return object->AddComponent<RectTransform>();
    };
    RectTransform* back = panel("Panel", &board->transform());
    // Fills the board, and is made first so that the title and tiles come after it.
    back->Stretch();
    auto* backImage = back->gameObject().AddComponent<Image>();
    backImage->color = palette::night;
    backImage->cornerRadius = 24;
    backImage->borderColor = palette::gold;
    backImage->borderWidth = 10;
    RectTransform* title = panel("Title", &board->transform());
    title->Place({0.5f, 1.0f}, {0, -50}, {400, 60});
    auto* titleText = title->gameObject().AddComponent<Text>();
    titleText->text = "TONIGHT'S RULES";
    titleText->fontSize = 40;
    titleText->color = palette::gold;
    struct Rule {
        const char* mark;
        const char* word;
        Color color;
    };
    // The marks are the Unicode check mark and ballot cross, so the font in use needs glyphs for
    // them.
    const Rule rules[] = {{"\u2713", "HATS", palette::green},
                          {"\u2717", "SHORTS", palette::red},
                          {"\u2713", "VIP", palette::green}};
    for (int i = 0; i < 3; ++i) {
        RectTransform* tile = panel("Rule", &board->transform());
        // Centres at -130, 0 and 130 with tiles 110 wide leave gaps of 20 between them and 25 at
        // the board's sides.
        tile->Place({0.5f, 0.5f}, {-130.0f + i * 130.0f, -30}, {110, 130});
        auto* image = tile->gameObject().AddComponent<Image>();
        image->color = rules[i].color;
        image->cornerRadius = 18;
        RectTransform* mark = panel("Mark", &tile->transform());
        mark->Place({0.5f, 0.62f}, {0, 0}, {110, 70});
        auto* markText = mark->gameObject().AddComponent<Text>();
        markText->text = rules[i].mark;
        markText->fontSize = 64;
        RectTransform* word = panel("Word", &tile->transform());
        word->Place({0.5f, 0.0f}, {0, 24}, {110, 30});
        auto* wordText = word->gameObject().AddComponent<Text>();
        wordText->text = rules[i].word;
        wordText->fontSize = 22;
    }
}

// [SECTION] the counter and its tools

struct CounterParts {
    // Start stamps this ticket with the painter below; RunBursts plays the two particle systems.
    Renderer* ticket;
    DecalPainter* stamp;
    ParticleSystem* sparks;
    ParticleSystem* cash;
};

CounterParts BuildCounter() {
    Material* marble = Material::Create("Marble", Color::FromRGBA8(214, 200, 178));
    Material* top = Material::Create("Marble Top", Color::FromRGBA8(226, 214, 194));
    Material* gold = Material::Create("Counter Brass", palette::gold);
    gold->SetColor(Material::kEmission, Color::FromRGBA8(40, 26, 0));
    Shape(PrimitiveType::Cube, "Counter", {0, 0.45f, -2.3f}, {3.6f, 0.9f, 0.7f}, marble);
    Shape(PrimitiveType::Cube, "Counter Top", {0, 0.93f, -2.35f}, {3.8f, 0.07f, 0.9f}, top);
    Shape(PrimitiveType::Cube, "Counter Trim", {0, 0.88f, -1.93f}, {3.82f, 0.04f, 0.04f}, gold);
    Shape(PrimitiveType::Cube, "Felt", {0, 0.969f, -2.3f}, {2.6f, 0.01f, 0.62f},
          Material::Create("Felt", Color::FromRGBA8(22, 96, 70)));
    // Slightly larger and 2 mm lower than the felt (0.972 against 0.974 at the top), so only a 3
    // cm gold border shows around it. Both tops clear the counter top at 0.965.
    Shape(PrimitiveType::Cube, "Felt Edge", {0, 0.968f, -2.3f}, {2.66f, 0.008f, 0.68f}, gold);

    // The green stamp, outlined as the aim check highlights it.
    Transform& stamp = GameObject::Create("Green Stamp")->transform();
    stamp.setPosition({-0.72f, 0.97f, -2.25f});
    Shape(PrimitiveType::Cube, "Stamp Base", {0, 0.04f, 0}, {0.17f, 0.08f, 0.12f},
          Material::Create("Stamp Green", palette::green), &stamp);
    Shape(PrimitiveType::Cylinder, "Stamp Handle", {0, 0.15f, 0}, {0.05f, 0.07f, 0.05f},
          Material::Create("Stamp Wood", Color::FromRGBA8(150, 96, 56)), &stamp);
    Shape(PrimitiveType::Sphere, "Stamp Knob", {0, 0.25f, 0}, {0.1f, 0.1f, 0.1f},
          Material::Create("Stamp Knob", palette::green), &stamp);
    auto* outline = stamp.gameObject().AddComponent<Outline>();
    outline->outlineColor = Color::white();
    outline->width = 0.018f;

    Transform& red = GameObject::Create("Red Stamp")->transform();
    red.setPosition({-0.42f, 0.97f, -2.2f});
    Shape(PrimitiveType::Cube, "Stamp Base", {0, 0.04f, 0}, {0.17f, 0.08f, 0.12f},
          Material::Create("Stamp Red", palette::red), &red);
    Shape(PrimitiveType::Cylinder, "Stamp Handle", {0, 0.15f, 0}, {0.05f, 0.07f, 0.05f},
          Material::Create("Stamp Wood", Color::FromRGBA8(150, 96, 56)), &red);
    Shape(PrimitiveType::Sphere, "Stamp Knob", {0, 0.25f, 0}, {0.1f, 0.1f, 0.1f},
          Material::Create("Stamp Knob Red", palette::red), &red);

    // Lies a little askew, 8 degrees about the vertical. Its top at 0.98 is above the felt, so the
    // ticket and the mark on it are not hidden.
    MeshRenderer* ticket =
        Shape(PrimitiveType::Cube, "Ticket", {0.02f, 0.975f, -2.25f}, {0.3f, 0.01f, 0.2f},
              Material::Create("Ticket", palette::cream), nullptr, {0, 8, 0});
    // Marks the ticket as a surface for the painter, as is done for the visitor's body.
    ticket->paintable = true;
    GameObject* painter = GameObject::Create("Stamp Painter");
    auto* decal = painter->AddComponent<DecalPainter>();
    // Colour and size of the ticket's mark. ShowcaseMotion replaces both before it stamps the
    // chest.
    decal->color = Color::FromRGBA8(200, 30, 50, 235);
    decal->size = 0.18f;

    GameObject* sparks = GameObject::Create("Sparks");
    // Directly above the green stamp, with the same x and z.
    sparks->transform().setPosition({-0.72f, 1.05f, -2.25f});
    sparks->transform().setEulerAngles({-90, 0, 0});
    auto* sparkSystem = sparks->AddComponent<ParticleSystem>();
    ParticleEffects::Sparks(*sparkSystem);
    // Waits for its turn in RunBursts or for the USE button instead of firing when the scene
    // loads.
    sparkSystem->playOnAwake = false;

    GameObject* cash = GameObject::Create("Cash");
    cash->transform().setPosition({-0.55f, 0.9f, 0.2f});
    cash->transform().setEulerAngles({-90, 0, 0});
    auto* cashSystem = cash->AddComponent<ParticleSystem>();
    ParticleEffects::Cash(*cashSystem);
    cashSystem->playOnAwake = false;
    return {ticket, decal, sparkSystem, cashSystem};
}

// A tablet on the counter showing what a second camera sees: the visitor from the side.
void BuildTablet(Transform& visitor) {
    // The picture is 4:3, about 1.33, and the screen quad below is 0.54 by 0.4, or 1.35, so the
    // image is hardly stretched. Keep the two in step.
    RenderTexture* view = RenderTexture::Create(320, 240, "Tablet View");
    GameObject* eye = GameObject::Create("Tablet Camera");
    // Read once from the visitor's position, so the visitor must already be placed, and the camera
    // won't follow if the root moves later. With the root at (0.3, 0.09, 0.5) the camera ends up
    // at (-1.3, 1.79, -0.7).
    eye->transform().setPosition(visitor.position() + Vector3{-1.6f, 1.7f, -1.2f});
    eye->transform().LookAt(visitor.position() + Vector3{0, 1.45f, 0});
    auto* camera = eye->AddComponent<Camera>();
    // Sees only the layer BuildVisitor puts the body on, so the street and counter stay out and
    // the plain background fills the rest.
    camera->cullingMask = Layers::Mask(Layers::XRay);
    camera->targetTexture = view;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromRGBA8(16, 70, 96);
    camera->fieldOfView = 40;
    // A lower depth renders first, so the texture holds this frame's picture when the main camera
    // draws the tablet.
    camera->depth = -1;

    Transform& tablet = GameObject::Create("Tablet")->transform();
    tablet.setPosition({0.74f, 1.1f, -2.22f});
    tablet.setEulerAngles({-36, -18, 0});
    tablet.setLocalScale({0.72f, 0.72f, 0.72f});
    Shape(PrimitiveType::Cube, "Tablet Body", {0, 0, 0.02f}, {0.62f, 0.47f, 0.04f},
          Material::Create("Tablet Blue", Color::FromRGBA8(40, 110, 220)), &tablet);
    Material* screen = Material::Create("Tablet Screen");
    // The view is already a finished picture, so the scene's lights must not shade it again.
    screen->shading = MaterialShading::Unlit;
    screen->setMainTexture(view);
    // The tablet body's front face is at 0.02 - 0.02 = 0, so the screen floats 2 mm before it.
    Shape(PrimitiveType::Quad, "Tablet Screen", {0, 0, -0.002f}, {0.54f, 0.4f, 1}, screen, &tablet);
}

showcase::ShowcaseMotion* BuildVisitor() {
    Transform& root = GameObject::Create("Visitor")->transform();
    root.setPosition({0.3f, 0.09f, 0.5f});
    // BuildCharacter makes a figure that faces +Z; the half turn makes it face the counter and the
    // camera.
    root.setEulerAngles({0, 180, 0});
    // Scales the skeleton and the skin with it: the hips, 0.95 above the root, end up at 0.09 +
    // 0.95 * 0.88 = 0.926.
    root.setLocalScale({0.88f, 0.88f, 0.88f});
    SkinnedMeshRenderer* body = showcase::BuildCharacter(root, {});
    // Needed for the stamp that ShowcaseMotion paints on the chest.
    body->paintable = true;
    // Has to follow BuildCharacter, so that the bones and the skin exist and are moved to the
    // tablet camera's layer. The sparkle is added later and is not covered by this call.
    SetLayerRecursively(root, Layers::XRay);

    // Hung on the hips rather than the root, so it goes with the animated bone. The lookup relies
    // on the bone names in BuildCharacter's table.
    auto* shadow = root.FindDeep("Hips")->gameObject().AddComponent<BlobShadow>();
    // Equal to the root's height, the level the visitor stands on.
    shadow->groundHeight = 0.09f;
    shadow->radius = 0.42f;

    GameObject* splash = GameObject::Create("Water Splash");
    splash->transform().setPosition({-0.25f, 1.5f, 0.25f});
    splash->transform().setEulerAngles({-60, 0, 0});
    auto* splashSystem = splash->AddComponent<ParticleSystem>();
    ParticleEffects::WaterSplash(*splashSystem);
    splashSystem->playOnAwake = false;

    GameObject* sparkle = GameObject::Create("VIP Sparkle", &root);
    sparkle->transform().setLocalPosition({0, 1.2f, 0});
    ParticleEffects::Sparkle(*sparkle->AddComponent<ParticleSystem>());

    GameObject* director = GameObject::Create("Showcase Motion");
    auto* motion = director->AddComponent<showcase::ShowcaseMotion>();
    motion->body = body;
    // Bones are found by name, so a renamed bone would leave its reference empty and
    // ShowcaseMotion would skip that movement without a sound. The right arm waves and the left
    // one hangs.
    motion->hips = root.FindDeep("Hips");
    motion->head = root.FindDeep("Head");
    motion->waveArm = root.FindDeep("UpperArm.R");
    motion->waveForearm = root.FindDeep("LowerArm.R");
    motion->restArm = root.FindDeep("UpperArm.L");
    motion->splash = splashSystem;
    // Comes after the root has been placed, since the tablet camera is aimed from its position.
    BuildTablet(root);
    return motion;
}

// [SECTION] the screen

void RoundButton(Transform& parent, const char* word, Vector2 position, float size, Color color,
                 KeyCode key, ParticleSystem* effect) {
    // Anchored to the bottom right corner, so callers pass a negative x and a positive y. A corner
    // radius of half the size turns the square into a circle.
    RectTransform* rect = UiBox(word, parent, {1, 0}, position, {size, size});
    Image* face = Card(*rect, color, size * 0.5f, palette::cream);
    face->borderWidth = 4.0f;
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    // Without an effect the button gets no click action.
    if (effect != nullptr)
        button->onClick.Add([target = Ref<ParticleSystem>(effect)] {
            // The handler keeps a Ref instead of the raw pointer, so a click after the particle
            // system is destroyed does nothing.
            if (target) target->Play();
        });
    rect->gameObject().AddComponent<KeyShortcut>(key);
    auto* group = rect->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.95f;
    RectTransform* label =
        UiBox("Label", rect->transform(), {0.5f, 0.5f}, {0, 0}, {size, size * 0.4f});
    // Text and label box grow with the button: a size of 130 gives a box 52 high and a font size
    // of 26.
    Label(*label, word, size * 0.2f, palette::cream);
}

void BuildScreen(showcase::ShowcaseMotion& motion, ParticleSystem* sparks) {
    GameObject* root = GameObject::Create("Screen");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    Transform& screen = root->transform();

    RectTransform* level = UiBox("Level", screen, {0, 1}, {28, -28}, {236, 70});
    // Anchor and pivot are both the top left corner, so the 28 is the margin to the box's own
    // corner. The box ends at 28 + 70 = 98, which leaves 14 above the progress bar at 112.
    level->pivot = {0, 1};
    Card(*level, palette::navy.WithAlpha(0.88f), 20, palette::gold);
    Label(*UiBox("Level Text", level->transform(), {0.5f, 0.5f}, {0, 2}, {236, 60}), "LEVEL 7", 34,
          palette::cream);

    RectTransform* bar = UiBox("Progress", screen, {0, 1}, {28, -112}, {236, 16});
    bar->pivot = {0, 1};
    Card(*bar, palette::ink.WithAlpha(0.7f), 8);
    // Has no size of its own; the slider stretches it to match its value.
    RectTransform* fill = UiBox("Fill", bar->transform(), {0, 0}, {0, 0}, {0, 0});
    Card(*fill, palette::gold, 8);
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    // Display only: ShowcaseMotion sets the value each frame, and a drag would fight with it.
    slider->interactable = false;

    RectTransform* money = UiBox("Money", screen, {1, 1}, {-28, -28}, {250, 70});
    money->pivot = {1, 1};
    Card(*money, palette::navy.WithAlpha(0.88f), 20, palette::gold);
    RectTransform* coin = UiBox("Coin", money->transform(), {0, 0.5f}, {40, 0}, {48, 48});
    Card(*coin, palette::gold, 24, Color::FromRGBA8(180, 120, 20));
    Label(*UiBox("Coin Mark", coin->transform(), {0.5f, 0.5f}, {0, 1}, {48, 48}), "$", 30,
          Color::FromRGBA8(140, 80, 10), TextAnchor::MiddleCenter, 0);
    // Aligned right, so a longer amount grows towards the coin and the right edge stays put.
    Label(*UiBox("Money Text", money->transform(), {1, 0.5f}, {-24, 2}, {170, 60}), "1 250", 34,
          palette::cream, TextAnchor::MiddleRight);

    RectTransform* timer = UiBox("Countdown", screen, {0.5f, 1}, {0, -70}, {84, 84});
    Card(*timer, palette::ink.WithAlpha(0.65f), 42);
    RectTransform* ring = UiBox("Ring", timer->transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    Image* ringImage = Card(*ring, palette::crimson, 42);
    // A radial fill lets ShowcaseMotion empty the ring by changing one amount between 1 and 0.
    ringImage->type = ImageType::Filled;
    ringImage->fillMethod = FillMethod::Radial360;
    // Covers the middle of the disc, so what remains visible is a ring (84 - 64) / 2 = 10 wide.
    RectTransform* hole = UiBox("Hole", timer->transform(), {0.5f, 0.5f}, {0, 0}, {64, 64});
    Card(*hole, palette::navy, 32);
    Text* count = Label(*UiBox("Count", timer->transform(), {0.5f, 0.5f}, {0, 1}, {64, 64}), "5",
                        34, palette::cream);

    // Right thumb: use, grab, throw, punch.
    RoundButton(screen, "USE", {-110, 120}, 130, palette::crimson, KeyCode::E, sparks);
    RoundButton(screen, "GRAB", {-250, 84}, 104, Color::FromRGBA8(222, 150, 30), KeyCode::G,
                nullptr);
    RoundButton(screen, "THROW", {-100, 262}, 104, Color::FromRGBA8(52, 96, 200), KeyCode::Q,
                nullptr);
    RoundButton(screen, "PUNCH", {-236, 216}, 90, Color::FromRGBA8(120, 60, 180), KeyCode::F,
                nullptr);

    // Left thumb: the movement joystick.
    RectTransform* stick = UiBox("Joystick", screen, {0, 0}, {150, 150}, {190, 190});
    Image* pad = Card(*stick, palette::cream.WithAlpha(0.16f), 95, palette::cream.WithAlpha(0.5f));
    pad->raycastTarget = true;
    RectTransform* knob = UiBox("Knob", stick->transform(), {0.5f, 0.5f}, {14, 10}, {80, 80});
    Card(*knob, palette::cream.WithAlpha(0.75f), 40);

    RectTransform* cross = UiBox("Crosshair", screen, {0.5f, 0.5f}, {0, 0}, {12, 12});
    // Lies in the middle of the screen and must not catch clicks meant for what is under it.
    Card(*cross, Color::white(), 6, palette::ink.WithAlpha(0.8f))->raycastTarget = false;

    // From here on Update drives these three; until its first run they show the values set above.
    motion.countdown = ringImage;
    motion.countdownText = count;
    motion.progress = slider;
}

// The order matters in two places: the counter's sparks are needed by the screen's USE button, and
// the motion must exist before anything can be assigned to it. The ticket and the stamp must be
// set before the motion's Start runs, since it paints only once.
void BuildShowcase() {
    BuildLightAndCamera();
    Material* neon = BuildStreet();
    BuildQueueRope();
    BuildBrazier();
    BuildRuleBoard();
    CounterParts counter = BuildCounter();
    showcase::ShowcaseMotion* motion = BuildVisitor();
    motion->ticket = counter.ticket;
    motion->stamp = counter.stamp;
    motion->sparks = counter.sparks;
    motion->cash = counter.cash;
    BuildScreen(*motion, counter.sparks);
    motion->sign = neon;
    // The brightest glow of the sign. Update multiplies it by 0.5 to 1 and so replaces the
    // emission the neon was made with.
    motion->signGlow = Color::FromRGBA8(80, 20, 0);
}

}  // namespace

SceneEntry ShowcaseScene() {
    // Hands over the builder itself, not its result, so nothing is created until the entry's
    // function is called.
    return {"Showcase", BuildShowcase};
}
