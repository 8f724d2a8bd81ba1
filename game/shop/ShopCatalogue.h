#pragma once

#include <string>
#include <vector>

// The shop's catalogue asset (assets/shop/catalogue.json, docs/shop.md): the template paths of
// the loose items the racks show.
struct ShopCatalogue {
    static constexpr const char* kPath = "shop/catalogue";

    // The paths of `text`; a document that cannot be read yields none and sets `error`, an
    // entry that is not a path is left out with a warning.
    static std::vector<std::string> Read(const std::string& text, std::string& error);
    // The shipped catalogue; empty (with an error line) when it cannot be read.
    static std::vector<std::string> Load();
};
