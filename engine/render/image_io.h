#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/draw_list.h"

namespace engine {

// PNG or JPEG bytes to RGBA pixels. Null, with the reason in `error`, for anything that is not
// a decodable picture or is larger than kMaxImageSide on a side.
std::shared_ptr<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::shared_ptr<Image> LoadImageFile(const std::filesystem::path& path, std::string* error = nullptr);

inline constexpr int kMaxImageSide = 8192;

}  // namespace engine
