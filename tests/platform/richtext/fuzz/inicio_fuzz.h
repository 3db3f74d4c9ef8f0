#pragma once
// The start of every fuzz target here: a Qt application on the offscreen platform, made once.
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
