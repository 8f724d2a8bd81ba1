/*
 * The expressions a face can be asked for, with fixed integer values.
 */
#pragma once

enum class ExpressionType : int { Neutral = 0, Happy = 1, Sad = 2, Anger = 3 };
