/*
 * Reads a PDF back as words with their places on the page, by running the command line tools
 * pdftotext and pdfinfo and picking their output apart with regular expressions. ReadPdfPages
 * comes first: the searches below it work on the pages it returns and never touch the PDF again.
 * FindText does the matching, and both FindTextNear and CellUnder choose among the boxes it finds.
 * Boxes keep pdftotext's coordinates, in points with y growing downwards, so a smaller top is
 * higher on the page.
 */
#include "pdf_page_reader.h"

#include <QLineF>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace korvatin::test {

namespace {

QString DecodeEntities(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Last, so that "&amp;lt;" comes out as "&lt;" and is not decoded again into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Blocks without a time limit until the program ends. A failure gives an empty string, as does a
// run that prints nothing; only the error text tells them apart.
QString Run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(" failed: ") +
                     QString::fromUtf8(process.readAllStandardError()) + process.errorString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QList<PdfPage> ReadPdfPages(const QString &pdfPath, QString *error)
{
    const QString html = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")},
                             error);
    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));

    QList<PdfPage> pages;
    // The piece after the last closing tag holds no page tag and is skipped, as is the single
    // empty piece left by a failed run.
    for (const QString &chunk : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch page = pageTag.match(chunk);
        if (!page.hasMatch())
            continue;
        PdfPage read;
        read.size = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
        auto words = wordTag.globalMatch(chunk, page.capturedEnd());
        while (words.hasNext()) {
            const QRegularExpressionMatch w = words.next();
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            read.words.append(PdfWord{DecodeEntities(w.captured(5)), QRectF(topLeft, bottomRight)});
        }
        pages.append(read);
    }
    // A message from Run is kept, being nearer the cause. The caller's string must start out
    // empty, or its old text stays.
    if (pages.isEmpty() && error && error->isEmpty())
        *error = QStringLiteral("no page read from ") + pdfPath;
    return pages;
}

QString ReadPdfTitle(const QString &pdfPath)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {pdfPath}, nullptr);
    static const QRegularExpression title(QStringLiteral(R"re(^Title:\s*(.*)$)re"),
                                          QRegularExpression::MultilineOption);
    return title.match(info).captured(1).trimmed();
}

// Words must match whole, case included, and follow one another in pdftotext's order. The box
// returned spans them all.
QList<QRectF> FindText(const PdfPage &page, const QString &text)
{
    const QStringList wanted = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QRectF> found;
    if (wanted.isEmpty())
        return found;
    for (qsizetype first = 0; first + wanted.size() <= page.words.size(); ++first) {
        QRectF box;
        bool match = true;
        for (qsizetype k = 0; k < wanted.size() && match; ++k) {
            match = page.words[first + k].text == wanted[k];
            box = k == 0 ? page.words[first].box : box.united(page.words[first + k].box);
        }
        if (match)
            found.append(box);
    }
    return found;
}

// Distance runs between top left corners; on a tie the earlier match stays.
std::optional<QRectF> FindTextNear(const PdfPage &page, const QString &text, QPointF near)
{
    std::optional<QRectF> best;
    for (const QRectF &box : FindText(page, text)) {
        if (!best || QLineF(box.topLeft(), near).length() < QLineF(best->topLeft(), near).length())
            best = box;
    }
    return best;
}

QString CellUnder(const PdfPage &page, const QRectF &row, const QString &header)
{
    std::optional<QRectF> column;
    for (const QRectF &box : FindText(page, header))
        if (box.top() < row.top() && (!column || box.top() > column->top()))
            column = box;
    if (!column)
        return {};
    for (const PdfWord &word : page.words)
        if (std::abs(word.box.top() - row.top()) < 2 &&
            std::abs(word.box.right() - column->right()) < 2)
            return word.text;
    return {};
}

} // namespace korvatin::test
