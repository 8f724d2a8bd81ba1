#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

enum class MaterialShading {
    Lit,    // directional light, ambient and fog
    Unlit,  // colour as given (signs, screens), still fogged
};

// How a surface looks: a name, named colour, float, vector and texture properties and a render
// queue. The renderer reads "_Color" (base colour), "_EmissionColor" (added light) and "_MainTex"
// (base texture); other properties are there for game code and for skinned parts that name the
// colour property they wear. Queues from 2501 up are drawn transparent, back to front.
class Material : public Object {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kEmission = "_EmissionColor";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name = "Material");
    Material(const Material& other) = default;

    // A material the current World keeps while anything refers to it.
    static Material* Create(std::string name, Color color = Color::white());
    // A copy kept the same way; renderers make their own instances with it.
    static Material* CreateCopy(const Material& source);

    int renderQueue = kGeometryQueue;
    MaterialShading shading = MaterialShading::Lit;
    bool transparent() const { return renderQueue > 2500; }

    Color color() const { return GetColor(kColor); }
    void setColor(Color value) { SetColor(kColor, value); }
    Texture* mainTexture() const { return GetTexture(kMainTexture); }
    void setMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }

    // Missing properties read as clear, 0, zero and null.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* texture);
    Texture* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void CopyPropertiesFrom(const Material& other);

    // Bumped by every write, so that caches of derived values can tell at a glance.
    uint64_t version() const { return version_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
    uint64_t version_ = 1;
};

}  // namespace engine
