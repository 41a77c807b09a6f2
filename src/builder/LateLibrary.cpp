/*
 * Loads the library once, at the first lookup, and keeps both outcomes: a library that failed to
 * open is not tried again, and later lookups repeat the stored reason.
 */
#include "builder/LateLibrary.h"

namespace builder {

void* LateLibrary::Resolve(const char* entry, std::string& failure) {
    std::call_once(loading_, [this] {
        library_ = dynlib::SharedLibrary::Open(name_, dynlib::SharedLibrary::Visibility::Local,
                                               &loadFailure_);
    });
    if (!library_) {
        // The failure text is written only on failure, so a successful lookup leaves an earlier
        // message in place.
        failure = name_ + " cannot be loaded: " + loadFailure_;
        return nullptr;
    }
    void* address = library_->Resolve(entry);
    if (address == nullptr) {
        failure = name_ + " has no " + entry;
    }
    return address;
}

} // namespace builder
