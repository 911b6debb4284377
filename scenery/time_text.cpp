// A time in seconds as minutes, seconds and hundredths: "01:15:50".

#include <cmath>
#include <string>

#include "scenery/sky.h"

namespace {

// Longer than any play; keeps the whole seconds within a 64-bit count.
constexpr double kLongestTime = 1e12;

// A leading zero put in front of a count below `below`. (Appended rather than
// prepended with operator+: GCC 12 warns falsely about the latter.)
std::string Padded(long long value, long long below) {
    std::string text = value < below ? "0" : "";
    text += std::to_string(value);
    return text;
}

std::string TwoDigits(long long value) { return Padded(value, 10); }

}  // namespace

std::string Sky::GetTimeString(float tempTime) const {
    // A time is never negative; a broken one reads as none.
    double time = tempTime;
    if (!(time >= 0)) time = 0;
    if (time > kLongestTime) time = kLongestTime;
    const double whole = std::floor(time);
    const long long s = static_cast<long long>(whole);
    const long long minutes = s / 60;
    const long long seconds = s % 60;
    const long long hundredths = static_cast<long long>((time - whole) * 100);
    // Under ten minutes the minutes take a leading zero.
    std::string minuteText = Padded(minutes, 10);
    return minuteText + ":" + TwoDigits(seconds) + ":" + TwoDigits(hundredths);
}
