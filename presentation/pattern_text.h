#pragma once

// The captions of the polar patterns: which plane each is, and how the
// antenna is mounted, so that the person never takes the plane of the
// elements for the horizontal one.

#include <string>

#include "nec/nec_deck.h"

namespace korvatin::present {

// "Vandret plan (elementerne lodrette)"
std::string PatternCaption(sim::PatternPlane plane, Polarisation polarisation);
// The plot's title: the caption and the frequency, "... ved 227,36 MHz".
std::string PatternTitleAt(sim::PatternPlane plane, Polarisation polarisation, double mhz);
// The plot's title before there is a pattern: "Vandret plan".
std::string PatternPlaneName(sim::PatternPlane plane);

} // namespace korvatin::present
