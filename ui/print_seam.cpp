/*
 * Blocks on a dialog that writes the accepted settings into the caller's printer.
 */
#include "ui/print_seam.h"

#include <QPrintDialog>
#include <QPrinter>

namespace korvatin {

bool DialogPrintSeam::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace korvatin
