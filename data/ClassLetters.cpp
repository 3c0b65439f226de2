/*
 * Maps class letters to positions and back, builds class keys from a grade and a letter, and edits
 * the sorted letter sets stored in records.
 */
#include "data/ClassLetters.h"

namespace horalis {

int LetterIndex(uint8_t letter) {
    // Upper-case letters are moved up by 0x20 into the lower-case range, so both cases get the
    // same index.
    if (letter >= 0xC0 && letter <= 0xDF) letter += 0x20;  // upper case maps alike
    if (letter < 0xE0) return -1;
    if (letter == 0xE9) return -1;                          // й
    // Letters past й shift down by one; e.g. 0xEA gives 9, and LetterAt(9) gives 0xEA back.
    return letter < 0xE9 ? letter - 0xE0 : letter - 0xE1;
}

uint8_t LetterAt(int position) {
    if (position < 0 || position >= kClassLetters) return 0;
    return static_cast<uint8_t>(position <= 8 ? 0xE0 + position : 0xE1 + position);
}

EntityId ClassKey(int grade, uint8_t letter) {
    int index = LetterIndex(letter);
    if (grade < 1 || grade > kGrades || index < 0) return 0;
    // E.g. grade 5 with 0xE1 gives 5 * 100 + 1 + 1 = 502.
    return static_cast<EntityId>(grade * 100 + index + 1);
}

bool AddLetter(uint8_t (&set)[kLetterSetSize], uint8_t letter) {
    int index = LetterIndex(letter);
    if (index < 0 || index >= kClassLetters) return false;
    const uint8_t lower = LetterAt(index);
    int count = 0;
    while (count < kLetterSetSize && set[count] != 0) {
        if (set[count] == lower) return false;
        ++count;
    }
    // A full set refuses a new letter.
    if (count == kLetterSetSize) return false;
    int at = count;
    // Shifts larger letters one place right so the set stays sorted by byte value.
    while (at > 0 && set[at - 1] > lower) {
        set[at] = set[at - 1];
        --at;
    }
    set[at] = lower;
    return true;
}

int LetterCount(const uint8_t (&set)[kLetterSetSize]) {
    int count = 0;
    while (count < kLetterSetSize && set[count] != 0) ++count;
    return count;
}

bool HasLetter(const uint8_t (&set)[kLetterSetSize], uint8_t letter) {
    for (int i = 0; i < kLetterSetSize && set[i] != 0; ++i)
        if (set[i] == letter) return true;
    return false;
}

std::string LetterList(const uint8_t (&set)[kLetterSetSize]) {
    std::string out;
    for (int i = 0; i < kLetterSetSize && set[i] != 0; ++i) {
        if (!out.empty()) out += ',';
        out += static_cast<char>(set[i]);
    }
    return out;
}

} // namespace horalis
