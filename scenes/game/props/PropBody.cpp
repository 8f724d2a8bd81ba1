/*
 * Makes the object that counter props share and gives its grabbable the common settings. PropBody
 * has to come first, because SetUpProp looks up the outline that PropBody added.
 */
#include "scenes/game/props/PropBody.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/Layers.h"

using namespace engine;

GameObject* PropBody(const PropShape& shape, Transform& spot) {
    GameObject* root = GameObject::Create(shape.name);
    root->SetActive(false);  // wired first, so that it wakes up complete
    root->setLayer(Layers::Props);
    // Only the spot's position is taken, once and without parenting; its rotation is ignored in
    // favour of restEuler.
    root->transform().setPosition(spot.position());
    root->transform().setEulerAngles(shape.restEuler);
    auto* collider = root->AddComponent<BoxCollider>();
    collider->setCenter(shape.colliderCenter);
    collider->setSize(shape.colliderSize);
    auto* body = root->AddComponent<Rigidbody>();
    body->setMass(shape.mass);
    // Kinematic, so gravity does not pull it off its spot before the first grab.
    body->setIsKinematic(true);
    root->AddComponent<Outline>();
    return root;
}

void SetUpProp(Grabbable& prop, const PropGrip& grip) {
    prop.outline = prop.GetComponent<Outline>();
    prop.grabPositionOffset = grip.offset;
    prop.grabRotationOffset = grip.euler;
    prop.grabEvent = grip.grabEvent;
    prop.GetBackToInitialPosition = true;
    prop.autoGetStartPos = true;
    prop.getBackToTable = false;
    prop.ReturnInSeconds = 5;
}
