#pragma once

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

// What the X-ray tablet sees of a visitor: pale bones (a skull with dark sockets and a grin,
// ribs, pelvis, the long bones, hands and feet) inside a faint glow of flesh, on the X-ray
// layer under the body's root. Its bone list is the body's, so the visitor can bind it to the
// body's bones when it is activated.
engine::SkinnedMeshRenderer* BuildXRayBody(engine::Transform& root);

// The mesh every body shares, made once in the running world.
engine::SkinnedMesh* XRayBodyMesh();
