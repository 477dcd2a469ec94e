/*
 * Turns a double into plain decimal text by printing it in scientific form and then placing the
 * point by hand from the exponent.
 */
#include "services/revenue_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {

std::string revenueText(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    // 15 significant digits as d.dddddddddddddde±x, then laid out without the exponent.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string text = buf;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Leaves out the point at index 1: "1.25370000000000e+00" gives "125370000000000", trimmed
    // below to "12537".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Catches negative zero as well, so "-0" is not returned.
    if (digits == "0") return "0";
    std::string out;
    if (exponent < 0) {
        // 0.00012 has exponent -4, so three zeros go before "12".
        out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        // 1500 has exponent 3 and digits "15", so two zeros are added.
        out = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    }
    return negative ? "-" + out : out;
}

std::string purchaseRevenueText(double price) {
    return revenueText(price * 0.63);
}

}  // namespace services
