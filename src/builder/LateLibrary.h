// A library the builder loads the first time it is needed rather than with the program: the
// sound-file library with its codecs and the formula parser are most of what the program
// would otherwise map, relocate and hold before its first frame, for runs that never open
// the builder.
#pragma once

#include "platform/dynlib/SharedLibrary.h"

#include <memory>
#include <mutex>
#include <string>

namespace builder {

class LateLibrary {
public:
    explicit LateLibrary(std::string name) : name_(std::move(name)) {}

    // Binds the named entry to the function pointer; leaves it null, and why in failure, when
    // the library cannot be loaded or lacks the entry. The library is loaded on the first call.
    template <class Function>
    void Bind(Function& function, const char* entry, std::string& failure) {
        function = reinterpret_cast<Function>(Resolve(entry, failure));
    }

private:
    void* Resolve(const char* entry, std::string& failure);

    std::string name_;
    std::once_flag loading_;
    std::unique_ptr<dynlib::SharedLibrary> library_;
    std::string loadFailure_;
};

} // namespace builder
