#pragma once
// A stand-in for the public store of bot pictures, on the loopback interface: every picture
// number of either gender answers a JPEG of one of the app's avatars, except the numbers a test
// marks missing (404) or broken (bytes that are no picture).

#include <stb/stb_image_write.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/net/tests/loopback_server.h"
#include "engine/render/picture.h"

namespace TrickTest {

class PictureStore {
 public:
  static constexpr int kSide = 128;

  // Set before the first request; the server's thread only reads them.
  explicit PictureStore(std::set<int> missing = {}, std::set<int> broken = {})
      : missing_(std::move(missing)), broken_(std::move(broken)), jpegs_(Encode()), server_([this](httplib::Server& s) {
          s.Get(R"(/bots/(male|female)/(male|female)_image_(\d+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[3]);
            if (req.matches[1] != req.matches[2] || missing_.count(n)) {
              res.status = 404;
              return;
            }
            if (broken_.count(n)) return res.set_content("not a picture", "image/jpeg");
            res.set_content(Jpeg(req.matches[1] == "male", n), "image/jpeg");
          });
        }) {}

  // The loopback address the store's own address is routed to.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  static constexpr int kBackdrops = 5;
  // A picture of the number's gender: the app's avatars of that gender (the odd ones are men's)
  // on one of a few backdrops, as a photo has no transparent corners.
  const std::string& Jpeg(bool male, int n) const {
    const size_t avatar = static_cast<size_t>(n) % 4 * 2 + (male ? 0 : 1);
    return jpegs_[(avatar * kBackdrops + static_cast<size_t>(n / 4) % kBackdrops) % jpegs_.size()];
  }
  static std::vector<std::string> Encode() {
    static const uint8_t kBack[kBackdrops][3] = {{0x26, 0x38, 0x6E}, {0x2E, 0x6B, 0x4A}, {0x7A, 0x3B, 0x58}, {0x6B, 0x55, 0x2A}, {0x3E, 0x4A, 0x5C}};
    std::vector<std::string> out;
    for (int i = 1; i <= 8; ++i) {
      auto picture = engine::LoadPicture("avatars/" + std::to_string(i) + ".svg");
      auto image = picture ? picture->ImageFor({kSide, kSide}) : nullptr;
      for (const auto& back : kBack) {
        if (!image || image->width <= 0) break;
        std::vector<uint8_t> rgb(static_cast<size_t>(image->width) * image->height * 3);
        for (size_t p = 0; p < rgb.size() / 3; ++p) {
          const float a = image->rgba[p * 4 + 3] / 255.0f;
          for (int c = 0; c < 3; ++c) rgb[p * 3 + c] = static_cast<uint8_t>(image->rgba[p * 4 + c] * a + back[c] * (1 - a));
        }
        std::string jpeg;
        stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                               &jpeg, image->width, image->height, 3, rgb.data(), 90);
        out.push_back(std::move(jpeg));
      }
    }
    return out;
  }

  std::set<int> missing_, broken_;
  std::vector<std::string> jpegs_;
  engine::testing::LoopbackServer server_;
};

}  // namespace TrickTest
