/*
 * Implements the find window's matching and row search on plain strings. Both the cell and the
 * search text are case-folded, then compared whole, word by word or as a substring.
 * FindMatchingRow steps over the data rows through the caller's cellOf, and the history and the
 * column memory keep the window's choices between searches.
 */
#include "ui/main/FindRows.h"

namespace horalis {
namespace {

// Only Latin A-Z and Cyrillic А-Я fold to lower case.
QChar Folded(QChar c) {
    const char16_t u = c.unicode();
    // Both ranges sit 0x20 below their lower case, so 'Д' becomes 'д'; letters outside them, such
    // as 'Ё', are left as they are.
    if ((u >= u'A' && u <= u'Z') || (u >= u'А' && u <= u'Я')) return QChar(char16_t(u + 0x20));
    return c;
}

QString FoldedText(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) c = Folded(c);
    return folded;
}

bool IsWordSeparator(QChar c) {
    return c == u' ' || c == u'-' || c == u',' || c == u'.' || c == u';';
}

} // namespace

bool CellMatches(FindMethod method, const QString& cell, const QString& text) {
    const QString a = FoldedText(cell);
    const QString b = FoldedText(text);
    switch (method) {
    case FindMethod::WholeCell:
        return a == b;
    case FindMethod::WholeWord: {
        qsizetype start = 0;
        // i runs one past the end so the last word is checked too; 'иван-петров' searched for
        // 'петров' ends its second word at the end and matches.
        for (qsizetype i = 0; i <= a.size(); ++i) {
            if (i < a.size() && !IsWordSeparator(a[i])) continue;
            if (i - start == b.size() && a.mid(start, i - start) == b) return true;
            start = i + 1;
        }
        return false;
    }
    case FindMethod::AnyPart:
        return a.contains(b);
    }
    return false;
}

int FindMatchingRow(const std::function<QString(int)>& cellOf, int rowCount, int currentRow,
                    bool forward, FindMethod method, const QString& text) {
    const int dataRows = rowCount - 1;
    if (dataRows < 1 || text.isEmpty()) return -1;
    // An out-of-range current row starts from row 1, so row 1 is then compared last; with 5 grid
    // rows and current row 3 searching forward, rows 4, 1, 2 and 3 are compared.
    int row = currentRow < 1 || currentRow >= rowCount ? 1 : currentRow;
    for (int step = 0; step < dataRows; ++step) {
        row = forward ? (row == dataRows ? 1 : row + 1) : (row == 1 ? dataRows : row - 1);
        if (CellMatches(method, cellOf(row), text)) return row;
    }
    return -1;
}

void PushFindHistory(QStringList& history, const QString& text) {
    const qsizetype at = history.indexOf(text);
    if (at >= 0) {
        history.move(at, 0);
        return;
    }
    while (history.size() >= kFindHistorySize) history.removeLast();
    history.prepend(text);
}

void FindColumnMemory::Remember(int kind, int choice) {
    if (kind == 0) return;
    Pair* free = nullptr;
    for (Pair& pair : pairs_) {
        if (pair.kind == kind) {
            pair.choice = choice;
            return;
        }
        // Kind 0 marks a free pair, which is why kind 0 itself is never remembered.
        if (pair.kind == 0 && !free) free = &pair;
    }
    if (free) *free = {kind, choice};
}

int FindColumnMemory::Recall(int kind) const {
    for (const Pair& pair : pairs_)
        if (pair.kind == kind) return pair.choice;
    return -1;
}

QString HeaderCaption(const QString& header) {
    const QStringList lines = header.split(QLatin1Char('|'));
    QString caption;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const bool last = i + 1 == lines.size();
        if (!last && line.endsWith(QLatin1Char('-'))) {
            line.chop(1);
            caption += line;
        } else {
            caption += line;
            if (!last) caption += QLatin1Char(' ');
        }
    }
    return caption;
}

} // namespace horalis
