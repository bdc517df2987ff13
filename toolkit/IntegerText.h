#pragma once
// The rule by which the spin edit reads its text, without Qt: a whole decimal
// integer of the signed 32-bit range with an optional sign, white space
// around it allowed; anything else is not a value.

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> ReadIntegerText(std::string_view utf8);
