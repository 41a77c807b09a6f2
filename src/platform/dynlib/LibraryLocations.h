#pragma once

#include <string>
#include <vector>

// Where the front panel looks for the libraries it loads, in order. The names are the only
// platform-specific part of loading; a Windows build replaces LibraryLocations.cpp.
namespace dynlib {

// K2260_VISA_LIBRARY, a vendor VISA by its usual name, then our VISA beside the program (the
// build tree), then in the project's library folder of an installed program.
std::vector<std::string> VisaLibraryCandidates();
// The same order with our VISA in `folder` (the driver looks beside itself).
std::vector<std::string> VisaLibraryCandidates(const std::string& folder);

// K2260_DRIVER_LIBRARY, then the driver beside the program, then in the installed folder.
std::vector<std::string> DriverLibraryCandidates();

// The folder of the running program.
std::string ProgramDirectory();

} // namespace dynlib
