#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type);

// The asset type a load asks for, known without templates inside the resource cache.
struct AssetType {
    std::type_index type;
    std::string name;
    // Game objects and components come from templates; everything else from data files.
    bool fromTemplate;
    // The requested object inside `candidate` (itself, or a template root's component), or null.
    Object* (*cast)(Object* candidate);

    template <class T>
    static const AssetType& Of();
};

template <class T>
const AssetType& AssetType::Of() {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine::Object subclasses");
    static const AssetType type{std::type_index(typeid(T)), ReadableTypeName(typeid(T)),
                                std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                                [](Object* candidate) -> Object* {
                                    if constexpr (std::is_base_of_v<Component, T>) {
                                        auto* root = dynamic_cast<GameObject*>(candidate);
                                        return root != nullptr ? root->GetComponent<T>() : nullptr;
                                    } else {
                                        return dynamic_cast<T*>(candidate);
                                    }
                                }};
    return type;
}

}  // namespace engine
