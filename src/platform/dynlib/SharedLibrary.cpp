/*
 * Loads shared libraries through dlopen and looks up their symbols with dlsym. OpenFirst tries
 * candidates in order through Open and drops the reasons for those that fail.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>

namespace dynlib {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& pathOrName,
                                                   Visibility visibility, std::string* error) {
    // RTLD_NOW binds every undefined function at load, so a missing one fails here and not at its
    // first call.
    const int mode = RTLD_NOW | (visibility == Visibility::Global ? RTLD_GLOBAL : RTLD_LOCAL);
    void* handle = dlopen(pathOrName.c_str(), mode);
    if (handle == nullptr) {
        if (error != nullptr) {
            // dlerror clears its message when read, so it is called once and kept.
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : "unknown error";
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, pathOrName));
}

std::unique_ptr<SharedLibrary> SharedLibrary::OpenFirst(const std::vector<std::string>& candidates,
                                                        Visibility visibility) {
    for (const auto& candidate : candidates) {
        if (auto library = Open(candidate, visibility)) {
            return library;
        }
    }
    return nullptr;
}

void* SharedLibrary::Resolve(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace dynlib
