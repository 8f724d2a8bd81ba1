#pragma once

#include <string>

#include "engine/core/Event.h"

// Which value field a fetched value goes to.
enum class DataType { NUMBER = 0, STRING = 1, BOOLEAN = 2, JSON = 3 };

struct FirebaseRemoteData;
// Carries the entry itself to its handlers.
using RemoteEvent = engine::Event<FirebaseRemoteData&>;

// One configurable remote entry: a fetched key is applied to every entry whose name contains the
// key. Listeners of `onFetched` must not add or remove entries of the list being applied.
struct FirebaseRemoteData {
    std::string name;
    DataType type = DataType::NUMBER;
    int DefaultValue_Number = 0;
    std::string DefaultValue_String;
    bool DefaultValue_Boolean = false;
    std::string DefaultValue_Json;
    RemoteEvent onFetched;
};
