#pragma once

#include <exception>

// Raised by the live instrument when a driver call answers a negative status. It carries
// nothing: the handler reads the status with CInstrument::GetLastStatus().
class CInstrumentError : public std::exception {
public:
    const char* what() const noexcept override { return "instrument driver reported an error"; }
};
