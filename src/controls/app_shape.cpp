#include "controls/app_shape.hpp"

#include "orbel/app/application.hpp"

namespace orb::controls {

std::string appShape(int n) {
  const auto app = APP();
  if (!app || n < 1 || n > static_cast<int>(app->aShape.size())) return "";
  return app->aShape[static_cast<size_t>(n - 1)];
}

}  // namespace orb::controls
