#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A file's contents as they are: any text (or other) file of the assets folder.
class TextAsset : public Object {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
