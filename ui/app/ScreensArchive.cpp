// The archive windows on the copy of the school the photographs work on: the description of a
// new variant, the list of three stored variants (one described in three lines) and the
// description of a stored one edited again.
#include "archive/VariantTransfer.h"
#include "platform/Codec1251.h"
#include "ui/app/Screens.h"
#include "ui/archive/TFEditVariant.h"
#include "ui/archive/TFVariants.h"
#include "ui/main/TFMain.h"

namespace horalis {

void PhotographArchiveWindows(TFMain& main, const QString& folder) {
    VariantEntry next;
    next.number = NextVariantNumber();
    next.description = ProposedVariantDescription(next.number);
    TFEditVariant store(next, false, &main);
    store.show();
    Photograph(&store, folder, QStringLiteral("archive-store"));
    store.hide();

    const char* descriptions[] = {
        "Преди разпределянето по кабинети",
        "Блокове по два часа за 11 клас\r\nучителите по физическо възпитание\r\nсамо сутрин",
        "Вариант 3",
    };
    for (const char* description : descriptions) {
        VariantEntry entry;
        entry.number = NextVariantNumber();
        entry.description = Utf8ToCp1251(description);
        StoreVariant(entry);
    }
    TFVariants list(ListVariants(), &main);
    list.show();
    Photograph(&list, folder, QStringLiteral("archive-list"));

    TFEditVariant edit(list.Entries().at(1), true, &list);
    edit.show();
    Photograph(&edit, folder, QStringLiteral("archive-edit"));
    edit.hide();
    list.hide();
}

} // namespace horalis
