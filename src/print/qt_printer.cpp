/*
 * Turns a protocol sheet into HTML and prints it through a QTextDocument. protocolHtml() lays out
 * the rows before the bordered range as one-cell paragraphs, the bordered range as a table with
 * column widths in percent, and the rows after it up to the last row any cell uses. printSheet()
 * sets A4 margins from the sheet and paginates the HTML to the printer's paint rect.
 * QtPrinter::print() sends the pages to the default printer, or to a PDF file when there is none,
 * and reports success, the PDF path or an error text in a PrintOutcome.
 */
#include "print/qt_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <numeric>

namespace kx::ui {
namespace {

constexpr double millimetresPerCentimetre = 10.0;

QString cellHtml(const ports::SheetCell* cell) {
    // A missing cell prints as empty; a cell with a number shows the number instead of its text.
    if (cell == nullptr)
        return QString();
    const QString text = cell->number ? QString::number(*cell->number) : cell->text;
    // Escaping comes before the bold tags, so a cell's text cannot add markup of its own.
    const QString escaped = text.toHtmlEscaped();
    return cell->bold ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>") : escaped;
}

QString lineHtml(const ports::ProtocolSheet& sheet, int row) {
    // Only column 0 of a row outside the table is printed; the trailing &nbsp; keeps an empty row
    // one line tall.
    return QStringLiteral("<p style=\"margin:0;white-space:pre-wrap\">") +
           cellHtml(sheet.cellAt(row, 0)) + QStringLiteral("&nbsp;</p>");
}

QString tableHtml(const ports::ProtocolSheet& sheet) {
    const ports::SheetRange& t = sheet.bordered;
    // Widths are made relative to the sum over all columns, not only the bordered ones: widths 2,
    // 3 and 5 give 20%, 30% and 50%, and the cast truncates any fraction.
    const double total = std::accumulate(sheet.columnWidths.begin(), sheet.columnWidths.end(), 0.0);
    QString html =
        QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                       "style=\"border-collapse:collapse;border-style:solid;border-color:black\">");
    for (int row = t.firstRow; row <= t.lastRow; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = t.firstColumn; column <= t.lastColumn; ++column) {
            // at() throws for a column beyond the widths list.
            const auto percent = static_cast<int>(
                sheet.columnWidths.at(static_cast<std::size_t>(column)) * 100.0 / total);
            html += QStringLiteral("<td width=\"%1%\" valign=\"top\" "
                                   "style=\"white-space:pre-wrap\">")
                        .arg(percent) +
                    cellHtml(sheet.cellAt(row, column)) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void setUpPage(QPrinter& printer, const ports::SheetPage& page) {
    // The sheet's margins are in centimetres and the layout is in millimetres, so 1.5 cm becomes
    // 15 mm.
    const double side = page.leftRightCm * millimetresPerCentimetre;
    const double topBottom = page.topBottomCm * millimetresPerCentimetre;
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(side, topBottom, side, topBottom),
                                      QPageLayout::Millimeter));
    printer.setCopyCount(1);
}

} // namespace

QString protocolHtml(const ports::ProtocolSheet& sheet) {
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\">");
    // Rows are numbered from 1; those above the bordered range are the header lines.
    for (int row = 1; row < sheet.bordered.firstRow; ++row)
        html += lineHtml(sheet, row);
    html += tableHtml(sheet);
    int lastRow = sheet.bordered.lastRow;
    // The last row comes from the cells, so lines below the table are printed even though they lie
    // outside the bordered range.
    for (const ports::SheetCell& cell : sheet.cells)
        lastRow = std::max(lastRow, cell.row);
    for (int row = sheet.bordered.lastRow + 1; row <= lastRow; ++row)
        html += lineHtml(sheet, row);
    return html + QStringLiteral("</body></html>");
}

void printSheet(const ports::ProtocolSheet& sheet, QPrinter& printer) {
    setUpPage(printer, sheet.page);
    QTextDocument document;
    // With no document margin, the page layout's margins alone set the white border.
    document.setDocumentMargin(0);
    document.setHtml(protocolHtml(sheet));
    // The page size is the paint rect in points, the page minus its margins, so the document
    // breaks its pages where the printer does.
    document.setPageSize(printer.pageLayout().paintRectPoints().size());
    document.print(&printer);
}

ports::PrintOutcome QtPrinter::print(const ports::ProtocolSheet& sheet, const QString& title,
                                     const QString& pdfFallback) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // A null default printer means none is installed.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // The old file is removed first, so the existence check below reflects only this run's
        // write.
        QFile::remove(pdfFallback);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFallback);
        printSheet(sheet, printer);
        if (!QFileInfo::exists(pdfFallback))
            return {false, QString(),
                    QStringLiteral("нет принтера, а файл ") + pdfFallback +
                        QStringLiteral(" записать не удалось")};
        // False with a path: nothing reached paper, but the PDF holds the pages.
        return {false, pdfFallback, QString()};
    }
    printSheet(sheet, printer);
    // The printer's state is read after the pages are sent, so an error raised while printing is
    // reported.
    if (printer.printerState() == QPrinter::Error)
        return {false, QString(),
                QStringLiteral("принтер ") + printer.printerName() +
                    QStringLiteral(" сообщил об ошибке")};
    return {true, QString(), QString()};
}

} // namespace kx::ui
