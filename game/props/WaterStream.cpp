#include "game/props/WaterStream.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Wired.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Gate.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"

using engine::Vector3;

namespace {

constexpr float kDrainStep = 0.01f;

}  // namespace

void WaterStream::Awake() {
    bool wired =
        engine::Wired(*this, {{"waterOrigin", waterOrigin}, {"lineRenderer", lineRenderer}});
    if (!wired) setEnabled(false);
    points_.reserve(static_cast<size_t>(std::max(resolution, 0)) + 2);
}

// The arc grows again from the nozzle; a drain still under way gives way to it.
void WaterStream::Activate() {
    StopCoroutine(streamRoutine);
    StopCoroutine(drainRoutine_);
    isActive = true;
    streamRoutine = StartCoroutine(Grow());
}

// Whole steps of `segmentSpacing` from the nozzle while within the flight time, at most the
// full arc of `resolution` steps. Counted in integers, so a tiny spacing cannot loop for ever.
int WaterStream::PointCountFor(float flightTime) const {
    float spacing = std::max(segmentSpacing, kMinSpacing);
    int steps = static_cast<int>(std::floor(flightTime / spacing + 1e-4f));
    return std::clamp(steps, 0, std::max(resolution, 0)) + 1;
}

engine::Coroutine WaterStream::Grow() {
    float elapsed = 0.0f;
    while (isActive) {
        elapsed += engine::Time::deltaTime() * growSpeed;
        float fullArc = std::max(segmentSpacing, kMinSpacing) * static_cast<float>(resolution);
        SetSplashing(BuildArc(std::min(elapsed, fullArc)));
        lineRenderer->SetPositions(points_);
        co_await engine::NextFrame();
    }
    drainRoutine_ = StartCoroutine(Drain());
}

bool WaterStream::BuildArc(float flightTime) {
    points_.clear();
    Vector3 start = waterOrigin->position();
    Vector3 launch = waterOrigin->forward() * streamForce;
    Vector3 gravity = engine::Physics::gravity();
    float spacing = std::max(segmentSpacing, kMinSpacing);
    int count = PointCountFor(flightTime);
    for (int i = 0; i < count; ++i) {
        float t = spacing * static_cast<float>(i);
        Vector3 point = start + launch * t + gravity * (0.5f * t * t);
        if (!points_.empty()) {
            Vector3 last = points_.back();
            Vector3 towards = point - last;
            float length = towards.magnitude();
            engine::RaycastHit hit;
            Vector3 direction = length > 1e-5f ? towards / length : Vector3::zero();
            if (engine::Physics::Raycast(last, direction, hit, length, collisionMask)) {
                points_.push_back(hit.point);
                Splash(hit);
                return true;
            }
        }
        points_.push_back(point);
    }
    return false;
}

// Where the arc ends on something: the splash, a push, and (on a body) the visitor at the
// counter complains, whatever the water hit, at most once every 5 s.
void WaterStream::Splash(const engine::RaycastHit& hit) {
    if (splashParticle)
        splashParticle->transform().SetPositionAndRotation(
            hit.point, engine::Quaternion::LookRotation(hit.normal));
    if (sphere) sphere->transform().setPosition(hit.point);
    if (hit.rigidbody == nullptr) return;
    hit.rigidbody->AddForce(-hit.normal * waterForce, engine::ForceMode::Impulse);
    GameManager* game = GameManager::instance.get();
    Visitor* current = game ? game->currentVisitor.get() : nullptr;
    if (!CanDoWetDialog || current == nullptr) return;
    CloseGate(CanDoWetDialog, kWetDialogPause, *this);
    current->GetWet();
}

void WaterStream::SetSplashing(bool splashing) {
    if (splashParticle && splashing != splashParticle->isEmitting()) {
        if (splashing) {
            splashParticle->Play();
        } else {
            splashParticle->Stop();
        }
    }
    if (sphere && sphere->activeSelf() != splashing) sphere->SetActive(splashing);
}

// The water already in the air runs on: the arc loses its nozzle end, point by point.
engine::Coroutine WaterStream::Drain() {
    while (!points_.empty()) {
        points_.erase(points_.begin());
        lineRenderer->SetPositions(points_);
        if (points_.empty()) break;
        co_await engine::WaitForSeconds(kDrainStep);
    }
    SetSplashing(false);
}
