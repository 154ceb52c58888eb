#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace korvatin::test {

// The words of a printed PDF as poppler's pdftotext finds them, with their
// boxes in points from the sheet's top-left corner. A word's box reaches
// from the top of its text cell to the bottom of the descenders.
struct PdfWord
{
    QString text;
    QRectF box;
};

struct PdfPage
{
    QSizeF size; // points
    QList<PdfWord> words;
};

// Every page of the file; empty, with the reason in *error, when pdftotext
// cannot be run or reads nothing.
QList<PdfPage> ReadPdfPages(const QString &pdfPath, QString *error = nullptr);

// The document's title as pdfinfo reports it.
QString ReadPdfTitle(const QString &pdfPath);

// Every place where the words of text stand one after the other on the page,
// as the box around them. Blanks in text only separate words.
QList<QRectF> FindText(const PdfPage &page, const QString &text);

// Of the places of text, the one whose top-left corner is nearest to near.
std::optional<QRectF> FindTextNear(const PdfPage &page, const QString &text, QPointF near);

// The word on the line of row (its top within 2 points) whose right edge
// stands within 2 points of the right edge of the nearest header above that
// line: the figure of a right-aligned column of a table. Empty when there is
// none.
QString CellUnder(const PdfPage &page, const QRectF &row, const QString &header);

} // namespace korvatin::test
