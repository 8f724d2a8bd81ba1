/*
 * Makes the physical root of a counter tool from its ToolBody, then fills in how the Grabbable on
 * it is held and returned. ToolRoot has to run first, because SetUpGrabbable looks up the Outline
 * that ToolRoot added to the same object.
 */
#include "scenes/game/tools/ToolKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/Layers.h"

using namespace engine;

namespace toolkit {

GameObject* ToolRoot(const ToolBody& body, Transform& spot) {
    GameObject* root = GameObject::Create(body.name);
    root->setLayer(Layers::Props);
    root->transform().setPosition(spot.position());
    // Only the spot's position is used; a turned spot does not turn the tool.
    root->transform().setEulerAngles(body.restEuler);
    auto* box = root->AddComponent<BoxCollider>();
    box->setCenter(body.boxCentre);
    box->setSize(body.boxSize);
    auto* rigid = root->AddComponent<Rigidbody>();
    rigid->setMass(body.mass);
    rigid->setIsKinematic(true);
    root->AddComponent<Outline>();
    return root;
}

void SetUpGrabbable(Grabbable& tool, Vector3 holdOffset, Vector3 holdEuler) {
    tool.outline = tool.GetComponent<Outline>();
    tool.GetBackToInitialPosition = true;
    tool.autoGetStartPos = true;
    tool.getBackToTable = false;
    tool.ReturnInSeconds = 5;
    tool.grabPositionOffset = holdOffset;
    tool.grabRotationOffset = holdEuler;
}

}  // namespace toolkit
