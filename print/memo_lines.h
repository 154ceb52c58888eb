#pragma once

// The report as the main window's memo shows it. The memo breaks the long
// lines of the report at its width, and the printed page prints the lines as
// they stand on screen. The memo and the command line set their report
// document up with these measures, add the lines the same way and read them
// back with the one reader below, so a page carries the same lines whichever
// face printed it.

#include <QStringList>
#include <QTextOption>

class QFont;
class QTextDocument;

namespace korvatin {

// The memo's text area: its width in pixels, the blank inside its edges,
// where a line may break, and its font.
inline constexpr int kReportMemoWidth = 232;
inline constexpr int kReportMemoMargin = 2;
inline constexpr QTextOption::WrapMode kReportMemoWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
QFont ReportMemoFont();

// Adds a line of the report as a paragraph of its own; first says the
// document holds no line yet.
void AppendReportLine(QTextDocument &document, const QString &line, bool first);

// The lines of a report document exactly as it is laid out: every paragraph
// broken where the layout broke it, a broken line without the blanks it was
// broken at, an empty paragraph as an empty line.
QStringList DisplayedLines(const QTextDocument &document);

// The report laid out as the memo lays it out, read back as displayed.
// Needs a QGuiApplication with the program's fonts registered.
QStringList MemoDisplayedLines(const QStringList &reportLines);

} // namespace korvatin
