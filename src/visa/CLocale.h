// The C locale for one formatting call, whatever locale the program runs in (a comma decimal
// separator must never reach an instrument).
#pragma once

#include <locale.h>

namespace k2260::visa {

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = nullptr;
};

} // namespace k2260::visa
