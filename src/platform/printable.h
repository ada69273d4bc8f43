#pragma once
// Text from a file or a database that goes into a message: bytes that are not UTF-8 are shown as
// \xNN, so a message never carries broken characters to a terminal or a log reader.
#include <string>
#include <string_view>

namespace playtown {

std::string printable(std::string_view text);

// A number as a person writes it: whole numbers without a fraction (1000000000000, not
// 1000000000000.000000 or 1e+12), others with the fewest digits that read back the same.
std::string numberText(double value);

}  // namespace playtown
