#pragma once

class QPrinter;
class QWidget;

namespace korvatin {

// Where the program asks the person which printer to use. The real one is
// the modal print dialog; tests choose a PDF file instead.
class PrintSeam
{
public:
    virtual ~PrintSeam() = default;
    // Returns false when the person cancels.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
};

class DialogPrintSeam : public PrintSeam
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};

} // namespace korvatin
