#pragma once

#include <span>
#include <string>

// The voltage list a segment is sent with: "%f," for every point but the last, "%f " (one
// blank) for the last, in the C locale; 0, 1.5 and -0.25 give "0.000000,1.500000,-0.250000 ".
std::string SegmentVoltageList(std::span<const double> volts);
