#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine::ui {

// The size of a picture as the texture cache knows it; false when it has none.
bool lookUpPictureSize(const std::string& picture, Size& size);

}  // namespace engine::ui
