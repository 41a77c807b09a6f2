#pragma once

// The instrument values a two-state toggle stands for: value0 in state 0, value1 in state 1.
// Owned by the panel dialog; the toggle refers to it.
struct CValuePair {
    double value0 = 0;
    double value1 = 1;
};
