#pragma once

#include <string>
#include <vector>

// Where each panel keeps what all panels share: its name, its template, the title strip and
// body frames, and the INIT:IMMediate / Output OFF/ON / Abort row (0 where it has none).
struct PanelLayout {
    int nameStringId = 0;
    int templateId = 0;
    int titleStrip = 0;
    std::vector<int> bodyFrames;
    int initButton = 0;
    int outputToggle = 0;
    int abortButton = 0;
    // The Frequency panel sends the FSK frequencies itself whenever one is entered.
    bool initSendsFskFrequencies = true;
};

namespace panel_layouts {
extern const PanelLayout kMain;
extern const PanelLayout kFrequency;
extern const PanelLayout kModulation;
extern const PanelLayout kCompanion;
extern const PanelLayout kStatus;
extern const PanelLayout kSegmentList;
extern const PanelLayout kSequenceList;
extern const PanelLayout kFrequencyList;
} // namespace panel_layouts
