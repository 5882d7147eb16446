// The tutor as a user meets it, for the tutor's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "orbel/app/application.hpp"
#include "orbel/platform/db/db.hpp"
#include "platform/rt/environment.hpp"
#include "support/installed_framework.hpp"
#include "support/temp_root.hpp"
#include "support/virtual_user.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// The tutor as a user meets it, in a copy of the data folder that the build made.
class TutorTest : public files::fixtures::TempRoot {
 protected:
  // The machine answers as the terminal does, so the tutor draws with text
  // characters and the text pointer, which leaves the characters readable.
  testing::VirtualUser user{machine::Config{.windowsAl = 3}};
  testing::InstalledFramework framework;  // as orb::run gives it to the tutor
  rt::ScopedEnv noOrbInit{"ORBINIT", std::nullopt};

  void SetUp() override {
    TempRoot::SetUp();
    std::filesystem::copy(std::filesystem::path(ORB_BINARY_DIR) / "data", host(""),
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    if (!user.finished() && APP()) APP()->UnInstall();
    db::dbCloseAll();  // the next test opens its tables afresh
    TempRoot::TearDown();
  }
  void start() {
    user.start([] { MAIN(); });
  }
  void press(std::string_view key) {
    user.key(key);
    user.runUntilIdle();
  }
  // Starts the tutor and answers the language question with a key.
  void startIn(std::string_view languageKey) {
    start();
    press(languageKey);
    ASSERT_TRUE(user.shows("Orbel For Vantor: Tutor")) << user.screen();
  }
};

}  // namespace orb::tutor
