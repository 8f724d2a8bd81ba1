/*
 * Stores a material's properties in one map per type, with names as keys. Setters go through Write
 * and raise the version, and most getters go through Read with the value to give when the name is
 * missing. Create and CreateCopy hand the new object to the render system and return a plain
 * pointer.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

template <class Map, class Value>
void Write(Map& map, std::string_view property, Value value) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a std::string
    // is built only when a property is new.
    auto it = map.find(property);
    if (it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(property), value);
    }
}

template <class Map, class Value>
Value Read(const Map& map, std::string_view property, Value missing) {
    auto it = map.find(property);
    return it != map.end() ? Value(it->second) : missing;
}

}  // namespace

Material::Material(std::string materialName) : Object(std::move(materialName)) {
    // Without this entry a fresh material's base colour would read as clear instead of white.
    colors_.emplace(kColor, Color::white());
}

Material* Material::Create(std::string name, Color color) {
    auto material = std::make_unique<Material>(std::move(name));
    material->setColor(color);
    return RenderSystem::Current().Adopt(std::move(material));
}

Material* Material::CreateCopy(const Material& source) {
    // The copy takes over the source's version too, so equal versions on two materials do not mean
    // equal contents.
    return RenderSystem::Current().Adopt(std::make_unique<Material>(source));
}

void Material::SetColor(std::string_view property, Color value) {
    Write(colors_, property, value);
    ++version_;
}
Color Material::GetColor(std::string_view property) const {
    return Read(colors_, property, Color::clear());
}
void Material::SetFloat(std::string_view property, float value) {
    Write(floats_, property, value);
    ++version_;
}
float Material::GetFloat(std::string_view property) const {
    return Read(floats_, property, 0.0f);
}
void Material::SetVector(std::string_view property, Vector4 value) {
    Write(vectors_, property, value);
    ++version_;
}
Vector4 Material::GetVector(std::string_view property) const {
    return Read(vectors_, property, Vector4{});
}
void Material::SetTexture(std::string_view property, Texture* texture) {
    Write(textures_, property, Ref<Texture>(texture));
    ++version_;
}
Texture* Material::GetTexture(std::string_view property) const {
    // Read is not used because the map holds a Ref while the caller gets a plain pointer.
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second.get() : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.contains(property) || floats_.contains(property) ||
           vectors_.contains(property) || textures_.contains(property);
}

// Replaces all four maps, so properties that the other material lacks disappear here. Name, queue
// and shading stay, and the version counts on from this material's own number.
void Material::CopyPropertiesFrom(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    ++version_;
}

}  // namespace engine
