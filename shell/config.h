#pragma once

// The content area every page is laid out in. It is declared in the device's portrait terms,
// 576 by 1024 with letterbox scaling, and used in landscape as 1024 by 576.
namespace config {

inline constexpr double width = 576;
inline constexpr double height = 1024;
inline constexpr const char* scale = "letterbox";

// The landscape content area the pages work in.
inline constexpr double contentW = height;
inline constexpr double contentH = width;

}  // namespace config
