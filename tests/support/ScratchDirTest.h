#pragma once
// A test with its own empty scratch directory (removed afterwards) and the log captured rather
// than printed, so tests can assert on diagnostics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("taxishift-" + std::string(info->test_suite_name()) + "-" +
                                                     info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::log::SetQuiet(true);
    engine::log::SetCapture(true);
  }
  void TearDown() override {
    engine::log::SetCapture(false);
    engine::log::SetQuiet(false);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};
