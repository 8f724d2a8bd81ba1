#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A stable name for an object that survives the object: index into the registry plus the
// generation the slot had when the object registered. A destroyed object's slot moves on to a
// new generation, so old handles resolve to null, never to a newcomer.
struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

// The base of everything a Ref can point to: game objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string objectName);
    // A copy is a new object: same name, new identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    ObjectHandle handle() const { return handle_; }
    uint32_t GetInstanceID() const { return handle_.index; }

    static Object* Resolve(ObjectHandle handle);
    // How many live Refs point at this object; assets nothing refers to can be unloaded.
    int refCount() const;

    // Bookkeeping for Ref; a handle whose object is gone is ignored.
    static void Retain(ObjectHandle handle);
    static void Release(ObjectHandle handle);

private:
    ObjectHandle handle_;
};

}  // namespace engine
