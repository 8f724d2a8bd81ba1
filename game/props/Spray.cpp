/*
 * Sends blobs from a pool along tweens while the can is on. Update keeps the pace and calls
 * SendBlob, which casts a ray, takes a blob from sprayBalls, notes its flight in a slot of
 * flights_ and starts a sequence. That sequence knows the flight only by slot number: Land paints
 * on arrival, and BackToPool frees the slot and returns the blob. An empty pool or a ray that hits
 * nothing just means no blob this time.
 */
#include "game/props/Spray.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Wired.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

void Spray::Awake() {
    SwitchedProp::Awake();
    // SendBlob and BackToPool use shootPoint without a test, so a can that lacks it is disabled.
    if (!engine::Wired(*this, {{"shootPoint", shootPoint}, {"poolParent", poolParent}}))
        setEnabled(false);
    flights_.resize(sprayBalls.size());
    sprayBalls.reserve(sprayBalls.size());
}

void Spray::Activate() {
    isActive = true;
    if (hissLoop) hissLoop->SetOn(true);
    engine::Log::Info("Spray on");
}

void Spray::DeActivate() {
    if (isActive) engine::Log::Info("Spray off");
    isActive = false;
    if (hissLoop) hissLoop->SetOn(false);
}

void Spray::Update() {
    // Time also counts while the can is off, so after a pause of at least the delay the first blob
    // can go at once.
    timer += engine::Time::deltaTime();
    if (!isActive || timer < delay) return;
    SendBlob();
    // What exceeds the delay is dropped: at 0.016 s a frame and a delay of 0.2 s, a blob is due
    // every 13 frames, or 0.208 s.
    timer = 0.0f;
}

void Spray::SendBlob() {
    Vector3 nozzle = shootPoint->position();
    if (sprayBalls.empty() || !engine::Physics::Raycast(nozzle, shootPoint->forward(), hitInfo,
                                                        rayDistance, characterLayer))
        return;
    Ref<engine::GameObject> blob = sprayBalls.back();
    sprayBalls.pop_back();
    // A blob that no longer exists has already been taken off the list, so the next call tries
    // another one.
    if (!blob) return;
    engine::Transform& ball = blob->transform();
    ball.setLocalScale(Vector3::zero());
    blob->SetActive(true);
    ball.setPosition(nozzle);
    // On a visitor's body it rides along with the part it lands on; elsewhere it stays put.
    bool onBody =
        hitInfo.collider && hitInfo.collider->gameObject().layer() == Layers::VisitorBones;
    int slot = FreeFlight();
    flights_[slot] = {.blob = blob,
                      .on = onBody ? &hitInfo.collider->transform() : nullptr,
                      .point = hitInfo.point,
                      .normal = hitInfo.normal};
    ball.SetParent(flights_[slot].on.get(), true);

    // A hit 2 units away at speed 1 lands after 2 s, reaches full size at 4 s and has shrunk away
    // at 7 s.
    float flight = Vector3::Distance(nozzle, hitInfo.point) / std::max(speed, kMinSpeed);
    // The callbacks hold only the slot, so that sending a blob allocates nothing.
    engine::Sequence::Create()
        .Append(Tween::Move(ball, hitInfo.point, flight).SetEase(Ease::InSine))
        .Join(Tween::Scale(ball, kFullSize, 2.0f * flight))
        .InsertCallback(flight, [this, slot] { Land(flights_[slot]); })
        .Append(Tween::Scale(ball, 0.0f, kShrinkSeconds))
        .AppendCallback([this, slot] { BackToPool(slot); })
        .SetTarget(Ref<engine::Object>(this));
}

// A slot for every blob of the pool, so there is always a free one for a blob that leaves it.
int Spray::FreeFlight() {
    for (size_t i = 0; i < flights_.size(); ++i)
        if (!flights_[i].blob) return static_cast<int>(i);
    // Reached only when more blobs are out than Awake made slots for. Growing may move the flights
    // in memory, which the running sequences survive because they hold an index.
    flights_.emplace_back();
    return static_cast<int>(flights_.size()) - 1;
}

// A blob landing on a visitor leaves its colour there too.
void Spray::Land(const BlobFlight& flight) {
    // Nothing is painted where the blob struck no body part, or where the part or the blob has
    // gone during the flight.
    if (!paint || !flight.on || !flight.blob) return;
    if (auto* look = flight.blob->GetComponent<engine::Renderer>()) {
        if (engine::Material* material = look->sharedMaterial()) paint->color = material->color();
    }
    paint->Paint(flight.point, engine::Quaternion::LookRotation(-flight.normal));
}

void Spray::BackToPool(int slot) {
    Ref<engine::GameObject> blob = flights_[slot].blob;
    // The slot is cleared before the blob is tested, so that a blob that no longer exists does not
    // keep it occupied.
    flights_[slot] = {};
    if (!blob) return;
    blob->SetActive(false);
    engine::Transform& ball = blob->transform();
    ball.setLocalScale(Vector3::zero());
    ball.SetParent(poolParent.get(), true);
    ball.setPosition(shootPoint->position());
    sprayBalls.push_back(blob);
}
