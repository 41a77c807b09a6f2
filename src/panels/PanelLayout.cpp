/*
 * Holds one constant record per panel, from which CPanelDialog takes its template, title, frames
 * and common row. The fields are filled by position and nearly all are plain integers, so two
 * swapped ids would still compile; keep to the order of the struct. Records with body frames fill
 * a vector at run time during static initialisation, so a static object in another source file
 * cannot rely on them in its constructor.
 */
#include "panels/PanelLayout.h"

#include "resources/ResourceIds.h"

namespace panel_layouts {

namespace ids = resources::ids;

// The Main panel has no title strip; it attaches its own frames (its top box holds bitmaps).
const PanelLayout kMain{ids::str::kMainPanelName, ids::kIddMainPanel, 0, {}, ids::main::kInit,
                        ids::main::kOutput,       ids::main::kAbort};
// The closing false is initSendsFskFrequencies: with it, InitImmediate leaves out the FSK pair
// even in mode 4.
const PanelLayout kFrequency{
    ids::str::kFreqPanelName, ids::kIddFreqPanel, ids::freq::kTitle, {ids::freq::kBodyFrame},
    ids::freq::kInit,         ids::freq::kOutput, ids::freq::kAbort, false};
const PanelLayout kModulation{ids::str::kModPanelName, ids::kIddModPanel, ids::mod::kTitle,
                              {ids::mod::kBodyFrame},  ids::mod::kInit,   ids::mod::kOutput,
                              ids::mod::kAbort};
const PanelLayout kCompanion{ids::str::kOutpAmpPanelName, ids::kIddOutpAmpPanel,
                             ids::outpamp::kTitle,        {ids::outpamp::kBodyFrame},
                             ids::outpamp::kInit,         ids::outpamp::kOutput,
                             ids::outpamp::kAbort};
// The button ids left out default to 0, so no output toggle is created and OnNotify matches none
// of the common row's buttons.
const PanelLayout kStatus{
    ids::str::kStatusPanelName,
    ids::kIddStatusPanel,
    ids::status::kTitle,
    {ids::status::kErrorQueueFrame, ids::status::kStatusFrame, ids::status::kInnerStatusFrame}};
const PanelLayout kSegmentList{ids::str::kSegListPanelName, ids::kIddSegListPanel,
                               ids::seglist::kTitle,        {ids::seglist::kBodyFrame},
                               ids::seglist::kInit,         ids::seglist::kOutput,
                               ids::seglist::kAbort};
const PanelLayout kSequenceList{ids::str::kSeqListPanelName, ids::kIddSeqListPanel,
                                ids::seqlist::kTitle,        {ids::seqlist::kBodyFrame},
                                ids::seqlist::kInit,         ids::seqlist::kOutput,
                                ids::seqlist::kAbort};
const PanelLayout kFrequencyList{ids::str::kFreqListPanelName, ids::kIddFreqListPanel,
                                 ids::freqlist::kTitle,        {ids::freqlist::kBodyFrame},
                                 ids::freqlist::kInit,         ids::freqlist::kOutput,
                                 ids::freqlist::kAbort};

} // namespace panel_layouts
