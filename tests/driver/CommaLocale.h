// A locale whose decimal separator is a comma, for tests that numbers ignore it.
#pragma once

#include <clocale>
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

} // namespace k2260::test
