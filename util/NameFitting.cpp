/*
 * Shortens a person's name until a width function supplied by the caller says it fits.
 * FitNameToWidth tries ever shorter forms in a fixed order, using WordsOf to find the letter runs
 * that act as words and building initials from their first bytes. No width is measured here; each
 * one is asked of the callback.
 */
#include "util/NameFitting.h"

#include "util/Letters1251.h"

#include <vector>

namespace horalis {
namespace {

bool IsLetter(char c) {
    return letters1251::IsLetter(static_cast<unsigned char>(c));
}

struct Word {
    size_t start;
    size_t length;
};

// Each word keeps its start and length in the name, so the separators between words still count in
// the two-word test.
std::vector<Word> WordsOf(std::string_view name) {
    std::vector<Word> words;
    for (size_t i = 0; i < name.size();) {
        if (!IsLetter(name[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < name.size() && IsLetter(name[i])) ++i;
        words.push_back({start, i - start});
    }
    return words;
}

} // namespace

std::string FitNameToWidth(const TextWidthFunction& textWidth, int width, std::string_view name) {
    auto fits = [&](std::string_view text) { return textWidth(text) <= width; };

    size_t first = 0;
    while (first < name.size() && !IsLetter(name[first])) ++first;
    name.remove_prefix(first);
    if (fits(name)) return std::string(name);

    // Only the part before the last "-" is kept, so "Aa Bb-Cc" continues as "Aa Bb".
    if (const size_t dash = name.rfind('-'); dash != std::string_view::npos) {
        name = name.substr(0, dash);
        // The blanks before the "-" of a double surname are no part of the name.
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= 0x20)
            name.remove_suffix(1);
        if (fits(name)) return std::string(name);
    }

    const std::vector<Word> words = WordsOf(name);
    // A one-word name, or one with no letters, is returned whole even when it is too wide.
    if (words.size() <= 1) return std::string(name);

    const std::string firstWord(name.substr(words[0].start, words[0].length));
    // An initial is the word's first byte followed by a period, with no change of case.
    const std::string firstInitial = std::string(1, name[words[0].start]) + ".";
    if (words.size() == 2) {
        const std::string second(name.substr(words[1].start, words[1].length));
        // The difference between the two word starts is the first word plus the separators after
        // it; for "Al Bo" that is 3, so the name is returned unchanged.
        if (words[1].start - words[0].start < 4) return std::string(name);
        const std::string initialAndSecond = firstInitial + " " + second;
        return fits(initialAndSecond) ? initialAndSecond : second;
    }

    const std::string secondInitial = std::string(1, name[words[1].start]) + ".";
    // rest runs from the third word to the end of the name, keeping its separators and any
    // trailing non-letters.
    const std::string rest(name.substr(words[2].start));
    for (const std::string& form :
         {firstWord + " " + secondInitial + " " + rest, firstWord + " " + rest,
          firstInitial + " " + secondInitial + " " + rest, firstInitial + " " + rest})
        if (fits(form)) return form;
    return rest;
}

} // namespace horalis
