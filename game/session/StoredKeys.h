#pragma once

#include <string_view>
#include <vector>

// Every integer the game and its services keep in the store, by key: what `--pref` may set.
// A key added to the store is added here too.
std::vector<std::string_view> StoredIntegerKeys();
