// A started application on the virtual user's machine, with the framework
// installed (ORB_ERROR is its error handler) and a fresh data root for the
// error log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "errors/error_log.hpp"
#include "errors/orb_error.hpp"
#include "orbel/app/application.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/files/files.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "platform/db/net_error_flag.hpp"
#include "platform/rt/environment.hpp"
#include "support/installed_framework.hpp"
#include "support/virtual_user.hpp"

namespace orb {

// C:\ is a new temporary folder while it lives.
class TempDataRoot {
 public:
  TempDataRoot() : previous_(files::dataRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orb-errors-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    files::setDataRoot(path_);
  }
  ~TempDataRoot() {
    files::fcloseAll();
    files::setDataRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline std::shared_ptr<rt::Error> makeError(int genCode, int osCode = 0, std::string filename = "",
                                            bool canRetry = false, bool canDefault = false) {
  auto e = rt::baseError(genCode, 1000 + genCode, "TESTOP");
  e->osCode = osCode;
  e->filename = std::move(filename);
  e->canRetry = canRetry;
  e->canDefault = canDefault;
  return e;
}

// The log's lines, split at CR LF.
inline std::vector<std::string> logLines() {
  const rt::Array pieces = rt::astr2array(rt::strtran(files::memoread(kErrorLogName), "\r\n", "\n"), '\n');
  std::vector<std::string> lines;
  for (const rt::Value& line : *pieces) lines.push_back(line.asString());
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

class ErrorHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input::resetMouse();
    previousBlock_ = rt::errorBlock();
    app = TAplication::New();
    ASSERT_TRUE(app);
    NETERR(false);
    user.moveTo(24, 0);  // the pointer starts in the middle, where the alert shows
  }
  void TearDown() override {
    if (APP()) APP()->UnInstall();
    rt::setErrorBlock(previousBlock_);
    input::resetMouse();
  }

  TempDataRoot root;
  testing::InstalledFramework framework;
  testing::VirtualUser user;
  rt::ScopedEnv noOrbInit{"ORBINIT", std::nullopt};
  std::shared_ptr<TAplication> app;

 private:
  rt::Block previousBlock_;
};

}  // namespace orb
