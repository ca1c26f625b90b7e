#pragma once
// A caption used as a window title loses its keyboard accelerator: the menu
// text "&About Tolvaro" titles its window "About Tolvaro", and "关于 Tolvaro(&A)"
// becomes "关于 Tolvaro" (the bracketed accelerator of languages whose own
// letters cannot carry one is dropped whole). "&&", a literal ampersand,
// stays as one "&".

#include <string>
#include <string_view>

namespace tolvaro {

std::string TitleText(std::string_view caption);

}  // namespace tolvaro
