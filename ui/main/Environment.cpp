/*
 * Answers what the configuration needs from the system through Qt: the primary screen's size and
 * the default printer's name in code page 1251. It also checks the configured printer, rewriting
 * the printer record's name, paper size and margins in hundredths of a millimetre.
 */
#include "ui/main/Environment.h"

#include "ui/base/Text1251.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace horalis {
namespace {

// Hundredths of a millimetre.
int32_t Hundredths(qreal millimetres) {
    // Rounded to the nearest hundredth: 210 mm gives 21000, and 4.233 mm gives 423.
    return static_cast<int32_t>(std::lround(millimetres * 100));
}

} // namespace

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 1024 x 768 when Qt reports no primary screen.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

ConfigEnvironment CurrentConfigEnvironment() {
    ConfigEnvironment env;
    const QSize screen = ScreenSize();
    env.screenWidth = screen.width();
    env.screenHeight = screen.height();
    env.defaultPrinter = ToCp1251(QPrinterInfo::defaultPrinterName());
    return env;
}

void CheckConfiguredPrinter() {
    PrinterSettings& printer = Printer();
    QString name = FromCp1251(FixedText(printer.printerName));
    if (!QPrinterInfo::availablePrinterNames().contains(name)) {
        name = QPrinterInfo::defaultPrinterName();
        SetFixedText(printer.printerName, ToCp1251(name));
    }
    PageRecord& page = printer.page;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // With no printer name at all, the page falls back to the fixed paper size and keeps its
    // margins as they are.
    if (name.isEmpty() || info.isNull()) {
        page.paperWidth = 21000;
        page.paperHeight = 29700;
        return;
    }
    const QSizeF paper = info.defaultPageSize().size(QPageSize::Millimeter);
    page.paperWidth = Hundredths(paper.width());
    page.paperHeight = Hundredths(paper.height());
    QPrinter device(info);
    QPageLayout layout = device.pageLayout();
    // The units are set to millimetres so the minimum margins convert through Hundredths; a margin
    // of 500 against a minimum of 423 stays 500.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    page.marginLeft = std::max(page.marginLeft, Hundredths(least.left()));
    page.marginTop = std::max(page.marginTop, Hundredths(least.top()));
    page.marginRight = std::max(page.marginRight, Hundredths(least.right()));
    page.marginBottom = std::max(page.marginBottom, Hundredths(least.bottom()));
}

} // namespace horalis
