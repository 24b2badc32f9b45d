/*
 * Turns fit reports into a table with one row per specimen and an HTML text for the chosen one.
 * Show fills both from two parallel vectors, so a row number is also the specimen's index, and a
 * change of row is passed on as SpecimenChosen. Copying reads the table's items back instead of
 * the reports, so the clipboard gets what the table shows, translated headings included.
 * ShowMessage replaces the text alone and leaves the table as it was.
 */
#include "results_panel.h"

#include "report_content.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavrel::workbench {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The table's headings in the user's language; the reports keep their English ones.
QString Heading(std::string_view heading)
{
    // translate() needs a null-terminated string, hence the copy. It looks the text up at run
    // time, so a heading must match its entry in the list below exactly; one without a translation
    // comes back unchanged.
    const std::string text(heading);
    return QCoreApplication::translate("tavrel::workbench::ResultsPanel", text.c_str());
}

// The report's headings, listed for Qt Linguist.
[[maybe_unused]] constexpr std::array kHeadingsToTranslate = {
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "file, SHA-256"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "inputs"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "model"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "D0(T), m²/s"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "factor (95 % interval)"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "fitted levels"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "effective coefficient, m²/s"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "RMS misfit"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "salt balance"),
    QT_TRANSLATE_NOOP("tavrel::workbench::ResultsPanel", "notes")};

// A spreadsheet cell: tabs and line ends would split it.
QString Cell(QString text)
{
    // Each character is replaced by one space, so "a\r\nb" becomes "a", two spaces and "b".
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString ResultHtml(const cli::FileReport& report, const FitInputs& inputs)
{
    const cli::SummaryRow row = cli::SummaryRowOf(report, inputs);
    const cli::SpecimenTexts texts = cli::SpecimenTextsOf(report, inputs, {});
    QString html = QStringLiteral("<h3>%1</h3>").arg(Text(report.file).toHtmlEscaped());
    // A cancelled fit only adds this line; the table below is left out when report.error is set,
    // not when the fit was stopped.
    if (report.stopped) {
        html += QStringLiteral("<p>%1</p>").arg(ResultsPanel::tr("The fit was cancelled."));
    }
    for (const std::string& error : texts.errors) {
        html +=
            QStringLiteral("<p style=\"color:#b00000\">%1</p>").arg(Text(error).toHtmlEscaped());
    }
    if (!report.error) {
        html += QStringLiteral("<table cellspacing=\"4\">");
        const auto& headings = cli::SummaryHeadings();
        // The file and the notes are shown on their own; the rest are the numbers.
        for (std::size_t column = 1; column + 1 < cli::kSummaryColumns; ++column) {
            // A value the report left blank gets no line, so no heading stands without a number.
            if (row.cells.at(column).empty()) {
                continue;
            }
            // Both texts go into one arg() call, which fills the places in a single pass. With
            // chained calls, a "%2" inside the first text would be taken for a place to fill.
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(Heading(headings.at(column)).toHtmlEscaped(),
                             Text(row.cells.at(column)).toHtmlEscaped());
        }
        html += QStringLiteral("</table>");
    }
    if (!texts.notes.empty()) {
        html += QStringLiteral("<p><b>%1</b></p><ul>").arg(ResultsPanel::tr("Notes"));
        for (const std::string& note : texts.notes) {
            html += QStringLiteral("<li>%1</li>").arg(Text(note).toHtmlEscaped());
        }
        html += QStringLiteral("</ul>");
    }
    for (const std::string& detail : texts.details) {
        html += QStringLiteral("<p>%1</p>").arg(Text(detail).toHtmlEscaped());
    }
    if (report.sha256) {
        html +=
            QStringLiteral("<p style=\"color:#606060\">SHA-256 %1</p>").arg(Text(*report.sha256));
    }
    return html;
}

ResultsPanel::ResultsPanel(QWidget* parent)
    : QWidget(parent), chosen_(new QTextBrowser), table_(new QTableWidget)
{
    // Following a link would replace the results with another page.
    chosen_->setOpenLinks(false);
    chosen_->setToolTip(tr("The chosen specimen's results"));
    // The column count has to come before the labels, which are set only on columns that exist.
    // TableText relies on every column having a header item.
    table_->setColumnCount(static_cast<int>(cli::kSummaryColumns));
    QStringList headings;
    for (const std::string_view heading : cli::SummaryHeadings()) {
        headings << Heading(heading);
    }
    table_->setHorizontalHeaderLabels(headings);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setToolTip(tr("Every specimen's results; Copy puts them on the clipboard for a "
                          "spreadsheet"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("resultsSplitter"));
    // The splitter becomes the parent of both views and the layout gives the splitter to this
    // panel, so Qt deletes them all with the panel.
    splitter->addWidget(chosen_);
    splitter->addWidget(table_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // The row is -1 when no cell is current, and the cast would turn that into a huge index. The
    // signal also comes when only the column changes, so the same specimen can be reported twice
    // running.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) {
            emit SpecimenChosen(static_cast<std::size_t>(row));
        }
    });
    ShowMessage(tr("Open measured profiles (File > Open, or drop them here), then fit."));
}

void ResultsPanel::Show(const std::vector<cli::FileReport>& reports,
                        const std::vector<FitInputs>& inputs, std::size_t chosen)
{
    // Refilling and selectRow below can change the current cell. Without the blocker that would
    // emit SpecimenChosen as if the user had picked a row.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(reports.size()));
    // Stops at the shorter vector, so neither is read past its end.
    for (std::size_t i = 0; i < reports.size() && i < inputs.size(); ++i) {
        const cli::SummaryRow row = cli::SummaryRowOf(reports[i], inputs[i]);
        for (std::size_t column = 0; column < cli::kSummaryColumns; ++column) {
            // The table takes ownership in setItem and deletes the item it replaces, so repeated
            // calls do not leak.
            auto* item = new QTableWidgetItem(Text(row.cells.at(column)));
            if (row.failed) {
                item->setForeground(QColor(0xb0, 0, 0));
            }
            table_->setItem(static_cast<int>(i), static_cast<int>(column), item);
        }
    }
    table_->resizeColumnsToContents();
    // An index out of range means that no specimen is chosen, and the text is emptied.
    if (chosen < reports.size() && chosen < inputs.size()) {
        table_->selectRow(static_cast<int>(chosen));
        chosen_->setHtml(ResultHtml(reports[chosen], inputs[chosen]));
    } else {
        chosen_->clear();
    }
}

void ResultsPanel::ShowMessage(const QString& message)
{
    chosen_->setPlainText(message);
}

QString ResultsPanel::ChosenText() const
{
    return chosen_->toPlainText();
}

QString ResultsPanel::TableText() const
{
    QStringList lines;
    QStringList header;
    for (int column = 0; column < table_->columnCount(); ++column) {
        header << Cell(table_->horizontalHeaderItem(column)->text());
    }
    lines << header.join(QLatin1Char('\t'));
    for (int row = 0; row < table_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table_->columnCount(); ++column) {
            // A cell that was never filled has no item. It still yields an empty string, which
            // keeps later columns in their places.
            const QTableWidgetItem* item = table_->item(row, column);
            cells << Cell(item != nullptr ? item->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // The last line ends in a line break too, so an empty table gives the header line alone.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultsPanel::CopyTable() const
{
    QApplication::clipboard()->setText(TableText());
}

} // namespace tavrel::workbench
