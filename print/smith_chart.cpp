/*
 * Turns a comparison of simulated and measured points into a Smith chart and draws it as stroked
 * paths with a title and a legend. SmithChartOf only gathers reflections, band flags and captions;
 * DrawSmithChart derives the layout from emHeight and the area. Grid and curves pass through the
 * same Frame, which keeps them in register. Grid lines start as normalised impedances and are
 * converted first, while curve points are reflections already.
 */
#include "print/smith_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "presentation/measurement_text.h"

namespace korvatin {

namespace {

using Complex = std::complex<double>;

// The grid: circles of constant resistance and arcs of constant reactance,
// normalised to the reference.
constexpr double kGridValues[] = {0.2, 0.5, 1, 2, 5};
constexpr int kGridSteps = 96;

// Places the reflection plane on the page: 0 falls on (cx, cy), and magnitude 1 on the circle of
// this radius.
struct Frame
{
    double cx = 0, cy = 0, radius = 0;
    void to(Complex gamma, double &x, double &y) const
    {
        x = cx + gamma.real() * radius;
        // Page y grows downwards, so the imaginary part is subtracted to put positive reactance in
        // the upper half.
        y = cy - gamma.imag() * radius;
    }
};

// A match, z = 1, gives 0; a short, z = 0, gives -1; z = 2 gives 1/3. Grid resistances are never
// negative, so the divisor cannot reach zero here.
Complex ReflectionOfNormalised(Complex z)
{
    return (z - 1.0) / (z + 1.0);
}

// A grid line through the impedances at(t) for t from 0 to 1.
template <typename At> PagePath GridLine(const Frame &frame, At at)
{
    PagePath path;
    for (int i = 0; i <= kGridSteps; ++i) {
        double x = 0, y = 0;
        frame.to(ReflectionOfNormalised(at(double(i) / kGridSteps)), x, y);
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

// The curve's points, or only its runs in the band.
PagePath CurvePath(const Frame &frame, const SmithCurve &curve, bool bandOnly)
{
    PagePath path;
    bool drawing = false;
    for (std::size_t i = 0; i < curve.reflections.size(); ++i) {
        const bool in = i < curve.inBand.size() && curve.inBand[i];
        if (bandOnly && !in) {
            // Makes the next in-band point start a new run; otherwise a line would bridge the gap.
            // Flags 1, 1, 0, 1 give one segment, then a lone moveTo.
            drawing = false;
            continue;
        }
        double x = 0, y = 0;
        frame.to(curve.reflections[i], x, y);
        if (drawing)
            path.lineTo(x, y);
        else
            path.moveTo(x, y);
        drawing = true;
    }
    return path;
}

SmithCurve CurveOf(const std::vector<sim::ComparedPoint> &points, double low, double high,
                   bool measured)
{
    SmithCurve curve;
    for (const sim::ComparedPoint &point : points) {
        curve.reflections.push_back(measured ? point.measured : point.simulated);
        curve.inBand.push_back(point.mhz >= low && point.mhz <= high);
    }
    return curve;
}

} // namespace

SmithChartData SmithChartOf(const sim::Comparison &comparison)
{
    SmithChartData data;
    data.title = present::SmithChartTitle(comparison);
    data.simulatedName = present::SmithSimulatedName();
    data.measuredName = present::SmithMeasuredName();
    data.bandName = present::SmithBandName(comparison.bandLowMHz, comparison.bandHighMHz);
    data.simulated =
        CurveOf(comparison.simulated, comparison.bandLowMHz, comparison.bandHighMHz, false);
    data.measured = CurveOf(comparison.points, comparison.bandLowMHz, comparison.bandHighMHz, true);
    return data;
}

void DrawSmithChart(PageSurface &page, const PageRect &area, const SmithChartData &data,
                    int emHeight)
{
    const int line = emHeight * 3 / 2;
    const int thin = std::max(1, emHeight / 12), thick = std::max(2, emHeight / 5);
    // Has to match the number of legend calls at the end, as room is reserved from it.
    const int legendLines = data.measured.reflections.empty() ? 2 : 3;
    page.drawText(area.x, area.y, data.title, emHeight, true);
    const int top = area.y + line + emHeight / 2;
    // With emHeight 20, three legend lines and an area 400 wide and 300 high, this is min(400, 300
    // - 40 - 90 - 10) = 160, and the legend ends exactly at the area's bottom.
    const int room =
        std::min(area.width, area.height - (top - area.y) - legendLines * line - emHeight / 2);
    if (room <= 0)
        return;
    Frame frame{area.x + area.width / 2.0, top + room / 2.0, room / 2.0};

    // The grid: the outer circle, the real axis, then the circles and arcs.
    page.drawPath(GridLine(frame,
                           [](double t) {
                               // The tangent spaces the points evenly round the outer circle. The
                               // factor 0.999 stops the reactance at about 637 either way, just
                               // short of the angle where the tangent has no finite value.
                               return Complex(0, std::tan((t - 0.5) * 0.999 * std::numbers::pi));
                           }),
                  thin, false);
    {
        PagePath axis;
        axis.moveTo(frame.cx - frame.radius, frame.cy);
        axis.lineTo(frame.cx + frame.radius, frame.cy);
        page.drawPath(axis, thin, false);
    }
    for (const double value : kGridValues) {
        page.drawPath(GridLine(frame,
                               [value](double t) {
                                   return Complex(value,
                                                  std::tan((t - 0.5) * 0.999 * std::numbers::pi));
                               }),
                      thin, false);
        for (const double sign : {1.0, -1.0})
            page.drawPath(GridLine(frame,
                                   [value, sign](double t) {
                                       // Here the resistance is swept, from 0 to about 318, so the
                                       // arc runs from the outer circle almost to the axis's right
                                       // end.
                                       return Complex(std::tan(t * 0.499 * std::numbers::pi),
                                                      sign * value);
                                   }),
                          thin, false);
    }

    page.drawPath(CurvePath(frame, data.simulated, false), thick / 2 + 1, false);
    page.drawPath(CurvePath(frame, data.simulated, true), thick * 2, false);
    if (!data.measured.reflections.empty()) {
        page.drawPath(CurvePath(frame, data.measured, false), thick / 2 + 1, true);
        page.drawPath(CurvePath(frame, data.measured, true), thick * 2, true);
    }

    // The legend: a stroke of each kind, then its name.
    int y = top + room + emHeight / 2;
    // Advances the captured y, so the order of calls is the order on the page.
    const auto legend = [&](const std::string &name, int width, bool dashed) {
        PagePath stroke;
        stroke.moveTo(area.x, y + emHeight / 2.0);
        stroke.lineTo(area.x + 3.0 * emHeight, y + emHeight / 2.0);
        page.drawPath(stroke, width, dashed);
        page.drawText(area.x + 4 * emHeight, y, name, emHeight, false);
        y += line;
    };
    legend(data.simulatedName, thick / 2 + 1, false);
    if (!data.measured.reflections.empty())
        legend(data.measuredName, thick / 2 + 1, true);
    legend(data.bandName, thick * 2, false);
}

} // namespace korvatin
