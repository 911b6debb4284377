#include "app/json_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

double TidyNumber(double value) {
    if (!std::isfinite(value)) return value;
    // A rotation of nothing reads back as -0 now and then; it means 0.
    if (value == 0) return 0.0;
    char text[40];
    // Narrowing beyond the float range is undefined, so check it first.
    if (std::fabs(value) <= FLT_MAX) {
        float f = static_cast<float>(value);
        if (static_cast<double>(f) == value) {
            for (int digits = 1; digits <= 9; ++digits) {
                std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
                if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
            }
            return value;
        }
    }
    std::snprintf(text, sizeof text, "%.9g", value);
    return std::strtod(text, nullptr);
}

void TidyNumbers(engine::Json& json) {
    if (json.is_number_float()) {
        json = TidyNumber(json.get<double>());
    } else if (json.is_structured()) {
        for (auto& element : json) TidyNumbers(element);
    }
}

std::string DumpLine(engine::Json json) {
    TidyNumbers(json);
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace app
