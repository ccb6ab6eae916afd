#pragma once
#include <string>

namespace Velmora {

// The "N0" format: whole number with thousands separators ("12,345", "-1,500", "0").
std::string FormatN0(long long value);

}  // namespace Velmora
