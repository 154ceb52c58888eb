#pragma once

class QString;
class QWidget;

namespace korvatin {

// Where the program asks the person where to save a file. The real one is
// the modal save dialog; tests name a file in a temporary folder instead.
class FileSeam
{
public:
    virtual ~FileSeam() = default;
    // The chosen path, or an empty string when the person cancels.
    virtual QString chooseSaveFile(QWidget *parent, const QString &caption,
                                   const QString &suggestedName, const QString &filter) = 0;
};

class DialogFileSeam : public FileSeam
{
public:
    QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName,
                           const QString &filter) override;
};

} // namespace korvatin
