/*
 * Tests FitNameToWidth, which returns the first of a fixed series of shorter forms of a name that
 * fits a width, measured by a function the caller passes. TenPerByte makes every byte 10 pixels
 * wide, so each width in the cases is a byte count times ten, and W gives one byte per Cyrillic
 * letter. Leading non-letters are dropped, a double surname is first cut at its last dash, and the
 * last form is returned even when it is too wide.
 */
#include "util/NameFitting.h"

#include "Text1251.h"

#include <gtest/gtest.h>

namespace horalis {
namespace {

using test::W;

// Every byte 10 pixels wide.
int TenPerByte(std::string_view text) {
    // With W one Cyrillic letter is one byte, so "Петрова" measures 70.
    return static_cast<int>(text.size()) * 10;
}

struct FitCase {
    const char* name;
    int width;
    const char* shown;
};

// Each case converts the name and the expected form with W, so the byte counts hold.
void ExpectFits(std::initializer_list<FitCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(FitNameToWidth(TenPerByte, c.width, W(c.name)), W(c.shown))
            << c.name << " in " << c.width;
}

// The widths trace the forms: the full name 26 bytes (260), first name, initial and surname 21
// (210), first name and surname 18 (180), two initials and surname 13 (130), one initial and
// surname 10 (100), then the surname alone at any width.
TEST(FitNameToWidth, AThreeWordNameShortensStepByStep) {
    // 26 bytes; each form is tried in turn, the last one even when it does not fit.
    const char* name = "Александра Иванова Петрова";
    ExpectFits({
        {name, 1000, "Александра Иванова Петрова"},
        {name, 260, "Александра Иванова Петрова"},
        {name, 259, "Александра И. Петрова"},
        {name, 210, "Александра И. Петрова"},
        {name, 209, "Александра Петрова"},
        {name, 180, "Александра Петрова"},
        {name, 179, "А. И. Петрова"},
        {name, 130, "А. И. Петрова"},
        {name, 129, "А. Петрова"},
        {name, 100, "А. Петрова"},
        {name, 99, "Петрова"},
        {name, 0, "Петрова"},
    });
}

// With four words, the rest from the third word on stays whole: "Анна Иванова Петрова" is 20 bytes
// (200), and "И. Георгиев (зам.)" is 18 bytes (180).
TEST(FitNameToWidth, TheRestOfAThreeWordNameKeepsEverythingAfterTheSecondWord) {
    ExpectFits({
        {"Анна Мария Иванова Петрова", 200, "Анна Иванова Петрова"},
        {"Анна Мария Иванова Петрова", 10, "Иванова Петрова"},
        {"Иван Петров Георгиев (зам.)", 180, "И. Георгиев (зам.)"},
        {"Иван Петров Георгиев (зам.)", 100, "Георгиев (зам.)"},
    });
}

// Digits, blanks, dots and dashes before the first letter are dropped; a name with no letter gives
// "".
TEST(FitNameToWidth, LeadingNonLettersAreDropped) {
    ExpectFits({
        {"  1. Иван Петров", 1000, "Иван Петров"},
        {"-Иван", 1000, "Иван"},
        {"", 0, ""},
        {"123", 0, ""},
    });
}

// "Мария Иванова-Петрова" is 21 bytes. At 130 it is cut at its last dash to "Мария Иванова" (13),
// and a blank before the cut is removed too. The cut name then shrinks like any name: "М. Иванова"
// (100), then "Иванова". With three parts only the last is cut (25 bytes, 250).
TEST(FitNameToWidth, ADoubleSurnameIsCutAtItsLastDashFirst) {
    ExpectFits({
        {"Мария Иванова-Петрова", 1000, "Мария Иванова-Петрова"},
        {"Мария Иванова-Петрова", 130, "Мария Иванова"},
        {"Мария Иванова - Петрова", 130, "Мария Иванова"}, // no blank left before the cut
        {"Мария Иванова-Петрова", 120, "М. Иванова"},      // the cut name goes on shrinking
        {"Мария Иванова-Петрова", 90, "Иванова"},
        {"Мария Ана Иванова-Петрова-Димова", 250, "Мария Ана Иванова-Петрова"},
        {"Иванова-Петрова", 50, "Иванова"}, // one word is shown as it is
    });
}

// One word is returned at any width; leading non-letters still go, but the trailing dot stays.
TEST(FitNameToWidth, AOneWordNameIsShownAsItIs) {
    ExpectFits({{"Александрова", 10, "Александрова"}, {"  Александрова.", 10, "Александрова."}});
}

// "Иван Петров" is 11 bytes (110), "И. Петров" 9 (90), then "Петров". "Ив Петров" stays whole even
// at 10, while "Ив. Петров" (100) is shortened to "И. Петров" (90).
TEST(FitNameToWidth, ATwoWordNameShowsTheInitialThenTheSecondWord) {
    ExpectFits({
        {"Иван Петров", 110, "Иван Петров"},
        {"Иван Петров", 109, "И. Петров"},
        {"Иван Петров", 90, "И. Петров"},
        {"Иван Петров", 89, "Петров"},
        {"Иван Петров", 0, "Петров"},
        {"Ив Петров", 10, "Ив Петров"},  // "Ив " is shorter than 4 bytes
        {"Ив. Петров", 90, "И. Петров"}, // "Ив. " is not
        {"John Smith", 80, "J. Smith"},
    });
}

// With capitals at 20 and other bytes at 10, "Ann Bea Cole" measures 150 and "Ann B. Cole"
// measures 140. At 139 the next form, "Ann Cole", measures 100 and fits.
TEST(FitNameToWidth, MeasuresWithTheGivenFunction) {
    // A font in which capitals are twice as wide.
    auto wideCapitals = [](std::string_view text) {
        int width = 0;
        for (char c : text) width += (c >= 'A' && c <= 'Z') ? 20 : 10;
        return width;
    };
    EXPECT_EQ(FitNameToWidth(wideCapitals, 150, "Ann Bea Cole"), "Ann Bea Cole");
    EXPECT_EQ(FitNameToWidth(wideCapitals, 149, "Ann Bea Cole"), "Ann B. Cole");
    EXPECT_EQ(FitNameToWidth(wideCapitals, 139, "Ann Bea Cole"), "Ann Cole");
    // The same name at ten per byte measures 120 and fits at 139, so the result depends on the
    // function passed.
    EXPECT_EQ(FitNameToWidth(TenPerByte, 139, "Ann Bea Cole"), "Ann Bea Cole");
}

} // namespace
} // namespace horalis
