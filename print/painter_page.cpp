#include "print/painter_page.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QRect>

#include "print/print_primitives.h"
#include "print/printout.h"

#include "resources/fonts.h"

namespace korvatin {

namespace {

// Only the size and the weight are ever set; the face stays the printer's.
QFont PageFont(const QString &family, int emHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(emHeight);
    font.setBold(bold);
    return font;
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect Rect(const PageRect &rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

QString PrintFontFamily()
{
    const QString family = QString::fromUtf8(kSansFamily);
    if (QFontDatabase::hasFamily(family))
        return family;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

PainterPage::PainterPage(QPainter &painter) : m_painter(painter), m_family(PrintFontFamily()) {}

int PainterPage::width() const
{
    return m_painter.device()->width();
}

int PainterPage::height() const
{
    return m_painter.device()->height();
}

int PainterPage::dpiY() const
{
    return m_painter.device()->logicalDpiY();
}

int PainterPage::textWidth(std::string_view utf8, int emHeight, bool bold) const
{
    const QString text = Text(utf8);
    // Measured for the device, not the screen, so that the width agrees with
    // what is drawn.
    const QFontMetrics metrics(PageFont(m_family, emHeight, bold), m_painter.device());
    return metrics.horizontalAdvance(text);
}

void PainterPage::drawText(int x, int y, std::string_view utf8, int emHeight, bool bold)
{
    const QString text = Text(utf8);
    const QFont font = PageFont(m_family, emHeight, bold);
    const QFontMetrics metrics(font, m_painter.device());
    // The cell: the text's advance wide, ascent plus descent tall, hanging
    // from y. It is blanked first, so that a label drawn on a picture stays
    // readable.
    m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    m_painter.drawText(x, y + metrics.ascent(), text);
}

void PainterPage::drawPicture(const SurfacePicture &picture, const PageRect &target)
{
    const QImage image = imageToDraw(picture);
    if (image.isNull())
        return;
    // Line drawings must reach the paper without the ringing of lossy compression.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    m_painter.drawImage(Rect(target), image);
}

void PainterPage::drawPath(const PagePath &path, int penWidth, bool dashed)
{
    QPen pen(Qt::black, penWidth, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(PainterPath(path));
    m_painter.restore();
}

void PainterPage::shadeRect(const PageRect &rect)
{
    m_painter.fillRect(Rect(rect), QColor(225, 225, 225));
}

bool PrintOnePage(QPrinter &printer, const QString &title,
                  const std::function<void(PainterPage &)> &layout)
{
    printer.setDocName(title);
    // The layouts assume a portrait sheet, whatever the print dialog chose.
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PainterPage page(painter);
    layout(page);
    return painter.end();
}

bool PrintToPrinter(QPrinter &printer, const PrintoutInput &input)
{
    return PrintOnePage(printer, QStringLiteral("Korvatin"),
                        [&input](PainterPage &page) { PrintAntennaPage(page, input); });
}

} // namespace korvatin
