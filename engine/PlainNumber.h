#pragma once
// Numbers as text the same way in every locale and on every C++ library: a
// point as the decimal separator (the program may run in a locale with a
// comma), and without std::to_chars for doubles, which not every library
// the engine is built with has.

#include <string>

// printf's "%.<precision>g" as the "C" locale writes it; out has room for 32 characters.
char* WritePlainG(char* out, double value, int precision);

// The shortest text that reads back as the same double, fixed or scientific
// (the fixed form where both are as short): "1e-05", "0.25", "100".
std::string ShortestPlain(double value);
