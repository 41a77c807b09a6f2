#pragma once

#include "EntryResolver.h"

#include <memory>
#include <string>
#include <vector>

namespace dynlib {

// A shared library loaded at run time. Loaded libraries stay in the process until it ends:
// sessions opened through them may outlive every object that refers to them.
class SharedLibrary final : public EntryResolver {
public:
    // Global visibility makes the library's symbols available to libraries loaded after it
    // (the driver takes its VISA entries from the VISA library loaded before it).
    enum class Visibility { Local, Global };

    // Loads the library; nullptr and a reason in *error when it cannot be loaded.
    static std::unique_ptr<SharedLibrary> Open(const std::string& pathOrName, Visibility visibility,
                                               std::string* error = nullptr);

    // The first of the candidates that loads, or nullptr when none does.
    static std::unique_ptr<SharedLibrary> OpenFirst(const std::vector<std::string>& candidates,
                                                    Visibility visibility);

    void* Resolve(const char* name) const override;
    const std::string& Path() const { return path_; }

private:
    SharedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void* handle_;
    std::string path_;
};

} // namespace dynlib
