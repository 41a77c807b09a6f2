#include "VisaLibrary.h"

#include "platform/dynlib/LibraryLocations.h"
#include "platform/dynlib/SharedLibrary.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace k2260::driver {
namespace {

// What the process has loaded with global symbols, the front panel's VISA among it.
class ProcessEntries final : public dynlib::EntryResolver {
public:
    void* Resolve(const char* name) const override { return dlsym(RTLD_DEFAULT, name); }
};

// A library without every entry is not a VISA the driver can work with.
std::optional<VisaEntries> BindFrom(const dynlib::EntryResolver& library) {
    using dynlib::Bind;
    VisaEntries entries{
        Bind<decltype(&::viOpenDefaultRM)>(library, "viOpenDefaultRM"),
        Bind<decltype(&::viOpen)>(library, "viOpen"),
        Bind<decltype(&::viClose)>(library, "viClose"),
        Bind<decltype(&::viSetAttribute)>(library, "viSetAttribute"),
        Bind<decltype(&::viGetAttribute)>(library, "viGetAttribute"),
        Bind<decltype(&::viWrite)>(library, "viWrite"),
        Bind<decltype(&::viRead)>(library, "viRead"),
        Bind<decltype(&::viReadSTB)>(library, "viReadSTB"),
        Bind<decltype(&::viClear)>(library, "viClear"),
        Bind<decltype(&::viStatusDesc)>(library, "viStatusDesc"),
    };
    const bool complete = entries.openDefaultRM && entries.open && entries.close &&
                          entries.setAttribute && entries.getAttribute && entries.write &&
                          entries.read && entries.readSTB && entries.clear && entries.statusDesc;
    return complete ? std::optional(entries) : std::nullopt;
}

// The folder this driver was loaded from, found through one of its own addresses.
std::string DriverFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Visa), &info) == 0 || info.dli_fname == nullptr) {
        return ".";
    }
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

std::optional<VisaEntries> Load() {
    if (auto entries = BindFrom(ProcessEntries())) {
        return entries;
    }
    for (const auto& candidate : dynlib::VisaLibraryCandidates(DriverFolder())) {
        // Local symbols: the driver's VISA never stands in for another library's.
        const auto library =
            dynlib::SharedLibrary::Open(candidate, dynlib::SharedLibrary::Visibility::Local);
        if (!library) {
            continue;
        }
        // A loaded library stays in the process, so its entries outlive `library`.
        if (auto entries = BindFrom(*library)) {
            return entries;
        }
    }
    return std::nullopt;
}

} // namespace

const VisaEntries* Visa() {
    static std::atomic<const VisaEntries*> bound{nullptr};
    if (const VisaEntries* entries = bound.load(std::memory_order_acquire)) {
        return entries;
    }
    static std::mutex mutex;
    static std::optional<VisaEntries> entries;
    std::lock_guard lock(mutex);
    if (!entries) {
        entries = Load();
    }
    if (entries) {
        bound.store(&*entries, std::memory_order_release);
    }
    return entries ? &*entries : nullptr;
}

} // namespace k2260::driver
