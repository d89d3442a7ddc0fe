/*
 * Checks FindTagPair against a table of texts, tag pairs and case settings, where each row gives
 * whether the pair is found, where the closing tag sits and where the content after the opening
 * tag starts. The positions count from 1: in "<html><head>x</head>" the "x" is the 13th byte and
 * "</head>" starts at the 14th, giving 13 and 14.
 */
#include "common/FindTagPair.h"

#include <gtest/gtest.h>

TEST(FindTagPair, ReportsContentStartAndClosePosition)
{
    struct Case {
        const char *text;
        const char *open;
        const char *close;
        bool ignoreCase;
        bool found;
        qsizetype closePos;
        qsizetype contentStart;
    };
    const Case cases[] = {
        {"<html><head>x</head>", "<head>", "</head>", true, true, 14, 13},
        {"<HTML><HEAD>x</HEAD>", "<head>", "</head>", true, true, 14, 13},
        {"<HTML><HEAD>x</HEAD>", "<head>", "</head>", false, false, 0, 0},
        {"</head>x<head>", "<head>", "</head>", true, true, 1, 15}, // close before open still counts
        {"<head>x", "<head>", "</head>", true, false, 0, 0},
        {"x</head>", "<head>", "</head>", true, false, 0, 0},
        {"<head></head>", "", "</head>", true, false, 0, 0},
        {"<head></head>", "<head>", "", true, false, 0, 0},
        {"<p>\xC9</P>", "<p>", "</p>", true, true, 5, 4},
    };
    for (const Case &c : cases) {
        // Both outputs start at -1, so rows that expect 0 show that a failed search writes 0
        // rather than leaving them untouched.
        qsizetype closePos = -1;
        qsizetype contentStart = -1;
        EXPECT_EQ(FindTagPair(c.text, c.open, c.close, c.ignoreCase, closePos, contentStart), c.found) << c.text;
        EXPECT_EQ(closePos, c.closePos) << c.text;
        EXPECT_EQ(contentStart, c.contentStart) << c.text;
    }
}
