#pragma once
// A stretch of label text drawn in one colour and one size.
#include <string>

#include "platform/core/Color.h"

struct TextRun {
    std::string text;
    Color color;
    float fontSize = 0;
    bool operator==(const TextRun&) const = default;
};
