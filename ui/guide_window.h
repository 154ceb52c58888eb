#pragma once

class QWidget;

namespace korvatin {

// The builder's guide, docs/vejledning.md built into the program, in a
// window of its own beside `parent`; one guide window for each parent,
// raised again when it is already open.
void ShowGuide(QWidget *parent);

// F1 opens the guide from `window`, as it does in most programs.
void OfferGuideOnF1(QWidget *window);

} // namespace korvatin
