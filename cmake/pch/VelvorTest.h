// Headers that most test files include, compiled once per test program (precompiled header).
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
