#include "controls/LeadingReal.h"

#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

// Built once and kept for the whole run, as the C library keeps its own locales.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

double ParseLeadingReal(std::string_view text) {
    // The text is a C string: nothing after a zero byte counts.
    const std::string line(text.substr(0, text.find('\0')));
    char* end = nullptr;
    const double number = strtod_l(line.c_str(), &end, CLocale());
    if (end == line.c_str() || std::isnan(number)) {
        return 0;
    }
    return number;
}
