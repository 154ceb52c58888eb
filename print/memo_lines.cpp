/*
 * Breaks report lines where a text document of the memo's font, margin, wrap mode and width would
 * break them. MemoDisplayedLines fills such a document, one block for each report line, and
 * DisplayedLines reads the laid-out lines back as plain strings.
 */
#include "print/memo_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "resources/fonts.h"

namespace korvatin {

namespace {

constexpr int kReportMemoFontPixels = 11;

} // namespace

QFont ReportMemoFont()
{
    return ProgramFont(kReferenceSansFamily, kReportMemoFontPixels);
}

void AppendReportLine(QTextDocument &document, const QString &line, bool first)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // A new QTextDocument already holds one empty block, which takes the first line; a block
    // inserted before it would show as an empty line on top.
    if (!first)
        cursor.insertBlock();
    cursor.insertText(line);
}

QStringList DisplayedLines(const QTextDocument &document)
{
    QStringList lines;
    // Asking for the size lays the whole document out at its width.
    document.documentLayout()->documentSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            // A block without laid-out lines still gives one entry, so its text is not lost.
            lines << block.text();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // textStart() counts from the start of the block, not of the document, so it indexes
            // block.text() directly.
            QString piece = block.text().mid(line.textStart(), line.textLength());
            // A wrapped line ends in the blank it was broken at; it prints as nothing.
            if (i + 1 < layout->lineCount())
                while (piece.endsWith(QLatin1Char(' ')))
                    piece.chop(1);
            lines << piece;
        }
    }
    return lines;
}

QStringList MemoDisplayedLines(const QStringList &reportLines)
{
    // Without this, the document's one empty block would come back as a single empty line.
    if (reportLines.isEmpty())
        return {};
    QTextDocument document;
    document.setDefaultFont(ReportMemoFont());
    document.setDocumentMargin(kReportMemoMargin);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(kReportMemoWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(kReportMemoWidth);
    for (qsizetype i = 0; i < reportLines.size(); ++i)
        AppendReportLine(document, reportLines[i], i == 0);
    return DisplayedLines(document);
}

} // namespace korvatin
