#include "CLocale.h"

namespace k2260::visa {
namespace {

locale_t CLocale() {
    // Made once and kept: uselocale() only switches the calling thread.
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

CLocaleScope::CLocaleScope() {
    if (CLocale()) {
        previous_ = ::uselocale(CLocale());
    }
}

CLocaleScope::~CLocaleScope() {
    if (previous_) {
        ::uselocale(previous_);
    }
}

} // namespace k2260::visa
