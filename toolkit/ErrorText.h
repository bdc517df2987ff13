#pragma once
// The text of the standard error box, without Qt: a full stop is appended when
// the message is not empty and its last character's code is above that of '.'.
// UTF-8: the last byte of a character beyond ASCII is above '.' too.

#include <string>
#include <string_view>

std::string ErrorBoxTextOf(std::string_view message);
