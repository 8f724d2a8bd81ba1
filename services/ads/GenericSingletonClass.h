#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// The persistent singleton base: the first T created survives scene changes and is `instance`;
// a later one (its scene loaded again) removes its own object. `Instance()` finds or makes one.
template <class T>
class GenericSingletonClass : public engine::Behaviour {
public:
    static inline engine::Ref<T> instance;

    static T* Instance() {
        if (instance) return instance.get();
        if (T* existing = engine::World::Current().FindObjectOfType<T>()) {
            instance = existing;
            return existing;
        }
        engine::GameObject* holder = engine::GameObject::Create(TypeName());
        return holder->AddComponent<T>();
    }

    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        if (instance && instance.get() != this) {
            engine::Destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

    // T's own name without its namespaces, as the object made by Instance() is called.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && readable ? readable.get() : typeid(T).name();
        size_t scope = name.rfind("::", name.find('<'));
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }
};
