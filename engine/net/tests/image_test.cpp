/*
 * Checks that DecodeImage, given bytes and a largest width and height, turns away broken or
 * oversized pictures with an error text and accepts one exactly at the bound. The inputs are
 * mostly PNGs that Png builds in memory, which the tests use whole, cut short or patched.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/net/image_decode.h"

namespace engine {
namespace {

std::string Png(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 128);
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

TEST(ImageDecode, RefusesBytesThatAreNotAWholePicture) {
  const std::string png = Png(8, 8);
  const std::string cases[] = {
      "",
      "GIF89a....",
      "BM.........",
      png.substr(0, 8),            // the signature alone
      png.substr(0, png.size() / 2),
      std::string("\xFF\xD8\xFF\xE0 truncated", 15),
  };
  for (const auto& bytes : cases) {
    DecodedPixels out;
    std::string error;
    EXPECT_FALSE(DecodeImage(bytes, 64, 64, out, error)) << "input of " << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.rgba.empty());
  }
}

TEST(ImageDecode, RefusesHugeDeclaredSizeBeforeDecoding) {
  // The header claims 10000 x 10000 pixels: 400 MB if anyone believed it.
  std::string png = Png(8, 8);
  // In a PNG the width starts at byte 16, after the 8-byte signature and the 8 bytes of chunk
  // length and type, and the height at byte 20. The chunk's CRC is left as it was.
  PutBigEndian(png, 16, 10000);
  PutBigEndian(png, 20, 10000);
  DecodedPixels out;
  std::string error;
  EXPECT_FALSE(DecodeImage(png, 4096, 4096, out, error));
  EXPECT_NE(error.find("10000x10000"), std::string::npos) << error;
}

TEST(ImageDecode, AcceptsPictureExactlyAtTheBound) {
  DecodedPixels out;
  std::string error;
  ASSERT_TRUE(DecodeImage(Png(32, 16), 32, 16, out, error)) << error;
  EXPECT_EQ(out.width, 32);
  EXPECT_EQ(out.height, 16);
  EXPECT_EQ(out.rgba.size(), 32u * 16 * 4);
  // One pixel too wide is enough to be refused.
  EXPECT_FALSE(DecodeImage(Png(33, 16), 32, 16, out, error));
}

}  // namespace
}  // namespace engine
