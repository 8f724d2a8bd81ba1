#pragma once

#include <string>

// Rich-text markup for coloured log lines: "<color=green><b>text</b></color>".
class RichText {
public:
    static std::string Colorize(const std::string& text, const std::string& color, bool bold);
};
