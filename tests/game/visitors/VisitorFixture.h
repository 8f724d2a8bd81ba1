/*
 * Lets tests run the visitor queue on a stage built in code, with no scene or asset files. Stage
 * creates the shared face mesh, then the manager with its points, then the pool, which it fills
 * through MakeVisitor. A test calls it before touching pool, vipPanel, Current or Waiting. Voices
 * are made of silent clips whose names tell a test which set was chosen.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/session/GameManager.h"
#include "game/visitors/BlendshapeAnimator.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "tests/support/EngineTest.h"

// A small stage: the seven queue points on a straight street in front of the counter (the
// player at the origin looking along +Z), a GameManager holding them, and a pool of plain
// visitors, each with a face of fifteen blend shapes.
class VisitorTest : public engine::testing::EngineTest {
public:
    // Both are indices into the fifteen shapes that Stage adds, so they must stay below 15.
    static constexpr int kMouthOpen = 10;
    static constexpr int kLip = 11;

    VisitorTest() {
        // The store is opened first so that the tutorial flag lands in memory; both happen in the
        // constructor, ahead of any SetUp that builds a stage.
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("isTutorial", 0);
    }

    engine::Transform* Point(const std::string& name, engine::Vector3 position, float yaw) {
        engine::GameObject* point = Make(name);
        point->transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
        return &point->transform();
    }

    // Points face the way a visitor arrives there, so arrival needs only a short turn.
    GameManager* Stage(int visitors) {
        // Has to exist before the visitors are made, since they all share this one mesh.
        faceMesh = engine::SkinnedMesh::Create("Face");
        faceMesh->boneNames = {"Head"};
        faceMesh->AddPart({"Mouth", engine::PrimitiveType::Sphere, 0});
        for (int i = 0; i < 15; ++i)
            faceMesh->AddBlendShape("Shape" + std::to_string(i), {{0, {0, 0.01f, 0}, {}, {}}});

        engine::GameObject* managerObject = Make("GameManager");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<GameManager>();
        manager->spawnPos = Point("Spawn", {0, 0, 12}, 180);
        manager->waitPos = Point("Wait", {0, 0, 7}, 180);
        manager->standPos = Point("Stand", {0, 0, 2}, 180);
        // The yaw follows the walk: from the stand at (0, 0, 2) to here is +X, hence 90, and on to
        // (4, 0, 6) is +Z, hence 0. The rejected side mirrors this with -90.
        manager->acceptedPos = Point("Accepted", {4, 0, 2}, 90);
        manager->acceptedPos2 = Point("Accepted2", {4, 0, 6}, 0);
        manager->rejectedPos1 = Point("Rejected1", {-4, 0, 2}, -90);
        manager->rejectedPos2 = Point("Rejected2", {-4, 0, 8}, 0);
        vipPanel = Make("VipPanel");
        vipPanel->SetActive(false);
        manager->VipPanel = vipPanel;

        engine::GameObject* poolObject = Make("VisitorPool");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<VisitorPool>();
        for (int i = 0; i < visitors; ++i)
            pool->allVisitors.push_back(MakeVisitor("Visitor" + std::to_string(i)));
        // Both objects were kept inactive while their fields were filled. The pool goes first, so
        // it is already active with its visitors when the manager wakes.
        poolObject->SetActive(true);
        managerObject->SetActive(true);
        return manager;
    }

    // Needs the faceMesh made by Stage. The body is returned inactive, and nothing in this fixture
    // switches it on.
    Visitor* MakeVisitor(const std::string& name) {
        engine::GameObject* body = Make(name);
        body->SetActive(false);
        auto* face = body->AddComponent<engine::SkinnedMeshRenderer>();
        face->sharedMesh = faceMesh;
        auto* animator = body->AddComponent<BlendshapeAnimator>();
        animator->skinnedMeshRenderer = face;
        // Neutral and Happy drive the same shape 2, so Neutral takes a smile back to 0. Sad and
        // Angry have shapes 3 and 4 to themselves, so a weight there shows which of them played.
        animator->expressionClips = {{"Neutral", {{2, 0}}, 0.3f},
                                     {"Happy", {{2, 100}}, 0.3f},
                                     {"Sad", {{3, 100}}, 0.3f},
                                     {"Angry", {{4, 100}}, 0.3f}};
        animator->lipClips = {{"A", {{kLip, 80}}, 0.1f}};
        auto* visitor = body->AddComponent<Visitor>();
        visitor->expressionManager = animator;
        visitor->faceRenderer = face;
        visitor->voiceType.entryDialogs = {Clip("entry")};
        // Each set holds a single voice, so a random pick within it has one possible result and
        // the clip name reveals the set.
        visitor->audioClipData.maleAudio = {{{Voice("male")}}};
        visitor->audioClipData.feMaleAudio = {{{Voice("female")}}};
        return visitor;
    }

    // A silent clip of `seconds`, kept alive by the fixture.
    engine::AudioClip* Clip(const std::string& name, float seconds = 1.0f) {
        // One channel at 1000 samples a second: 0.6 s becomes 600 zero samples, and a fraction of
        // a sample is cut off.
        clips.push_back(std::make_unique<engine::AudioClip>(
            name, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0), 1, 1000));
        return clips.back().get();
    }

    // Fills each of the seven kinds of line with one clip of its own, all under the same name, so
    // no kind is empty whichever a test asks for.
    VoiceType Voice(const std::string& name) {
        VoiceType voice;
        for (ClipList* list : {&voice.approvalDialogs, &voice.rejectionDialogs, &voice.entryDialogs,
                               &voice.gettingWetDialogs, &voice.gettingHitDialogs,
                               &voice.gettingAngryDialogs, &voice.stripClothesDialogs}) {
            list->push_back(Clip(name));
        }
        return voice;
    }

    // Both read GameManager::instance without checking it, so they need a live manager.
    Visitor* Current() { return GameManager::instance->currentVisitor.get(); }
    Visitor* Waiting() { return GameManager::instance->waitingVisitor.get(); }

    engine::Ref<engine::SkinnedMesh> faceMesh;
    engine::Ref<engine::GameObject> vipPanel;
    VisitorPool* pool = nullptr;
    // Held by unique_ptr so that the pointers given out by Clip stay valid when the vector grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};
