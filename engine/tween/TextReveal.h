#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reveals a new text over an old one, character by character: at step n the first n characters
// come from the new text and the old text shows from its character n on, so the last step is the
// new text alone. Characters are UTF-8 code points. With rich text, markup tags ("<b>",
// "</color>") are not characters: every tag of both texts is kept, so the markup stays balanced
// at each step (the old text's tags go with its last character).
class TextReveal {
public:
    void Reset(std::string_view from, std::string_view to, bool richText);
    // Steps from the old text to the new one: the longer text's characters.
    int length() const { return steps_; }
    // The text at step `revealed`; the string is reused.
    const std::string& Compose(int revealed);

private:
    struct Unit {
        uint32_t begin = 0;
        uint32_t size = 0;
        int character = -1;  // index among visible characters; -1 for a tag
    };
    static int Split(std::string_view text, bool richText, std::vector<Unit>& units);

    std::string from_;
    std::string to_;
    std::vector<Unit> fromUnits_;
    std::vector<Unit> toUnits_;
    int fromLength_ = 0;
    int steps_ = 0;
    std::string composed_;
};

}  // namespace engine
