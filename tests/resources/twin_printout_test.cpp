#include "print/printout.h"
#include "print/recording_page.h"
#include "print/sample_printout.h"
#include "resources/pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvatin::LoadPicture;
using korvatin::Picture;
using korvatin::PrintoutPictures;
using korvatin::test::PageOp;
using korvatin::test::RecordingPage;

// The pictures the printout is handed, at natural size or as twins.
PrintoutPictures Pictures(int scale)
{
    return {LoadPicture(Picture::Image1, scale),    LoadPicture(Picture::Image2, scale),
            LoadPicture(Picture::Image4, scale),    LoadPicture(Picture::balun11, scale),
            LoadPicture(Picture::balun41, scale),   LoadPicture(Picture::reflektor, scale),
            LoadPicture(Picture::ligedipol, scale), LoadPicture(Picture::foldetdipol, scale),
            LoadPicture(Picture::director, scale)};
}

QList<PageOp> Printed(const korvatin::PrintoutInput &input, int pageWidth, int pageHeight, int dpi)
{
    RecordingPage page(pageWidth, pageHeight, dpi);
    korvatin::PrintAntennaPage(page, input);
    return page.ops;
}

struct Page
{
    const char *name;
    int width;
    int height;
    int dpi;
    int elementCount;
    bool almdipol;
};

class TwinPrintout : public ::testing::TestWithParam<Page>
{
};

// A picture's printed size comes from the share of the page width and its
// aspect ratio, which the twin keeps exactly: every picture must land on the
// same rectangle, and so must every text placed from the pictures' bottoms.
TEST_P(TwinPrintout, PutsEveryPictureAndLineInTheSamePlace)
{
    const Page p = GetParam();
    korvatin::PrintoutInput input =
        korvatin::test::SamplePrintout("12C DAB1 (Nationalt)", p.elementCount, p.almdipol);
    input.pictures = Pictures(1);
    const QList<PageOp> natural = Printed(input, p.width, p.height, p.dpi);
    input.pictures = Pictures(2);
    const QList<PageOp> twins = Printed(input, p.width, p.height, p.dpi);

    ASSERT_EQ(natural.size(), twins.size());
    int pictures = 0;
    for (qsizetype i = 0; i < natural.size(); ++i) {
        const PageOp &a = natural[i];
        const PageOp &b = twins[i];
        ASSERT_EQ(a.isText, b.isText) << i;
        EXPECT_EQ(a.target, b.target) << "item " << i << " " << a.text.toStdString();
        EXPECT_EQ(a.text, b.text) << i;
        if (a.isText)
            continue;
        ++pictures;
        EXPECT_EQ(b.image.size(), a.image.size() * 2) << "item " << i << " printed the twin";
    }
    // Heading pictures of the dipole and the balun, and one per element.
    const int constructionPictures = p.almdipol ? 2 : 3;
    EXPECT_EQ(pictures, constructionPictures + p.elementCount);
}

INSTANTIATE_TEST_SUITE_P(Pages, TwinPrintout,
                         ::testing::Values(Page{"A4at600dpiOrdinary3", 4961, 7016, 600, 3, true},
                                           Page{"A4at600dpiFolded7", 4961, 7016, 600, 7, false},
                                           Page{"Margins600dpiOrdinary7", 4760, 6814, 600, 7, true},
                                           Page{"A4at300dpiFolded5", 2480, 3508, 300, 5, false},
                                           Page{"OddWidthOrdinary5", 4801, 6601, 600, 5, true}),
                         [](const ::testing::TestParamInfo<Page> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
