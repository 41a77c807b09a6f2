// The segment (126), sequence (121) and frequency-list (125) panels. Their controls are laid
// out here in the groups the panels name, on the frame the settings panels share: title strip
// at the top, body frame below it, and the INIT:IMMediate / Output / Abort row at the bottom.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

#include <iterator>

namespace resources::templates {

namespace {

constexpr Place kTitlePlace{8, 6, 164, 14};
constexpr Place kBodyPlace{8, 20, 164, 138};

// Group boxes span the body frame's inside.
constexpr int kGroupLeft = 12;
constexpr int kGroupWidth = 156;

// Rows inside a group: left label, narrow edit with its spin arrows, then a right-hand control.
constexpr int kRowLabelX = 16;
constexpr int kRowLabelWidth = 54;
constexpr int kRowEditX = 71;
constexpr int kRowEditWidth = 20;
constexpr int kRowArrowsX = kRowEditX + kRowEditWidth;
constexpr int kRowRightX = 108;
constexpr int kRowRightWidth = 56;
constexpr int kLabelDrop = 2; // a label's text line sits 2 units below its edit's top

gui::DialogTemplate ListPanel(int id, int titleId, int bodyId,
                              std::vector<gui::ControlTemplate> body, int initId, int outputId,
                              int abortId) {
    std::vector<gui::ControlTemplate> controls = {Surface(titleId, kTitlePlace),
                                                  Surface(bodyId, kBodyPlace)};
    controls.insert(controls.end(), std::make_move_iterator(body.begin()),
                    std::make_move_iterator(body.end()));
    controls.push_back(PushButton(initId, "INIT:IMMediate", {8, 161, 61, 14}));
    controls.push_back(OwnerDrawn(outputId, {76, 161, 47, 14}));
    controls.push_back(PushButton(abortId, "Abort", {129, 161, 43, 14}));
    return Panel(id, std::move(controls));
}

// The name group of the segment and sequence panels: a two-line label, the name box and the
// send button on the first row, show and remove on the second.
std::vector<gui::ControlTemplate> NameGroup(std::string caption, std::string label, int nameId,
                                            int showId, std::string show, int removeId,
                                            std::string remove, int sendId, std::string send) {
    return {
        GroupBox(std::move(caption), {kGroupLeft, 22, kGroupWidth, 48}),
        Label(kUnnamed, std::move(label), {kRowLabelX, 31, 40, 16}),
        Edit(nameId, {58, 33, 52, 12}),
        PushButton(sendId, std::move(send), {112, 32, 52, 14}),
        PushButton(showId, std::move(show), {kRowLabelX, 51, 72, 14}),
        PushButton(removeId, std::move(remove), {92, 51, 72, 14}),
    };
}

// The file group at the foot of the body: Get File and Save File side by side.
std::vector<gui::ControlTemplate> FileGroup(std::string caption, int top, int getId, int saveId) {
    return {
        GroupBox(std::move(caption), {kGroupLeft, top, kGroupWidth, 32}),
        PushButton(getId, "Get File", {24, top + 12, 60, 14}),
        PushButton(saveId, "Save File", {96, top + 12, 60, 14}),
    };
}

// A counter row: label, edit box and spin arrows.
std::vector<gui::ControlTemplate> CounterRow(std::string label, int editId, int arrowsId, int y) {
    return {
        Label(kUnnamed, std::move(label), {kRowLabelX, y + kLabelDrop, kRowLabelWidth, 8}),
        Edit(editId, {kRowEditX, y, kRowEditWidth, 12}),
        SpinArrows(arrowsId, kRowArrowsX, y),
    };
}

void Append(std::vector<gui::ControlTemplate>& to, std::vector<gui::ControlTemplate> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

gui::DialogTemplate MakeSegListPanelTemplate() {
    using namespace ids::seglist;
    auto body =
        NameGroup("Segment List", "Waveform\nSeg Name:", kName, kShowSegments, "Show  Segments",
                  kRemoveSegment, "Remove Segment", kSendSegment, "Send Segment");
    Append(body, {GroupBox("Segment Edit", {kGroupLeft, 72, kGroupWidth, 48})});
    Append(body, CounterRow("Max Points:", kPointCount, kPointCountArrows, 84));
    Append(body,
           {PushButton(kShowWaveform, "Show Waveform", {kRowRightX, 83, kRowRightWidth, 14})});
    Append(body, CounterRow("Current Point:", kCurrentPoint, kCurrentPointArrows, 102));
    Append(body, {OwnerDrawn(kPointValue, {kRowRightX, 102, kRowRightWidth, 12})});
    Append(body, FileGroup("Segment File Load/Save", 122, kGetFile, kSaveFile));
    return ListPanel(ids::kIddSegListPanel, kTitle, kBodyFrame, std::move(body), kInit, kOutput,
                     kAbort);
}

gui::DialogTemplate MakeSeqListPanelTemplate() {
    using namespace ids::seqlist;
    // Right-hand column of the edit group: a short label and its control.
    constexpr int kRightLabelX = 104;
    constexpr int kRightLabelWidth = 20;
    constexpr int kRightControlX = 125;
    constexpr int kRightControlWidth = 39;
    auto body =
        NameGroup("Sequence List", "Waveform\nSeq Name:", kName, kShowSequence, "Show  Sequence",
                  kRemoveSequence, "Remove Sequence", kSendSequence, "Send Sequence");
    Append(body, {GroupBox("SequenceEdit", {kGroupLeft, 72, kGroupWidth, 48})});
    Append(body, CounterRow("Max Entries:", kEntryCount, kEntryCountArrows, 84));
    Append(body, {
                     Label(kUnnamed, "Reps:", {kRightLabelX, 86, kRightLabelWidth, 8}),
                     OwnerDrawn(kReps, {kRightControlX, 84, kRightControlWidth, 12}),
                 });
    Append(body, CounterRow("Current Entry:", kCurrentEntry, kCurrentEntryArrows, 102));
    Append(body, {
                     Label(kUnnamed, "Seg:", {kRightLabelX, 104, kRightLabelWidth, 8}),
                     Edit(kSegmentName, {kRightControlX, 102, kRightControlWidth, 12}),
                 });
    Append(body, FileGroup("Sequence File Load/Save", 122, kGetFile, kSaveFile));
    return ListPanel(ids::kIddSeqListPanel, kTitle, kBodyFrame, std::move(body), kInit, kOutput,
                     kAbort);
}

gui::DialogTemplate MakeFreqListPanelTemplate() {
    using namespace ids::freqlist;
    std::vector<gui::ControlTemplate> body = {
        GroupBox("Frequency List Editor", {kGroupLeft, 26, kGroupWidth, 76})};
    Append(body, CounterRow("Max Points:", kPointCount, kPointCountArrows, 40));
    Append(body, CounterRow("Current Point:", kCurrentPoint, kCurrentPointArrows, 58));
    Append(body, {
                     OwnerDrawn(kFrequency, {kRowRightX, 58, kRowRightWidth, 12}),
                     PushButton(kSendList, "Send Frequency List", {40, 80, 100, 14}),
                 });
    Append(body, FileGroup("Frequency List File Load/Save", 112, kGetFile, kSaveFile));
    return ListPanel(ids::kIddFreqListPanel, kTitle, kBodyFrame, std::move(body), kInit, kOutput,
                     kAbort);
}

} // namespace resources::templates
