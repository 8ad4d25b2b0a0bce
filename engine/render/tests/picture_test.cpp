#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Png(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 128);
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Red on the left half, blue on the right, twice as wide as high.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 4 2">)"
    R"(<rect x="0" y="0" width="2" height="2" fill="#FF0000"/><rect x="2" y="0" width="2" height="2" fill="#0000FF"/></svg>)";

struct Pixel {
  int r, g, b, a;
};
Pixel At(const Image& image, int x, int y) {
  const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// An assets folder of its own, with the pictures each test writes into it.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quor-pictures-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Art");
    setenv(Resources::kVariable, root_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv(Resources::kVariable);
    fs::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }
  fs::path root_;
};

TEST_F(PictureTest, SvgIsRasterisedAtTheSizeItIsDrawnAndKeptPerSize) {
  Write("Art/halves.svg", kHalves);
  auto sprite = LoadPicture("Art/halves.svg");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->scalable());
  EXPECT_EQ(sprite->size(), Vector2(40, 20));  // its own size sets the proportions
  EXPECT_EQ(LoadPicture("Art/halves.svg"), sprite);

  auto small = sprite->ImageFor({80, 40});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 80);
  EXPECT_EQ(small->height, 40);
  const Pixel left = At(*small, 10, 20), right = At(*small, 70, 20);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 50);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 50);
  EXPECT_EQ(left.a, 255);
  EXPECT_EQ(sprite->ImageFor({80, 40}), small);  // cached, not drawn again

  auto big = sprite->ImageFor({400, 200});
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->width, 400);
  EXPECT_EQ(big->height, 200);
  EXPECT_NE(big->id, small->id);
}

TEST(ScalableSprite, DrawsNothingWhereThePictureCannotBeMade) {
  auto sprite = Sprite::FromRasteriser({10, 10}, [](int, int) { return nullptr; });
  Geometry g;
  sprite->Tessellate(Rect(0, 0, 50, 50), 1, Color::white(), g);
  EXPECT_TRUE(g.empty());  // not a blank white square
}

TEST_F(PictureTest, PngIsDecodedOnce) {
  Write("Art/grey.png", Png(12, 6));
  auto sprite = LoadPicture("Art/grey.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->scalable());
  ASSERT_NE(sprite->image(), nullptr);
  EXPECT_EQ(sprite->image()->width, 12);
  EXPECT_EQ(sprite->ImageFor({500, 250}), sprite->image());
  EXPECT_EQ(LoadPicture("Art/grey.png"), sprite);
}

TEST_F(PictureTest, MissingOrBadPictureIsNullWithOneLoggedError) {
  Write("Art/garbage.svg", "this is not a drawing");
  Write("Art/garbage.png", "\x89PNG\r\n\x1a\n and then nothing");
  Write("Art/empty.svg", "");
  const char* paths[] = {"Art/none.svg", "Art/garbage.svg", "Art/garbage.png", "Art/empty.svg", "../outside.svg"};
  for (const char* path : paths) {
    LogCapture log;
    EXPECT_EQ(LoadPicture(path), nullptr) << path;
    EXPECT_EQ(LoadPicture(path), nullptr) << path;
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_GE(errors, 1) << path;
    EXPECT_LE(errors, 2) << path;  // a refused path adds the resources' own line
  }
}

TEST_F(PictureTest, SizesFromManyThreadsShareOneSpriteAndOneImagePerSize) {
  Write("Art/halves.svg", kHalves);
  std::shared_ptr<Sprite> sprites[4];
  std::shared_ptr<const Image> images[4];
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      sprites[i] = LoadPicture("Art/halves.svg");
      if (sprites[i]) images[i] = sprites[i]->ImageFor({64, 32});
    });
  for (auto& t : threads) t.join();
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(sprites[i], sprites[0]);
    EXPECT_EQ(images[i], images[0]);
  }
  ASSERT_NE(images[0], nullptr);
}

TEST(RasterSize, KeepsWholePixelsAndStepsSizesThatKeepChanging) {
  struct Case {
    Vector2 pixels;
    RasterSize expected;
  };
  const Case cases[] = {
      {{10, 10}, {10, 10}},        // under sixteen pixels, exact
      {{99.2f, 49.6f}, {100, 50}}, // a step of four pixels below 128
      {{100, 50}, {100, 50}},
      {{101, 50}, {104, 52}},
      {{0, -5}, {1, 1}},           // never empty
      {{9000, 100}, {kMaxRasterSide, 46}},
  };
  for (const Case& c : cases) {
    const RasterSize got = RasterSizeFor(c.pixels);
    EXPECT_EQ(got.width, c.expected.width) << c.pixels.x << "x" << c.pixels.y;
    EXPECT_EQ(got.height, c.expected.height) << c.pixels.x << "x" << c.pixels.y;
  }
  // A box growing a pixel at a time from 100 to 200 makes at most about twenty sizes.
  int sizes = 0;
  RasterSize last;
  for (int px = 100; px <= 200; ++px) {
    const RasterSize s = RasterSizeFor({static_cast<float>(px), static_cast<float>(px)});
    sizes += !(s == last);
    last = s;
  }
  EXPECT_LE(sizes, 22);
}

// A counting stand-in for a drawing: each call makes an image of the size asked.
struct CountedPicture {
  std::vector<int> made;  // the longer side of each image made
  std::shared_ptr<Sprite> sprite = Sprite::FromRasteriser({100, 100}, [this](int w, int h) {
    made.push_back(std::max(w, h));
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return std::shared_ptr<const Image>(image);
  });
  int SideDrawn(float px, float now) {
    auto image = sprite->DrawnImageFor({px, px}, now);
    return image ? image->width : 0;
  }
};

TEST(ScalableSprite, ASizeInMotionIsDrawnFromTheNearestImageUntilItSettles) {
  CountedPicture p;
  constexpr float kFrame = 1.0f / 60;
  float now = 1;
  EXPECT_EQ(p.SideDrawn(120, now), 120) << "the first size is made at once";
  // A tween shrinking the box to 104 over six frames: the 120 image stands in.
  for (float px : {116.f, 112.f, 108.f, 104.f, 104.f, 104.f}) EXPECT_EQ(p.SideDrawn(px, now += kFrame), 120) << px;
  EXPECT_EQ(p.made, std::vector<int>{120});
  // Once 104 has been drawn without a pause for the settle time it gets its own image.
  while (now < 1 + 5 * kFrame + Sprite::kSettleSeconds) p.SideDrawn(104, now += kFrame);
  EXPECT_EQ(p.SideDrawn(104, now += kFrame), 104);
  EXPECT_EQ(p.made, (std::vector<int>{120, 104}));
  // Growing: a made image is enlarged by at most a quarter; beyond that a size is made at once.
  EXPECT_EQ(p.SideDrawn(128, now += kFrame), 120);
  EXPECT_EQ(p.SideDrawn(160, now += kFrame), 160);
  EXPECT_EQ(p.SideDrawn(152, now += kFrame), 160) << "the smallest image at least as large";
  // A size drawn once, paused and drawn again starts its wait over.
  p.SideDrawn(136, now += kFrame);
  now += 1;
  EXPECT_EQ(p.SideDrawn(136, now), 160);
  EXPECT_EQ(p.made, (std::vector<int>{120, 104, 160}));
  // ImageFor itself always gives the exact size.
  EXPECT_EQ(p.sprite->ImageFor({136, 136})->width, 136);
}

// A size that holds is made at its whole pixels, so the painter copies it without scaling; a
// size that keeps changing is drawn from the images already made and makes nothing new.
TEST(ScalableSprite, ASizeThatHoldsIsMadeAtItsWholePixels) {
  CountedPicture p;
  float now = 1;
  bool standIn = false;
  const auto drawn = [&](float px) {
    auto image = p.sprite->DrawnImageFor({px, px}, now += 1.0f / 60, &standIn);
    return image ? image->width : 0;
  };
  EXPECT_EQ(drawn(101.4f), 101) << "the first size is made at once, off the steps";
  EXPECT_FALSE(standIn);
  // Five seconds of a size changing every frame within a quarter of it.
  for (int i = 0; i < 300; ++i) {
    const float px = 102.0f + static_cast<float>(i % 20);
    EXPECT_EQ(drawn(px), 101) << px;
    EXPECT_TRUE(standIn) << px;
  }
  EXPECT_EQ(p.made, std::vector<int>{101});
  // Grown too far for it: made at once at its step, then at its own pixels once it has held.
  EXPECT_EQ(drawn(180), 184);
  EXPECT_TRUE(standIn) << "drawn again until the size has held";
  const float from = now;
  while (standIn) {
    ASSERT_LT(now - from, 1) << "a held size gets its own image in time";
    drawn(180);
  }
  EXPECT_GE(now - from, Sprite::kSettleSeconds);
  EXPECT_EQ(drawn(180), 180);
  EXPECT_FALSE(standIn);
  EXPECT_EQ(p.made, (std::vector<int>{101, 184, 180}));
}

// Pictures settling at large sizes one after another keep to the budget of kept images.
TEST(ScalableSprite, SettledSizesStayWithinTheBudget) {
  constexpr float kFrame = 1.0f / 60;
  constexpr size_t kImage = size_t{1001} * 1001 * 4;
  const int count = static_cast<int>(kRasterBudgetBytes / kImage) + 4;
  std::vector<std::unique_ptr<CountedPicture>> pictures;
  float now = 100;
  for (int i = 0; i < count; ++i) {
    auto& p = *pictures.emplace_back(std::make_unique<CountedPicture>());
    p.SideDrawn(900, now += kFrame);
    for (float t = 0; t <= Sprite::kSettleSeconds + kFrame; t += kFrame) {
      p.SideDrawn(1000.6f, now += kFrame);
      EXPECT_LE(RastersKept().bytes, kRasterBudgetBytes + kImage);
    }
    EXPECT_EQ(p.SideDrawn(1000.6f, now += kFrame), 1001) << i;
  }
  auto& first = *pictures.front();
  EXPECT_EQ(first.SideDrawn(1000.6f, now += kFrame), 1001) << "the least recently drawn went and is made again";
  EXPECT_EQ(first.made, (std::vector<int>{900, 1001, 1001}));
}

TEST(DecodeImage, RefusesBytesThatAreNotAWholePicture) {
  const std::string png = Png(8, 8);
  const std::string cases[] = {
      "",
      "GIF89a....",
      "BM.........",
      "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>",  // drawings come from assets only
      png.substr(0, 8),  // the signature alone
      png.substr(0, png.size() / 2),
      std::string("\xFF\xD8\xFF\xE0 truncated", 15),
  };
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_EQ(DecodeImage(Bytes(bytes), &error, 64, 64), nullptr) << "input of " << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(DecodeImage, RefusesHugeDeclaredSizeBeforeDecoding) {
  // The header claims 10000 x 10000 pixels: 400 MB if anyone believed it.
  std::string png = Png(8, 8);
  PutBigEndian(png, 16, 10000);
  PutBigEndian(png, 20, 10000);
  std::string error;
  EXPECT_EQ(DecodeImage(Bytes(png), &error, 4096, 4096), nullptr);
  EXPECT_NE(error.find("10000x10000"), std::string::npos) << error;
  EXPECT_EQ(DecodeImage(Bytes(png), &error), nullptr);  // over the loader's own bound too
}

TEST(DecodeImage, AcceptsPictureExactlyAtTheBound) {
  std::string error;
  auto image = DecodeImage(Bytes(Png(32, 16)), &error, 32, 16);
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 16);
  EXPECT_EQ(image->rgba.size(), 32u * 16 * 4);
  EXPECT_EQ(DecodeImage(Bytes(Png(33, 16)), &error, 32, 16), nullptr);
}

}  // namespace
}  // namespace engine
