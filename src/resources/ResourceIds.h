/*
 * Holds compile-time integers that tie the template builders, the menu and the lookups together by
 * number. A dialog id is stored in its template and is also the key in the catalog, while a
 * control id enters a template through helpers such as Edit and PushButton. The list panel
 * builders open one dialog's namespace inside the function body, so a short name such as kInit
 * resolves to that dialog's number. Opening two namespaces that share a name would make the name
 * ambiguous.
 */
#pragma once

// The numeric ids of the resource file: dialog templates, the controls of each dialog, menu
// commands, string-table entries, bitmaps, the icon and the menu. Control ids are grouped by
// dialog because several of them (1044, 1072, ...) mean different things on different panels.

namespace resources::ids {

// Dialog templates.
inline constexpr int kIddAbout = 100;
// A dialog id must be unique among the templates, because the catalog keeps only the first
// template it receives for an id.
inline constexpr int kIddStatusPanel = 106;
inline constexpr int kIddSelectInstrument = 107;
inline constexpr int kIddRealNumber = 111;
inline constexpr int kIddIntNumber = 112;
inline constexpr int kIddFreqPanel = 113;
inline constexpr int kIddDefinedLists = 116;
inline constexpr int kIddMainPanel = 118;
inline constexpr int kIddWaveform = 119;
inline constexpr int kIddSeqListPanel = 121;
inline constexpr int kIddModPanel = 124;
inline constexpr int kIddFreqListPanel = 125;
inline constexpr int kIddSegListPanel = 126;
inline constexpr int kIddOutpAmpPanel = 128;
// Beyond the resource file's own: the I/O trace window with its SCPI console.
inline constexpr int kIddIoTrace = 129;
// Beyond the resource file's own: the waveform builder.
inline constexpr int kIddWaveformBuilder = 130;

// Menu, bitmaps and icon.
inline constexpr int kIdrMainMenu = 102;
// Bitmap numbers lie among the dialog numbers without clashing, since Windows resources are told
// apart by type as well as by id.
inline constexpr int kIdbMakerLogo = 104;
inline constexpr int kIdbPlugAndPlayLogo = 105;
// Equal to kIdCancel, which does no harm: one names an icon, the other a button.
inline constexpr int kIdiApplication = 2;

// The standard button ids every dialog shares.
inline constexpr int kIdOk = 1;
// On Windows, 1 and 2 are IDOK and IDCANCEL, which the dialog manager can send by itself for Enter
// and Esc, so no other control should take these numbers.
inline constexpr int kIdCancel = 2;

// Menu commands.
namespace cmd {
// The command ids all lie above 32767. A signed 16-bit variable would turn 32771 into -32765, so
// keep them in an int or an unsigned type.
inline constexpr int kSelfTest = 32771;
inline constexpr int kSync = 32772;
inline constexpr int kReset = 32774;
inline constexpr int kHelpContents = 32775;
inline constexpr int kAbout = 32776;
// Two items of the Panels menu carry this command, so a search by command id cannot tell them
// apart.
inline constexpr int kStatusPanel = 32778;
inline constexpr int kExit = 32779;
inline constexpr int kFreqListPanel = 32781;
inline constexpr int kSeqListPanel = 32783;
inline constexpr int kOutpAmpPanel = 32784;
inline constexpr int kModPanel = 32785;
inline constexpr int kMainPanel = 33000;
inline constexpr int kFreqPanel = 33001;
inline constexpr int kSegListPanel = 33003;
// Beyond the resource file's own.
inline constexpr int kSaveSetup = 33101;
// The added commands form a run from 33101 to 33104, above the highest of the others, 33003.
inline constexpr int kRecallSetup = 33102;
inline constexpr int kIoTrace = 33103;
inline constexpr int kWaveformBuilder = 33104;
} // namespace cmd

// String-table entries.
namespace str {
// Panel names follow no pattern: this one is 6 while the others lie between 3001 and 3065, so a
// name's id cannot be worked out from the panel's dialog or command id.
inline constexpr int kStatusPanelName = 6;
inline constexpr int kTimeOut = 8;
inline constexpr int kInstrumentErrorFormat = 9;
inline constexpr int kIdentity = 12;
inline constexpr int kFrameTitle = 109;
inline constexpr int kCompanionProbeFailed = 110;
inline constexpr int kMainPanelName = 3001;
inline constexpr int kSeqListPanelName = 3007;
inline constexpr int kFreqListPanelName = 3011;
// DC to ramp run from 3022 to 3026, but the arbitrary function is 3035. Counting on from here goes
// wrong at the sixth entry: kFunctionDc + 5 is 3027, the name of the segment list panel.
inline constexpr int kFunctionDc = 3022;
inline constexpr int kFunctionSine = 3023;
inline constexpr int kFunctionSquare = 3024;
inline constexpr int kFunctionTriangle = 3025;
inline constexpr int kFunctionRamp = 3026;
inline constexpr int kSegListPanelName = 3027;
inline constexpr int kFreqPanelName = 3029;
// Four modes are consecutive and FSK stands apart at 3042. kFreqModeContinuous + 4 is 3035, which
// is kFunctionArb.
inline constexpr int kFreqModeContinuous = 3031;
inline constexpr int kFreqModeFixed = 3032;
inline constexpr int kFreqModeSweep = 3033;
inline constexpr int kFreqModeList = 3034;
inline constexpr int kFunctionArb = 3035;
// The six reference sources are consecutive, 3036 to 3041, and the next number already belongs to
// a frequency mode.
inline constexpr int kRefSourceInt1 = 3036;
inline constexpr int kRefSourceInt2 = 3037;
inline constexpr int kRefSourceExternal = 3038;
inline constexpr int kRefSourceClk10 = 3039;
inline constexpr int kRefSourceEclTrig0 = 3040;
inline constexpr int kRefSourceEclTrig1 = 3041;
inline constexpr int kFreqModeFsk = 3042;
// Off comes directly before on, and disabled before enabled at 3098 and 3099.
inline constexpr int kOutputOff = 3043;
inline constexpr int kOutputOn = 3044;
inline constexpr int kFskSourceExternal = 3045;
inline constexpr int kFskSourceTtlTrig0 = 3046;
inline constexpr int kFskSourceTtlTrig1 = 3047;
inline constexpr int kFskSourceTtlTrig2 = 3048;
inline constexpr int kFskSourceTtlTrig3 = 3049;
inline constexpr int kFskSourceTtlTrig4 = 3050;
// The trigger lines jump here from 3050 to 3056, so a line number cannot simply be added to the
// first id: kFskSourceTtlTrig0 + 5 gives 3051, not 3056.
inline constexpr int kFskSourceTtlTrig5 = 3056;
inline constexpr int kFskSourceTtlTrig6 = 3057;
inline constexpr int kFskSourceTtlTrig7 = 3058;
inline constexpr int kEditModeStartStop = 3059;
inline constexpr int kEditModeStartSpan = 3060;
inline constexpr int kEditModeCenterSpan = 3061;
inline constexpr int kEditModeStartCenter = 3062;
inline constexpr int kEditModeCenterStop = 3063;
inline constexpr int kOutpAmpPanelName = 3064;
inline constexpr int kModPanelName = 3065;
// The units are consecutive from 3084 to 3089; the filter texts start right after them.
inline constexpr int kUnitsVolts = 3084;
inline constexpr int kUnitsDbm = 3085;
inline constexpr int kUnitsVPeakToPeak = 3086;
inline constexpr int kUnitsVPeak = 3087;
inline constexpr int kUnitsVRms = 3088;
inline constexpr int kUnitsWatts = 3089;
inline constexpr int kFilterOff = 3090;
inline constexpr int kFilter250kHz = 3091;
inline constexpr int kFilter10MHz = 3092;
// The sixth edit mode is separated from the other five, 3059 to 3063. kEditModeStartStop + 5 would
// be 3064, the name of another panel.
inline constexpr int kEditModeStopSpan = 3093;
// These four are not sorted by resistance: the order is 50, 75, 1 meg and 0 ohms.
inline constexpr int kImpedance50Ohms = 3094;
inline constexpr int kImpedance75Ohms = 3095;
inline constexpr int kImpedance1MegOhm = 3096;
inline constexpr int kImpedance0Ohm = 3097;
inline constexpr int kModulationDisabled = 3098;
inline constexpr int kModulationEnabled = 3099;
inline constexpr int kDeviationDegrees = 3100;
inline constexpr int kDeviationRadians = 3101;
// Here 75 ohms comes before 50, the reverse of kImpedance50Ohms and kImpedance75Ohms, so an offset
// into one pair picks the wrong text in the other.
inline constexpr int kOutputImpedance75Ohms = 3124;
inline constexpr int kOutputImpedance50Ohms = 3125;
inline constexpr int kFreqRangeLow = 3131;
inline constexpr int kFreqRangeHigh = 3132;
inline constexpr int kPmSourceDigitalPort = 3137;
inline constexpr int kPmSourceInternal = 3138;
inline constexpr int kPmSourceVxiLocalBus = 3139;
inline constexpr int kPmSourceVxiDataBus = 3140;
inline constexpr int kPolarityPositive = 3264;
inline constexpr int kPolarityNegative = 3265;
inline constexpr int kAttenuation0dB = 3266;
inline constexpr int kAttenuation20dB = 3267;
inline constexpr int kSpacingLog = 3268;
inline constexpr int kSpacingLinear = 3269;
inline constexpr int kAppTitle = 57344;
} // namespace str

// Select Instrument dialog (107).
namespace select {
inline constexpr int kResourceList = 1042;
} // namespace select

// About dialog (100).
namespace about {
inline constexpr int kDriverLine = 1232;
inline constexpr int kFirmwareLine = 1233;
} // namespace about

// Real Number (111) and Integer Number (112) dialogs.
namespace number {
// One pair of ids covers both dialogs, so code can address the label and the edit box the same way
// in either. A change here affects both templates.
inline constexpr int kRangeLabel = 1064;
inline constexpr int kValueEdit = 1065;
} // namespace number

// Currently Defined Lists dialog (116).
namespace defined {
inline constexpr int kNameList = 1147;
} // namespace defined

// Waveform display (119).
namespace waveform {
inline constexpr int kPlot = 1217;
inline constexpr int kYMaxLabel = 1228;
inline constexpr int kYMinLabel = 1229;
inline constexpr int kXStartLabel = 1230;
inline constexpr int kXEndLabel = 1231;
} // namespace waveform

// Main panel (118).
namespace main {
inline constexpr int kTopBox = 1000;
inline constexpr int kPlugAndPlayLogo = 1001;
inline constexpr int kMakerLogo = 1002;
inline constexpr int kActiveLamp = 1004;
inline constexpr int kInstrumentRow = 1006;
inline constexpr int kSlotLabel = 1007;
inline constexpr int kSlotBox = 1010;
inline constexpr int kResourceBox = 1011;
inline constexpr int kBodyFrame = 1012;
// Init, Output and Abort recur under the same names on seven panels, each time with other numbers:
// Init is 1044 here and 1121 on the Frequency panel. Take the id from the namespace of the panel
// being handled.
inline constexpr int kInit = 1044;
inline constexpr int kAmplitude = 1071;
// The same number is the spacing control on the Frequency panel, the output 2 state on panel 128
// and Remove Sequence on the sequence panel.
inline constexpr int kAbort = 1072;
inline constexpr int kPolarity = 1073;
inline constexpr int kOffset = 1074;
inline constexpr int kAmplitudeUnit = 1075;
inline constexpr int kFixedFreq = 1099;
inline constexpr int kOutput = 1100;
inline constexpr int kFunctionLabel = 1151;
// This label and the next, 1160 and 1161, fall in a gap of the Frequency panel's label numbers.
// That is allowed because ids need to be unique only within one dialog.
inline constexpr int kFixedFreqLabel = 1160;
inline constexpr int kFixedFreqHzLabel = 1161;
inline constexpr int kPolarityLabel = 1164;
inline constexpr int kApplyLoad = 1218;
inline constexpr int kFilter = 1219;
inline constexpr int kOutputImpedance = 1221;
inline constexpr int kFreqModeLabel = 1222;
inline constexpr int kOffsetLabel = 1223;
inline constexpr int kSettingsFrame = 2002;
inline constexpr int kFunction = 2006;
inline constexpr int kFreqMode = 2007;
} // namespace main

// Frequency panel (113).
namespace freq {
inline constexpr int kSweepTime = 1044;
inline constexpr int kSpacing = 1072;
// Start, stop, center and span keep this order in three runs: values from 1077, name labels from
// 1152 and Hz labels from 1156. For stop these are 1078, 1153 and 1157.
inline constexpr int kStartFreq = 1077;
inline constexpr int kStopFreq = 1078;
inline constexpr int kCenterFreq = 1079;
inline constexpr int kFreqSpan = 1080;
inline constexpr int kFskFreq1 = 1081;
inline constexpr int kAbort = 1082;
inline constexpr int kTitle = 1083;
inline constexpr int kBodyFrame = 1084;
// Not adjacent to kFskFreq1, which is 1081, although the two labels are adjacent at 1199 and 1200.
inline constexpr int kFskFreq2 = 1085;
inline constexpr int kFreqRange = 1086;
inline constexpr int kInit = 1121;
inline constexpr int kOutput = 1122;
inline constexpr int kFskKeySource = 1123;
inline constexpr int kExternalFreq = 1124;
inline constexpr int kRefSource = 1125;
inline constexpr int kExternalFreqLabel = 1150;
inline constexpr int kStartFreqLabel = 1152;
inline constexpr int kStopFreqLabel = 1153;
inline constexpr int kCenterFreqLabel = 1154;
inline constexpr int kFreqSpanLabel = 1155;
inline constexpr int kStartHzLabel = 1156;
inline constexpr int kStopHzLabel = 1157;
inline constexpr int kCenterHzLabel = 1158;
inline constexpr int kSpanHzLabel = 1159;
inline constexpr int kFreqRangeLabel = 1162;
inline constexpr int kFskKeySourceLabel = 1163;
inline constexpr int kEditMode = 1165;
inline constexpr int kEditModeLabel = 1166;
inline constexpr int kFskFreq1Label = 1199;
inline constexpr int kFskFreq2Label = 1200;
inline constexpr int kSweepTimeLabel = 1201;
} // namespace freq

// Modulation panel (124).
namespace mod {
inline constexpr int kTitle = 1088;
inline constexpr int kBodyFrame = 1089;
inline constexpr int kSource = 1108;
inline constexpr int kState = 1109;
inline constexpr int kDeviation = 1113;
inline constexpr int kUnits = 1114;
inline constexpr int kInit = 1118;
// Abort sits between Init and Output here, so the order of the three differs from that of the
// segment list panel.
inline constexpr int kAbort = 1119;
inline constexpr int kOutput = 1120;
inline constexpr int kSourceLabel = 1224;
inline constexpr int kDeviationLabel = 1225;
inline constexpr int kUnitsLabel = 1226;
} // namespace mod

// Companion-module panel (128).
namespace outpamp {
inline constexpr int kInput1Attenuation = 1046;
inline constexpr int kInput2Attenuation = 1047;
inline constexpr int kOutput2Attenuation = 1048;
inline constexpr int kOutput2State = 1072;
inline constexpr int kOutput2Offset = 1203;
inline constexpr int kInput1Impedance = 1204;
inline constexpr int kInput2Impedance = 1205;
inline constexpr int kOutput2Impedance = 1206;
inline constexpr int kOutput3Impedance = 1207;
// The numbering skips 1208, so the id for output 4 is not the one for output 3 plus 1.
inline constexpr int kOutput4Impedance = 1209;
inline constexpr int kInit = 1211;
inline constexpr int kOutput = 1212;
inline constexpr int kAbort = 1213;
inline constexpr int kTitle = 1214;
inline constexpr int kBodyFrame = 1215;
} // namespace outpamp

// Status panel (106).
namespace status {
// This group has no Init, Output or Abort ids, unlike the groups of the seven settings and list
// panels.
inline constexpr int kReadErrorQueue = 1015;
inline constexpr int kErrorNumber = 1016;
inline constexpr int kErrorMessage = 1017;
inline constexpr int kTitle = 1018;
inline constexpr int kReadStatus = 1020;
inline constexpr int kClearStatus = 1021;
inline constexpr int kStatusByte = 1022;
inline constexpr int kStatusFrame = 1024;
inline constexpr int kErrorQueueFrame = 1026;
inline constexpr int kInnerStatusFrame = 1027;
} // namespace status

// Segment list panel (126).
namespace seglist {
inline constexpr int kShowWaveform = 1044;
inline constexpr int kName = 1181;
inline constexpr int kShowSegments = 1182;
inline constexpr int kRemoveSegment = 1183;
inline constexpr int kSendSegment = 1184;
// On this panel the arrows of a counter are its edit id plus 2: 1185 goes with 1187 and 1186 with
// 1188.
inline constexpr int kPointCount = 1185;
inline constexpr int kCurrentPoint = 1186;
inline constexpr int kPointCountArrows = 1187;
inline constexpr int kCurrentPointArrows = 1188;
inline constexpr int kPointValue = 1189;
inline constexpr int kGetFile = 1191;
inline constexpr int kSaveFile = 1192;
inline constexpr int kInit = 1193;
inline constexpr int kOutput = 1194;
inline constexpr int kAbort = 1195;
// The frame is numbered before the title, while ListPanel takes the title id first. Both are plain
// ints, so a swap would compile and exchange the two places.
inline constexpr int kBodyFrame = 1196;
inline constexpr int kTitle = 1197;
} // namespace seglist

// Sequence list panel (121).
namespace seqlist {
inline constexpr int kReps = 1044;
inline constexpr int kRemoveSequence = 1072;
inline constexpr int kSendSequence = 1112;
// Save comes before Get here, the reverse of the other two list panels. FileGroup expects the Get
// id first, so pass these by name and not by numeric order.
inline constexpr int kSaveFile = 1127;
inline constexpr int kGetFile = 1128;
// The plus 2 rule of the other list panels does not hold here: the edit box 1145 belongs to arrows
// 1132, and 1146 to 1133.
inline constexpr int kEntryCountArrows = 1132;
inline constexpr int kCurrentEntryArrows = 1133;
inline constexpr int kInit = 1134;
// Abort precedes Output in number, yet ListPanel takes Init, Output, Abort in that order.
inline constexpr int kAbort = 1135;
inline constexpr int kOutput = 1136;
inline constexpr int kName = 1143;
inline constexpr int kEntryCount = 1145;
inline constexpr int kCurrentEntry = 1146;
inline constexpr int kShowSequence = 1148;
inline constexpr int kSegmentName = 1198;
// The title and frame lie far from the panel's other ids, which run from 1044 to 1198, so a range
// check over those would miss them.
inline constexpr int kTitle = 2063;
inline constexpr int kBodyFrame = 2064;
} // namespace seqlist

// Frequency list panel (125).
namespace freqlist {
// As on the segment panel, each counter's arrows are its edit id plus 2, here 1169 and 1170.
inline constexpr int kPointCount = 1167;
inline constexpr int kCurrentPoint = 1168;
inline constexpr int kPointCountArrows = 1169;
inline constexpr int kCurrentPointArrows = 1170;
inline constexpr int kFrequency = 1171;
inline constexpr int kSendList = 1172;
inline constexpr int kGetFile = 1174;
inline constexpr int kSaveFile = 1175;
inline constexpr int kInit = 1176;
inline constexpr int kOutput = 1177;
inline constexpr int kAbort = 1178;
inline constexpr int kBodyFrame = 1179;
inline constexpr int kTitle = 1180;
} // namespace freqlist

// I/O trace window (129).
namespace trace {
// The trace window uses 1301 to 1309 without gaps, and no other group has ids in that range.
inline constexpr int kEntries = 1301;
inline constexpr int kClear = 1302;
inline constexpr int kCopy = 1303;
inline constexpr int kSave = 1304;
inline constexpr int kSaveScript = 1305;
inline constexpr int kQueriesAsComments = 1306;
inline constexpr int kCommand = 1307;
inline constexpr int kSend = 1308;
inline constexpr int kConsole = 1309;
} // namespace trace

// Waveform builder (130).
namespace wavebuilder {
// The builder's ids run without gaps from 1401 to 1419, again apart from the other groups. Names
// such as kSource, kOffset and kSend also occur in other groups with different numbers.
inline constexpr int kSource = 1401;
inline constexpr int kFilePath = 1402;
inline constexpr int kBrowse = 1403;
inline constexpr int kChannel = 1404;
inline constexpr int kSourceInfo = 1405;
inline constexpr int kFormula = 1406;
inline constexpr int kLoad = 1407;
inline constexpr int kPoints = 1408;
inline constexpr int kScaling = 1409;
inline constexpr int kPeak = 1410;
inline constexpr int kOffset = 1411;
inline constexpr int kPreview = 1412;
inline constexpr int kPlot = 1413;
inline constexpr int kSummary = 1414;
inline constexpr int kName = 1415;
inline constexpr int kSend = 1416;
inline constexpr int kToSegmentPanel = 1417;
inline constexpr int kSave = 1418;
inline constexpr int kClose = 1419;
} // namespace wavebuilder

} // namespace resources::ids
