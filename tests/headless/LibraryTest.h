#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "TestHost.h"
#include "backend/headless/HeadlessBackend.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "kapui.h"
#include "main/MainForm.h"
#include "settings/EnvConfig.h"

// A fresh headless desktop and an initialised library with a test host on
// all nine slots.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainForm& Main() { return *UI::Owner().Window(); }
    EnvConfig& Config() { return *UI::Owner().Record(); }

    int32_t GetInt(KAPLIB_UI_CONFIG item, intptr_t a1) {
        int32_t value = -12345;
        EXPECT_EQ(Get(item, a1, &value), KAPLIB_RESULT_SUCCESS);
        return value;
    }

    headless::HeadlessBackend* backend = nullptr;
    TestHost host;
};
