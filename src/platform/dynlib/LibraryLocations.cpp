/*
 * Builds the ordered lists of paths and names under which the VISA and driver libraries are tried.
 * An environment variable comes first, and fixed names and folders worked out from the program's
 * own location follow. Nothing here checks that a candidate exists; a wrong one just fails to load
 * later.
 */
#include "LibraryLocations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dynlib {

namespace {

// Has no folder, so the dynamic loader searches its usual places for it.
constexpr const char* kVendorVisaName = "libvisa.so";
constexpr const char* kOwnVisaName = "libk2260visa.so";
constexpr const char* kDriverName = "libkvx2260.so";

void AddFromEnvironment(std::vector<std::string>& candidates, const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset, so no empty candidate enters the list.
    if (value != nullptr && *value != '\0') {
        candidates.emplace_back(value);
    }
}

std::string BesideProgram(const char* name) {
    return (std::filesystem::path(ProgramDirectory()) / name).string();
}

// Installed, the libraries live in the project's own library folder, which the build names
// relative to the program's folder.
std::string InInstalledFolder(const char* name) {
    // Normalising works on the text alone: from /opt/app/bin, a relative folder of ../lib gives
    // /opt/app/lib.
    return (std::filesystem::path(ProgramDirectory()) / K2260_LIBRARIES_FROM_PROGRAM / name)
        .lexically_normal()
        .string();
}

} // namespace

std::string ProgramDirectory() {
    std::error_code error;
    // With an error code the call reports failure instead of throwing, and the current folder
    // stands in.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

std::vector<std::string> VisaLibraryCandidates() {
    std::vector<std::string> candidates = VisaLibraryCandidates(ProgramDirectory());
    candidates.push_back(InInstalledFolder(kOwnVisaName));
    return candidates;
}

std::vector<std::string> VisaLibraryCandidates(const std::string& folder) {
    std::vector<std::string> candidates;
    AddFromEnvironment(candidates, "K2260_VISA_LIBRARY");
    candidates.emplace_back(kVendorVisaName);
    candidates.push_back((std::filesystem::path(folder) / kOwnVisaName).string());
    return candidates;
}

std::vector<std::string> DriverLibraryCandidates() {
    std::vector<std::string> candidates;
    AddFromEnvironment(candidates, "K2260_DRIVER_LIBRARY");
    candidates.push_back(BesideProgram(kDriverName));
    candidates.push_back(InInstalledFolder(kDriverName));
    return candidates;
}

} // namespace dynlib
