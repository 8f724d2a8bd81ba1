#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

class Component;

// One field a builder must set, and whether it did.
struct WiredField {
    template <class T>
    WiredField(std::string_view fieldName, const T& value)
        : name(fieldName), set(static_cast<bool>(value)) {}

    std::string_view name;
    bool set;
};

// A component's check, once in Awake, that its builder set what it needs. A missing field is
// a wiring mistake, not bad data: it is logged as one error line naming the component, its
// object and the field, and debug builds then stop at an assert. Returns whether all are set.
bool Wired(const Component& component, std::initializer_list<WiredField> fields);

}  // namespace engine
