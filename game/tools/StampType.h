/*
 * Defines the two stamp kinds; any value but Green is named "Red".
 */
#pragma once

enum class StampType { Green = 0, Red = 1 };

inline const char* StampTypeName(StampType type) {
    return type == StampType::Green ? "Green" : "Red";
}
