// Locales whose decimal separator is a comma, for tests that numbers on the wire and in files
// ignore the user's locale. The test targets build one into the build tree with localedef
// (tests/controls/BuildCommaLocale.cmake) and point LOCPATH at it.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <locale.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace k2260::test {

// nullptr when none is available. glibc keeps a small allocation for a locale found through
// LOCPATH for the life of the process; that is not ours to free, so the leak checker looks away.
inline locale_t OpenCommaLocale() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler noLeakCheck;
#endif
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
        if (const locale_t comma = newlocale(LC_ALL_MASK, name, nullptr)) {
            return comma;
        }
    }
    return nullptr;
}

// Puts the whole process into a comma locale, as a Qt program is after start-up in such a
// locale; false, with the process back in "C", when none is available.
inline bool EnterCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            char probe[16];
            std::snprintf(probe, sizeof probe, "%g", 1.5);
            if (std::strcmp(probe, "1,5") == 0) {
                return true;
            }
        }
    }
    std::setlocale(LC_ALL, "C");
    return false;
}

inline void LeaveCommaLocale() {
    std::setlocale(LC_ALL, "C");
}

} // namespace k2260::test
