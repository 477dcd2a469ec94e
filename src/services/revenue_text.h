// Money as the attribution service takes it: plain positional digits, never an exponent.
#pragma once

#include <string>

namespace services {

// Rounded to 15 significant digits, no trailing zeros, no point for a whole number: 2 -> "2",
// 0.000123456 -> "0.000123456". The point is '.', as the desktop's number format writes it.
std::string revenueText(double value);
// A store price as the revenue the studio is paid after the store's share: 1.99 -> "1.2537".
std::string purchaseRevenueText(double price);

}  // namespace services
