#pragma once
// The option dialog's captions (section "OTHER" of the language files): its
// title, list labels, check boxes and list items, as `TextKey`s named by
// their numbers in the files. They are kept apart from "text/language_keys.h"
// so that a new option caption recompiles the option dialog, the report and
// the listing, not every file that names a caption. A new caption takes a
// free 17xx number and goes into every language file (the test
// `language_keys` checks both files for each name here).

#include "text/language_key_types.h"

namespace tolvaro::option_caption {

inline constexpr TextKey kOptionsTitle{1701};
inline constexpr TextKey kDisplayMode{1702};
inline constexpr TextKey kDualWatch{1703};
inline constexpr TextKey kPowerOnChannel{1704};
inline constexpr TextKey kSquelchLevel{1705};
inline constexpr TextKey kVoxLevel{1706};
inline constexpr TextKey kBatterySave{1707};
inline constexpr TextKey kVoxDelay{1708};
inline constexpr TextKey kBacklight{1709};
inline constexpr TextKey kMicrophoneGain{1710};
inline constexpr TextKey kToneBurst{1711};
inline constexpr TextKey kTimeOutTimer{1712};
inline constexpr TextKey kVox{1713};
inline constexpr TextKey kKeypadLock{1714};
inline constexpr TextKey kOptionScrambler{1715};
inline constexpr TextKey kKeyBeep{1716};
inline constexpr TextKey kSquelchTailPhase{1718};
inline constexpr TextKey kPowerOnDisplay{1719};
inline constexpr TextKey kFunctionKeyOperation{1730};
inline constexpr TextKey kInternalFunctionOperation{1731};
inline constexpr TextKey kInitializationKey{1732};
inline constexpr TextKey kTailToneElimination{1733};
inline constexpr TextKey kPowerOnPassword{1737};
inline constexpr TextKey kOptionPassword{1738};
inline constexpr TextKey kPowerOnMessage{1739};
// Labels the report prints after the lists when a language file has them.
inline constexpr TextKey kOptionLabel19{1720};  // not in the shipped files
inline constexpr TextKey kOptionLabel20{1721};  // not in the shipped files
inline constexpr TextKey kOptionLabel21{1722};  // not in the shipped files
inline constexpr TextKey kOptionLabel22{1723};  // not in the shipped files
inline constexpr TextKey kOptionLabel23{1724};  // not in the shipped files
inline constexpr TextKey kBatterySaveOff{1747};
inline constexpr TextKey kBatterySave1To1{1748};
inline constexpr TextKey kBatterySave1To2{1749};
inline constexpr TextKey kDisplayFrequency{1750};
inline constexpr TextKey kDisplayChannel{1751};
inline constexpr TextKey kDisplayName{1752};
inline constexpr TextKey kDualWatchOff{1753};
inline constexpr TextKey kDualWatchOn{1754};
inline constexpr TextKey kKeypadLockManual{1761};
inline constexpr TextKey kKeypadLockAutomatic{1762};
inline constexpr TextKey kVoxLevel1{1768};
inline constexpr TextKey kVoxLevel2{1769};
inline constexpr TextKey kVoxLevel3{1770};
inline constexpr TextKey kTimeOutTimerTens{1782};  // "0 s" after 1..30: "10 s" .. "300 s"
inline constexpr TextKey kVoxDelayHalfSecond{1790};
inline constexpr TextKey kVoxDelayOneSecond{1791};
inline constexpr TextKey kVoxDelayTwoSeconds{1792};
inline constexpr TextKey kKeyBeepOff{1794};
inline constexpr TextKey kKeyBeepOn{1795};
inline constexpr TextKey kBandA{1796};
inline constexpr TextKey kBandB{1797};
inline constexpr TextKey kPowerOnDisplayMessage{1798};
inline constexpr TextKey kPowerOnDisplayVoltage{1799};
inline constexpr TextKey kTailPhase120{3010};
inline constexpr TextKey kTailPhase180{3011};

}  // namespace tolvaro::option_caption
