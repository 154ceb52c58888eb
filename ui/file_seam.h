#pragma once

class QString;
class QWidget;

namespace korvatin {

// Where the program asks the person where to save a file, or which file to
// read. The real one is the modal file dialog; tests name a file in a
// temporary folder instead.
class FileSeam
{
public:
    virtual ~FileSeam() = default;
    // The chosen path, or an empty string when the person cancels.
    virtual QString chooseSaveFile(QWidget *parent, const QString &caption,
                                   const QString &suggestedName, const QString &filter) = 0;
    // The chosen file to read, or an empty string when the person cancels.
    virtual QString chooseOpenFile(QWidget *parent, const QString &caption,
                                   const QString &filter) = 0;
};

class DialogFileSeam : public FileSeam
{
public:
    QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName,
                           const QString &filter) override;
    QString chooseOpenFile(QWidget *parent, const QString &caption,
                           const QString &filter) override;
};

} // namespace korvatin
