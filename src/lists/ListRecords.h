#pragma once

#include <array>
#include <cstdint>
#include <string>

// The working data of the three list editors, held by the application so that it outlives the
// panels. Elements are numbered from 1; index 0 is unused.
inline constexpr int kMaxListElements = 100;

struct SegmentRecord {
    int16_t pointCount = 0;   // 4..100 once the panel was opened
    int16_t currentPoint = 0; // 1..pointCount
    std::string name;
    std::array<double, kMaxListElements + 1> points{}; // volts
};

struct SequenceRecord {
    int16_t entryCount = 0;   // 1..100 once the panel was opened
    int16_t currentEntry = 0; // 1..entryCount
    // Also the user waveform that INIT:IMMediate selects while the function is USER.
    std::string name;
    std::array<int16_t, kMaxListElements + 1> repetitions{}; // 0: not yet set, shown as 1
    std::array<std::string, kMaxListElements + 1> segments;
};

struct FrequencyListRecord {
    int16_t pointCount = 0;                                 // 1..100 once the panel was opened
    int16_t currentPoint = 0;                               // 1..pointCount
    std::array<double, kMaxListElements + 1> frequencies{}; // hertz
};
