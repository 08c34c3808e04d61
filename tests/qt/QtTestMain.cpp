#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include "forms/Backend.h"

// Runs without a display unless told otherwise. The tests own the
// application, as a Qt host does: the backend takes it and leaves it to them,
// so it goes down with main.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    forms::Backend::Install(forms::CreateDefaultBackend());
    const int result = RUN_ALL_TESTS();
    forms::Backend::Install(nullptr);
    return result;
}
