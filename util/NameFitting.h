#pragma once
// The shortening of a person's name to fit a width in pixels.
#include <functional>
#include <string>
#include <string_view>

namespace horalis {

// The width of a text in the current font of the device that will show it.
using TextWidthFunction = std::function<int(std::string_view)>;

// The first form of the name (Windows-1251) whose width is at most the given width. Words are
// runs of letters (Latin A-Z a-z, Cyrillic А-я, Ё ё); anything else separates them.
//  1. the name without its leading non-letters;
//  2. with a "-" in it: the name cut at its last "-"; the next steps shorten the cut name;
//  3. a name of one word is returned as it is, fitting or not;
//  4. three or more words (first, second, and the rest from the third word on):
//     "First S. Rest", "First Rest", "F. S. Rest", "F. Rest", and finally "Rest" even when
//     it does not fit;
//  5. two words: when the first word and the separators after it are shorter than 4 bytes the
//     name as it is; otherwise "F. Second", and finally "Second" even when it does not fit.
std::string FitNameToWidth(const TextWidthFunction& textWidth, int width, std::string_view name);

} // namespace horalis
