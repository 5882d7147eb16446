// The application object as the class registry knows it: its variables and
// methods by name.
#include <array>

#include "app/value_convert.hpp"
#include "orbel/app/application.hpp"
#include "orbel/objects/class_builder.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

namespace {

using Args = std::span<const rt::Value>;
using A = TAplication;

// A table replaced by name must have the table's shape.
template <size_t N>
void assignStrings(std::array<std::string, N>& table, const rt::Value& v, const char* operation) {
  std::vector<std::string> strings;
  if (!app::stringsFrom(v, strings, N)) {
    rt::argumentError(operation, {v});
    return;
  }
  std::copy(strings.begin(), strings.end(), table.begin());
}

void assignStrings(std::vector<std::string>& table, const rt::Value& v, const char* operation) {
  if (!app::stringsFrom(v, table, table.size())) rt::argumentError(operation, {v});
}

rt::Value iconSlotsValue(const A& a) {
  const rt::Array slots = rt::array(0);
  for (bool used : a.alIconPos) slots->push_back(used);
  return slots;
}

void assignIconSlots(A& a, const rt::Value& v) {
  const bool fits =
      v.isArray() && v.asArray()->size() == a.alIconPos.size() &&
      std::all_of(v.asArray()->begin(), v.asArray()->end(), [](const rt::Value& e) { return e.isLogical(); });
  if (!fits) {
    rt::argumentError("_ALICONPOS", {v});
    return;
  }
  for (size_t i = 0; i < a.alIconPos.size(); ++i) a.alIconPos[i] = (*v.asArray())[i].asLogical();
}

void assignVideo(A& a, const rt::Value& v) {
  std::vector<int> size;
  if (!app::numbersFrom(v, size) || size.size() != 2) {
    rt::argumentError("_AVIDEO", {v});
    return;
  }
  a.aVideo = {size[0], size[1]};
}

void assignKeys(A& a, const rt::Value& v) {
  KeyTable keys;
  if (!app::keysFrom(v, keys) || keys.size() != a.aKey.size()) {
    rt::argumentError("_AKEY", {v});
    return;
  }
  a.aKey = std::move(keys);
}

std::optional<std::vector<std::string>> tableArg(Args args, const char* operation) {
  const rt::Value& v = rt::argAt(args, 0);
  std::vector<std::string> table;
  if (v.isNil()) return std::nullopt;
  if (app::stringsFrom(v, table)) return table;
  rt::argumentError(operation, {v});
  return std::nullopt;
}

std::optional<std::vector<int>> keysArg(Args args, const char* operation) {
  const rt::Value& v = rt::argAt(args, 1);
  std::vector<int> keys;
  if (v.isNil()) return std::nullopt;
  if (app::numbersFrom(v, keys)) return keys;
  rt::argumentError(operation, {v});
  return std::nullopt;
}

// TAplication():New(nColorMode, nCharMode, nMouseMode, cFontFile, xWallPaper, nAdapter, lBlockChar, cFontPath)
StartSettings settingsOf(Args args) {
  return {.nColorMode = app::intArg(args, 0, "INIT"),
          .nCharMode = app::intArg(args, 1, "INIT"),
          .nMouseMode = app::intArg(args, 2, "INIT"),
          .cFontFile = app::stringArg(args, 3, "INIT"),
          .xWallPaper = rt::argAt(args, 4),
          .nAdapter = app::intArg(args, 5, "INIT"),
          .lBlockChar = app::boolArg(args, 6, "INIT"),
          .cFontPath = app::stringArg(args, 7, "INIT")};
}

}  // namespace

const objects::Class& TAplication::classInfo() {
  using objects::Visibility;
  static const objects::Class& c =
      objects::ClassBuilder<TAplication>("TAplication")
          .factory([] { return std::shared_ptr<TAplication>(new TAplication()); })
          .var("Cargo", &A::Cargo)
          .var(
              "aColor", [](const A& a) { return app::stringsValue(a.aColor); },
              [](A& a, const rt::Value& v) { assignStrings(a.aColor, v, "_ACOLOR"); })
          .var(
              "aShape", [](const A& a) { return app::stringsValue(a.aShape); },
              [](A& a, const rt::Value& v) { assignStrings(a.aShape, v, "_ASHAPE"); })
          .var(
              "aKey", [](const A& a) { return app::keysValue(a.aKey); }, assignKeys)
          .var(
              "aVideo", [](const A& a) { return app::numbersValue(a.aVideo); }, assignVideo)
          .var("nShadow", &A::nShadow)
          .var("nAdapter", &A::nAdapter)
          .var("lBlockChar", &A::lBlockChar)
          .var(
              "aWndCloseMnu", [](const A& a) { return app::stringsValue(a.aWndCloseMnu); },
              [](A& a, const rt::Value& v) { assignStrings(a.aWndCloseMnu, v, "_AWNDCLOSEM"); })
          .var(
              "aYesNo", [](const A& a) { return app::stringsValue(a.aYesNo); },
              [](A& a, const rt::Value& v) { assignStrings(a.aYesNo, v, "_AYESNO"); })
          .var("alIconPos", iconSlotsValue, assignIconSlots)
          .var("bWallPaper", &A::bWallPaper_, Visibility::kReadOnly)
          .var("cAppPath", &A::cAppPath_, Visibility::kReadOnly)
          .var("cFontFile", &A::cFontFile)
          .var("cFontPath", &A::cFontPath)
          .var("nColorMode", &A::nColorMode_, Visibility::kReadOnly)
          .var("nMouseMode", &A::nMouseMode_, Visibility::kReadOnly)
          .var("nCharMode", &A::nCharMode_, Visibility::kReadOnly)
          .var("oServer", &A::oServer)
          .method("Init",
                  [](A& a, Args args) {
                    const bool started = a.start(settingsOf(args));
                    return started ? rt::Value(a.self()) : rt::Value();
                  })
          .method("UnInstall", [](A& a, Args) { a.UnInstall(); })
          .method("SetColorMode", [](A& a, Args args) { return a.SetColorMode(app::intArg(args, 0, "SETCOLORMOD")); })
          .method("SetOBColor",
                  [](A& a, Args args) { return app::stringsValue(a.SetOBColor(tableArg(args, "SETOBCOLOR"))); })
          .method("SetShapes",
                  [](A& a, Args args) {
                    const auto previous = a.SetShapes(tableArg(args, "SETSHAPES"));
                    return previous ? app::stringsValue(*previous) : rt::Value();
                  })
          .method("SetOBKey",
                  [](A& a, Args args) {
                    const auto n = app::intArg(args, 0, "SETOBKEY");
                    const auto previous = a.SetOBKey(n.value_or(0), keysArg(args, "SETOBKEY"));
                    return previous.empty() ? rt::Value() : app::numbersValue(previous);
                  })
          .method("SetGraphic", [](A& a, Args args) { return a.SetGraphic(app::intArg(args, 0, "SETGRAPHIC")); })
          .method("SetFont", [](A& a, Args args) { return a.SetFont(app::stringArg(args, 0, "SETFONT")); })
          .method("SetMouse", [](A& a, Args args) { return a.SetMouse(app::intArg(args, 0, "SETMOUSE")); })
          .method("SetMDelay", [](A& a, Args args) { return a.SetMDelay(app::intArg(args, 0, "SETMDELAY")); })
          .method("SetVideoMode",
                  [](A& a, Args args) {
                    return a.SetVideoMode(app::intArg(args, 0, "SETVIDEOMO"), app::intArg(args, 1, "SETVIDEOMO"),
                                          app::stringArg(args, 2, "SETVIDEOMO"));
                  })
          .method(
              "SetWallPaper",
              [](A& a, Args args) { return a.SetWallPaper(rt::argAt(args, 0), app::stringArg(args, 1, "SETWALLPAP")); })
          .inlineMethod("GetWndFocused", [](A& a, Args) { return windowValue(a.GetWndFocused()); })
          .create();
  return c;
}

}  // namespace orb
