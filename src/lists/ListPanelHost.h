#pragma once

#include "lists/ListRecords.h"
#include "panels/PanelHost.h"

// What a list panel reaches besides what every panel does: the three list records, which the
// application holds so that they outlive the panels.
class CListPanelHost : public CPanelHost {
public:
    virtual SegmentRecord& Segment() = 0;
    virtual SequenceRecord& Sequence() = 0;
    virtual FrequencyListRecord& FrequencyList() = 0;
    // Loads the segment record into the waveform display and shows it.
    virtual void ShowWaveform() = 0;

protected:
    ~CListPanelHost() = default;
};
