#pragma once

// The antenna simulation: plain C++ here, the nec2c process behind a seam.
//
// How the data flows: the design's numbers (engine/design.h, made from the
// design state's inputs and the choices; no report need have run) become a
// YagiModel (yagi_model.h), the antenna as the builder cuts it from the
// report's rounded lengths, or a Danish refusal,
// judged over what the person receives (received_band.h), which also plans
// the frequencies of the sweep.
// The deck writer (nec_deck.h) turns the model and a frequency sweep into one
// NEC-2 deck. The runner (nec_runner.h, the only part that knows Qt) hands the
// deck to nec2c in a private folder and returns its output text, or a Danish
// failure. The output reader (nec_output.h) turns that text into plain records,
// and the analysis (analysis.h) turns the records into the figures the builder
// reads: gain, front-to-back ratio, feed impedance, SWR, and a verdict.
// The correction search (correction.h) runs that chain again and again on
// the model with its lengths scaled, to find the lengths that suit the
// builder's rods. The cut list (cut_list.h) turns a model and the build
// inputs (build_inputs.h: the boom, its mounting, the balun cable) into the
// lengths to cut, which the model itself never holds. The sweep goes out, and a VNA's measurement comes in, as a
// one-port Touchstone file (touchstone.h), and
// the measurement is laid beside the simulation, with the trim it asks for
// (measurement_compare.h).

#include "analysis/analysis.h"
#include "building/build_inputs.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "analysis/measurement_compare.h"
#include "nec/nec_deck.h"
#include "nec/nec_output.h"
#include "nec/received_band.h"
#include "analysis/touchstone.h"
#include "nec/yagi_model.h"
