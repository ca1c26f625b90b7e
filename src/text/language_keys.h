#pragma once
// The keys of the language files, one enum per section: `TextKey` for
// "OTHER", `OptionKey` for "OPTION", `MsgKey` for "MSG". Each enumerator is
// the key's number in the files ("english.ini", "chinese.ini"), which are
// fixed data; a name says what the caption is. `Language` takes only these
// types, so a bare number cannot be looked up by accident; a caption the code
// needs gets a name here first (the test `language_keys` checks that every
// name is a key of both files and that no code passes a number). The option
// dialog's captions are `TextKey`s named in "text/option_captions.h", which
// only the files that show options include.

#include <cstdint>

#include "text/language_key_types.h"

namespace tolvaro {

// Section "OTHER": captions, list items and messages.
enum class TextKey : std::int32_t {
  Blank = 0,  // in no file: the empty text (a row without a label)

  // The language's font.
  FontFamily = 20,
  FontSize = 21,  // points
  Ok = 101,
  Cancel = 102,

  // Transmit power (grid and channel editor).
  PowerHigh = 1204,
  PowerLow = 1205,
  None = 1206,  // no optional signalling, no tone
  PowerMiddle = 1221,

  // Main menu.
  MenuFile = 1000,
  MenuNew = 1001,
  MenuOpen = 1002,
  MenuSave = 1003,
  MenuSaveAs = 1004,
  MenuPrint = 1005,
  MenuExit = 1006,
  MenuModel = 1060,
  MenuModelAndBand = 1061,
  MenuEdit = 1010,
  MenuChannel = 1011,
  MenuOptions = 1021,
  MenuRadio = 1022,
  MenuDtmf = 1023,
  MenuTwoTone = 1024,
  MenuFiveTone = 1025,
  MenuScan = 2401,
  MenuAlert = 2601,
  MenuCommBook = 1804,
  MenuEmbeddedInfo = 1028,
  MenuTestData = 8001,
  MenuSettings = 1030,
  MenuSerialPort = 1031,
  MenuLanguage = 1032,
  MenuInitialSetup = 1033,
  MenuProgram = 1040,
  MenuRead = 1041,
  MenuWrite = 1042,
  MenuPassword = 1043,
  MenuView = 1020,
  MenuToolbar = 1026,
  MenuStatusBar = 1027,
  MenuHelp = 1050,
  MenuContents = 1051,
  MenuAbout = 1052,

  // Nodes of the main window's tree (scan and alert also title their editors).
  NodeOptions = 5021,
  NodeDtmf = 5023,
  NodeTwoTone = 5024,
  NodeFiveTone = 5025,
  ScanTitle = 2400,
  AlertTitle = 2600,
  NodeCommBook = 5804,
  NodeEmbeddedInfo = 5028,
  NodeTestData = 8000,

  // Main window: "File" in the title, the grid's row title "CH".
  FileLabel = 2012,
  ChannelRowTitle = 3006,

  // Channel fields: grid columns, channel editor rows, report.
  RxFrequency = 1101,
  TxFrequency = 1140,
  ChannelName = 1103,
  Step = 1104,
  Bandwidth = 1106,
  AuxMode = 1108,
  Power = 1109,
  CtcssDcs = 1107,
  Encode = 1112,
  Decode = 1113,
  Signalling = 1110,
  AuxNormal = 1202,
  AuxSpecial = 1203,

  // Language dialog.
  English = 1501,
  Chinese = 1502,
  LanguageTitle = 1503,

  // Serial port dialog.
  SerialPortTitle = 1401,
  PortLabel = 1402,
  VirtualRadio = 1403,

  // Password of the radio (dialog title and label).
  PasswordTitle = 3100,
  PasswordLabel = 3101,

  // About dialog.
  Version = 2200,
  AboutWarning = 2100,
  AboutDescription = 2101,
  AboutLicence = 2102,

  // Model and band dialog.
  ModelBandTitle = 2300,
  ModelLabel = 2301,
  BandLabel = 2302,

  // Messages of editing and of the exchange with the radio.
  FrequencyOutsideBand = 2001,
  PortCannotOpen = 2002,
  NoAnswerRetry = 2003,
  ReadDone = 2004,
  WriteDone = 2005,
  ReadFailed = 2006,
  WriteFailed = 2007,
  InfoReadFailed = 2008,
  InfoReadDone = 4200,  // the outcome of an embedded-information read that completed

  // DTMF editor.
  DtmfTitle = 1601,
  DtmfCodes = 1602,
  DtmfCodeHint = 1603,
  DtmfSeparator = 1604,
  DtmfGroupCode = 1605,
  DtmfDecodeResponse = 1606,
  DtmfFirstDigitDelay = 1607,
  DtmfPreSendDelay = 1608,
  DtmfResetTime = 1609,
  DtmfPostSendDelay = 1610,
  DtmfPauseTime = 1611,
  DtmfSideTone = 1612,
  DtmfResponseNone = 1650,
  DtmfResponseAlert = 1651,
  DtmfResponseAlertAndReply = 1653,
  DtmfAni = 1740,
  DtmfSendTime = 1741,

  // Channel editor.
  ChannelTitle = 1300,
  Offset = 1102,
  OffsetDirection = 1120,
  ExtraDisplay = 1116,
  PttIdCode = 1117,
  PttIdDecode = 1118,
  Advanced = 1119,
  ExtraDisplayOff = 1210,  // also the offset direction "off"
  ExtraDisplayFrequency = 1211,
  ExtraDisplayChannelNumber = 1212,
  ExtraDisplayName = 1214,
  ExtraDisplayNameAndFrequency = 1215,
  ExtraDisplayNameAndChannel = 1216,
  ExtraDisplayFrequencyAndChannel = 1217,
  ExtraDisplayBatteryVoltage = 1218,
  ExtraDisplayClock = 1219,
  ExtraDisplayCustomText = 1220,
  ToneInverted = 1301,
  SquelchMode = 1745,
  SquelchCarrier = 1784,
  SquelchTone = 1785,
  SquelchSignalling = 1786,
  SquelchToneAndSignalling = 1787,
  SquelchToneOrSignalling = 1788,
  DtmfPttId = 1743,
  FiveTonePttId = 1744,
  Off = 1755,  // PTT-ID, scrambler, busy lock, VOX, DTMF ANI, 5-Tone pause
  On = 1756,
  PttIdBegin = 1765,
  PttIdEnd = 1766,
  PttIdBeginAndEnd = 1767,
  Milliseconds = 1780,  // "ms" after a DTMF send time

  // DTMF and 5-Tone editors.
  KillEqualsStun = 3001,
  DtmfId = 3002,
  DtmfSpecialCall = 3003,
  FiveToneStandard = 3004,
  InformationCode = 3005,

  // Channel editor check boxes and lists.
  Scrambler = 1742,
  BusyLock = 1717,  // also an option list
  TxInhibit = 1105,
  Reverse = 1207,
  TalkAround = 1114,
  Compander = 1746,
  ScanSkip = 1111,

  // Scan editor: list labels and items.
  ScanMode = 2402,
  ScanPriority = 2403,
  ScanPriorityChannel1 = 2404,
  ScanPriorityChannel2 = 2405,
  ScanRevertChannel = 2406,
  ScanLookBackTimeA = 2407,
  ScanLookBackTimeB = 2408,
  ScanRxResumeDelay = 2409,
  ScanTxResumeDelay = 2410,
  ScanType = 2411,
  ScanWaitTime = 2412,
  ScanEntryTone = 2413,
  ScanOff = 2430,
  ScanOn = 2431,
  ScanSelected = 2432,
  ScanTalkBack = 2433,
  ScanLastCalled = 2434,
  ScanLastUsed = 2435,
  ScanNone = 2436,  // also the alert's identification type "none"
  ScanTimeOperated = 2437,
  ScanCarrierOperated = 2438,
  ScanSearch = 2439,

  // Emergency alert editor: list labels and items.
  AlarmMode = 2602,
  AlarmIdType = 2603,
  AlarmIdCode = 2604,
  AlarmTime = 2605,
  AlarmTxTime = 2606,
  AlarmRxTime = 2607,
  AlarmChannelMode = 2608,
  AlarmChannel = 2610,
  AlarmCycle = 2611,
  LoneWorker = 2612,
  LoneWorkerOn = 2613,
  LoneWorkerPreAlertTime = 2614,
  LoneWorkerResponseTime = 2615,
  AlarmOff = 2630,
  AlarmLocal = 2631,
  AlarmRemote = 2632,
  AlarmLocalAndRemote = 2633,
  AlarmSelectedChannel = 2634,
  AlarmCurrentChannel = 2635,
  AlarmCycleOff = 2636,

  // Communication book editor.
  CommBookTitle = 1800,
  CommBookName = 1801,
  CommBookImport = 1802,
  CommBookExport = 1803,
  CommBookFileFilter = 1805,

  // File dialogs.
  TextConfigurationFilter = 4600,  // "Text configurations (*.yaml)"

  // Print list and report.
  Number = 3007,  // "No."
  PrintTitle = 3008,
  ChannelInformation = 3009,

  // Importing channels from a CSV file.
  KeepOtherChannelSettings = 4150,

  // The check of a configuration: the Problems pane, the window before a
  // write, `tolvaro-cli check`, and the marks of `tolvaro-cli show`.
  ProblemsTitle = 4300,
  ChannelsSection = 4301,
  LevelError = 4302,
  LevelWarning = 4303,
  LevelNote = 4304,
  ProblemCount = 4305,  // %1 errors, %2 warnings, %3 notes
  NoProblems = 4306,
  WriteAnyway = 4307,
  ShowNotes = 4308,
  ProblemLevelColumn = 4309,
  ProblemSectionColumn = 4310,
  ProblemItemColumn = 4311,
  ProblemFieldColumn = 4312,
  ProblemTextColumn = 4313,
  NoSuchChannelMark = 4314,
  EmptyItemMark = 4315,
  CallIdCaption = 4316,
  MenuProblems = 4318,  // View menu: shows or hides the Problems pane
  ProblemValueDoesNotFit = 4320,
  ProblemNotAFrequency = 4321,
  ProblemCallIdNotDigits = 4322,
  ProblemCodeTooLong = 4323,
  ProblemCodeBadSymbol = 4324,
  ProblemNotDigits = 4325,
  ProblemNoSuchChannel = 4326,
  ProblemEmptyDtmfMemory = 4327,
  ProblemFreeTwoToneEntry = 4328,
  ProblemFreeFiveToneEntry = 4329,
  ProblemFeatureOff = 4330,
  ProblemOutsideBand = 4331,
  ProblemStepNotOffered = 4332,
  ProblemNotOffered = 4333,
  ProblemNameNotShowable = 4334,
  ProblemReverseAndTalkAround = 4335,
  ProblemBothPttIds = 4336,
  ProblemSquelchNotOffered = 4337,
  ProblemPttIdCodeEmpty = 4338,
  ProblemPasswordEmpty = 4339,
  ProblemDuplicateName = 4340,
  ProblemDuplicateChannel = 4341,
  ProblemDuplicateCallId = 4342,
  ProblemDuplicateCode = 4343,
  ProblemDuplicateTonePair = 4344,
  ProblemInactiveSetting = 4345,
  ProblemEncoderRefused = 4346,
};

// Section "OPTION": the signalling editors (2-Tone, 5-Tone, special calls).
enum class OptionKey : std::int32_t {
  Ok = 60024,
  Cancel = 60025,
  Settings = 60043,
  DecodeTable = 60044,
  Timing1 = 60045,
  Timing2 = 60046,
  Timing3 = 60047,
  Timing4 = 60048,
  SequenceType = 60049,
  DecodeResponse = 60050,
  TwoToneTitle = 60051,
  Number = 60053,  // "No."
  Tone1 = 60054,
  Tone2 = 60055,
  Tone = 60056,  // "Tone (Hz)", followed by A..D
  ResponseNone = 60057,
  ResponseAlert = 60058,
  ResponseAlertAndReply = 60059,
  SpecialCall = 60062,
  EntryNumber = 60063,
  Type = 60064,
  KillCode = 60069,
  Response = 60070,
  ToneLength = 60071,
  OwnIdentity = 60072,
  DataCall = 60073,
  GroupCall = 60074,
  IndividualCall = 60075,
  CalledCode = 60076,
  Message = 60077,
  Code = 60079,
  EntryToneLength = 60080,
  PreSendDelay = 60081,
  WakeUp = 60082,
  MessageMark = 60084,  // "Message:" before a data call's text in the 5-Tone table
  ToneFrequencies = 60085,
  ToneLengthLabel = 60086,
  GroupDigit = 60087,
  RepeatDigit = 60088,
  StunCode = 60093,
  InformationCode = 60095,
  Function = 60096,
  InfoCode = 60097,
  FunctionNone = 60098,
  Emergency = 60099,
  WakeUpCodeMissing = 60300,
  InfoCodesClash = 60301,
  PttIdBegin = 60302,
  PttIdEnd = 60303,
  TwoToneName = 60304,
  EntryName = 60305,
  InfoName = 60306,
  ResetTime = 60307,
  PostSendDelay = 60308,
  PauseTime = 60309,
  FirstDigitDelay = 60310,
  PauseLength = 60311,
  SideTone = 60312,
  Separator = 60313,
  PauseCode = 60314,
  DecodeTime = 60315,
  SeparatorNone = 60318,
};

// Section "MSG": questions and refusals. Its keys are four hexadecimal digits
// ("9001", "900C"), so each value is that number written in hexadecimal.
enum class MsgKey : std::uint16_t {
  SaveChangesFirst = 0x9001,
  CodesNeedFiveDigits = 0x900C,
  MessageTooLong = 0x900D,
  WriteWithProblems = 0x9140,  // %1 errors, %2 warnings: write anyway?
  WriteRefused = 0x9141,       // the command line's refusal of a configuration with errors
};

}  // namespace tolvaro
