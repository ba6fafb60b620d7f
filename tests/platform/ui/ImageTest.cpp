/*
 * Checks the two values an Image corrects for its fill. The amount is clamped when it is set and
 * traced only if the kept value changes. The origin is assigned as it comes and brought into range
 * when Fill is read.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

using ImageTest = UiFixture;

TEST_F(ImageTest, TheFillAmountIsKeptWithinZeroAndOneAndEachChangeIsTraced) {
  Image& image = Make("Bar", &canvas.GetTransform()).AddComponent<Image>();
  EXPECT_EQ(image.FillAmount(), 1.0f);
  struct Case {
    float written, kept;
  };
  // NaN fails every comparison, so a plain clamp could let it through; it has to end up as 0. Each
  // row's kept value differs from the one before, starting from 1, so seven writes give seven
  // records.
  const Case cases[] = {
      {0.25f, 0.25f},
      {-0.5f, 0.0f},
      {1.5f, 1.0f},
      {0.3f, 0.3f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const Case& c : cases) {
    image.SetFillAmount(c.written);
    EXPECT_EQ(image.FillAmount(), c.kept) << c.written;
  }
  std::vector<Json> fills;
  for (const Json& r : TraceOf("ui")) {
    EXPECT_EQ(r["object"], "Canvas/Bar");
    fills.push_back(r["fill"]);
  }
  // 1.5 after 0 and -inf after +inf... each kept value that differs from the last.
  EXPECT_EQ(fills, (std::vector<Json>{0.25, 0.0, 1.0, 0.3, 0.0, 1.0, 0.0}));

  // Drops the seven earlier records, so an empty trace means these two writes added none.
  trace.clear();
  image.SetFillAmount(-3.0f);  // kept as 0, which it already is
  image.SetFillAmount(0.0f);
  EXPECT_TRUE(TraceOf("ui").empty());
}

TEST_F(ImageTest, TheFillOriginIsReadWithinTheOriginsOfItsMethod) {
  Image& image = Make("Dial", &canvas.GetTransform()).AddComponent<Image>();
  image.imageType = ImageType::Filled;
  image.SetFillAmount(0.5f);
  struct Case {
    FillMethod method;
    int authored, read;
  };
  // Origins wrap instead of clamping: four for Radial360, so 6 reads as 2 and -1 as 3, and two for
  // Horizontal, so 3 reads as 1. A bare remainder would leave -1 negative.
  const Case cases[] = {
      {FillMethod::Radial360, 6, 2},  {FillMethod::Radial360, -1, 3},  {FillMethod::Vertical, 1, 1},
      {FillMethod::Horizontal, 3, 1}, {FillMethod::Horizontal, -2, 0},
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.authored;
    const ImageFill fill = image.Fill();
    EXPECT_EQ(fill.origin, c.read) << c.authored;
    EXPECT_EQ(fill.method, c.method);
    EXPECT_EQ(fill.type, ImageType::Filled);
    EXPECT_EQ(fill.amount, 0.5f);
  }
}

}  // namespace
}  // namespace tarn::test
