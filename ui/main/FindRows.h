#pragma once
// The search of the find window over the rows of a grid, without the window: how a cell
// matches, which row is found, the history of search texts and the column kept per list kind.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace horalis {

// The items of the method box, in order.
enum class FindMethod {
    WholeCell = 0, // "Пълно съвпадение"
    WholeWord = 1, // "Съвпадение на думи"
    AnyPart = 2,   // "Съвпадение на символи"
};

// The cell matches the text by the method, ignoring the case of the Latin letters A-Z and the
// Cyrillic letters А-Я. Words are cut at blank, "-", ",", "." and ";".
bool CellMatches(FindMethod method, const QString& cell, const QString& text);

// The row found searching from the current row (exclusive) in one direction over the data
// rows 1..rowCount-1, wrapping at either end and comparing the current row last; -1 when no
// row matches. cellOf(row) gives the text of the chosen column.
int FindMatchingRow(const std::function<QString(int)>& cellOf, int rowCount, int currentRow,
                    bool forward, FindMethod method, const QString& text);

// Puts a found text at the top of the history: moved up when present, otherwise inserted with
// the last item dropped first when the list is full.
constexpr int kFindHistorySize = 12;
void PushFindHistory(QStringList& history, const QString& text);

// The column chosen last in each list kind, in up to 32 pairs.
class FindColumnMemory {
public:
    // Keeps the choice of the kind in its pair or else in the first free pair (none when all
    // 32 pairs are taken).
    void Remember(int kind, int choice);
    // The choice kept for the kind; -1 when none.
    int Recall(int kind) const;

private:
    struct Pair {
        int kind = 0; // 0 = free
        int choice = -1;
    };
    std::array<Pair, 32> pairs_{};
};

// The caption of a header in the column box: its lines joined by blanks, a line ending in "-"
// joined to the next one without the hyphen ("Предпо-|читания" gives "Предпочитания").
QString HeaderCaption(const QString& header);

} // namespace horalis
