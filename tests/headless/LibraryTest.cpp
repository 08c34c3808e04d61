/*
 * Ends any earlier session, then installs backend and host before initialising, and drops the
 * start-up events.
 */
#include "LibraryTest.h"

void LibraryTest::SetUp() {
    KAPUI_Term();
    backend = &headless::HeadlessBackend::Install();
    host.AttachAll();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
}

void LibraryTest::TearDown() {
    host.DetachAll();
    KAPUI_Term();
}
