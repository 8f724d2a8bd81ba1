/*
 * Nests optional bold tags inside colour tags, inserting text and colour unescaped.
 */
#include "services/analytics/RichText.h"

std::string RichText::Colorize(const std::string& text, const std::string& color, bool bold) {
    std::string body = bold ? "<b>" + text + "</b>" : text;
    return "<color=" + color + ">" + body + "</color>";
}
