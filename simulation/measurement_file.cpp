#include "simulation/measurement_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <utility>

#include "presentation/measurement_text.h"

namespace korvatin::sim {

MeasurementFile ReadMeasurementFile(const QString &path)
{
    MeasurementFile result;
    result.fileName = QFileInfo(path).fileName().toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = present::UnreadableMeasurement(
            result.fileName, present::UnopenedFileReason(QFileInfo::exists(path)));
        return result;
    }
    // One byte past the most the reader takes, so that it can tell the file
    // is too long.
    const QByteArray text = file.read(qint64(kMaxTouchstoneBytes) + 1);
    TouchstoneRead read = ReadTouchstone({text.constData(), std::size_t(text.size())});
    if (!read.measurement)
        result.error = present::UnreadableMeasurement(result.fileName, read.error);
    result.measurement = std::move(read.measurement);
    return result;
}

} // namespace korvatin::sim
