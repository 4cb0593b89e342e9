// The support headers' YUV view over real library images: the pair rules of
// packed 4:2:2 with and without the alpha plane. Expected bytes are placed by
// hand from the formats' documented layouts, not asked of the library. (The RGB
// view is checked through the samples, in every order and depth.)
#include <gtest/gtest.h>

#include <ulk/support/support.h>

#include "host_image.h"

namespace {

using ulk::support::YuvView;

struct YuvLayout {
    ulkImgFormat code;
    int u, y0, v, y1;  // sample positions in a pair
    bool alpha;
};

const YuvLayout kYuvLayouts[] = {{kImgFormatUYVY, 0, 1, 2, 3, false},
                                 {kImgFormatYUYV, 1, 0, 3, 2, false},
                                 {kImgFormatUYVYAlpha, 0, 1, 2, 3, true},
                                 {kImgFormatYUYVAlpha, 1, 0, 3, 2, true}};

TEST(SupportYuvView, PairsShareChromaOnReadingAndAverageItOnWriting) {
    for (int bits : {8, 16}) {
        const int max = bits == 8 ? 255 : 65535;
        for (const YuvLayout& l : kYuvLayouts) {
            SCOPED_TRACE(::testing::Message() << "format " << l.code << ", " << bits << " bits");
            HostImage f(l.code, 6, 2, bits, 6);  // three pairs a row
            auto at = [&](int pair, int y, int s) { return f.At(y, pair * 4 + s); };
            f.SetSample(at(1, 1, l.y0), max);
            f.SetSample(at(1, 1, l.y1), 0);
            f.SetSample(at(1, 1, l.u), max / 5);
            f.SetSample(at(1, 1, l.v), max);
            if (l.alpha) f.SetSample(f.AlphaAt(3, 1), max / 5);
            YuvView view;
            ASSERT_TRUE(view.Bind(f.get()));
            EXPECT_EQ(view.HasAlpha(), l.alpha);
            float row[8];
            view.ReadRow(2, 1, 2, row);  // both pixels of pair 1
            const float expected[8] = {1.0f, 0.2f, 1.0f, l.alpha ? 0.0f : 1.0f,
                                       0.0f, 0.2f, 1.0f, l.alpha ? 0.2f : 1.0f};
            for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(row[i], expected[i]) << i;

            // Pixels 1..4 of row 0: pair 1 is covered whole, pairs 0 and 2 by half.
            f.SetSample(at(0, 0, l.u), max);
            f.SetSample(at(2, 0, l.v), max);
            const float written[16] = {0.5f, 0.0f, 0.0f, 0.25f, 0.5f, 1.0f, 0.5f, 0.5f,
                                       0.5f, 0.0f, 0.0f, 0.5f,  0.5f, 0.0f, 0.0f, 0.75f};
            view.WriteRow(1, 0, 4, written);
            const int half = (max + 1) / 2;
            EXPECT_EQ(f.Sample(at(0, 0, l.y1)), half);
            EXPECT_EQ(f.Sample(at(0, 0, l.y0)), 0);             // pixel 0 untouched
            EXPECT_EQ(f.Sample(at(0, 0, l.u)), half);           // mean of written 0 and stored max
            EXPECT_EQ(f.Sample(at(1, 0, l.u)), half);           // mean of 1 and 0
            EXPECT_EQ(f.Sample(at(1, 0, l.v)), (max + 2) / 4);  // mean of 0.5 and 0
            EXPECT_EQ(f.Sample(at(2, 0, l.v)), half);           // mean of written 0 and stored max
            EXPECT_EQ(f.Sample(at(2, 0, l.y1)), 0);             // pixel 5 untouched
            if (l.alpha) {
                EXPECT_EQ(f.Sample(f.AlphaAt(1, 0)), (max + 2) / 4);
                EXPECT_EQ(f.Sample(f.AlphaAt(4, 0)), (3 * max + 2) / 4);
                EXPECT_EQ(f.Sample(f.AlphaAt(0, 0)), 0);
            }
            // A part may start at the second pixel of a pair.
            float pixel[4];
            view.Part({3, 1, 5, 1}).Get(0, 0, pixel);
            EXPECT_FLOAT_EQ(pixel[0], 0.0f);
            EXPECT_FLOAT_EQ(pixel[1], 0.2f);
            EXPECT_TRUE(f.PaddingIntact());
        }
    }
}

}  // namespace
