#include "analysis/measurement_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <utility>

namespace korvatin::sim {

MeasurementFile ReadMeasurementFile(const std::string &bytes)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(bytes));
    MeasurementFile result;
    result.fileName = QFileInfo(path).fileName().toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.exists = QFileInfo::exists(path);
        return result;
    }
    result.opened = true;
    // One byte past the most the reader takes, so that it can tell the file
    // is too long.
    const QByteArray text = file.read(qint64(kMaxTouchstoneBytes) + 1);
    TouchstoneRead read = ReadTouchstone({text.constData(), std::size_t(text.size())});
    if (!read.measurement)
        result.reason = read.error;
    result.measurement = std::move(read.measurement);
    return result;
}

} // namespace korvatin::sim
