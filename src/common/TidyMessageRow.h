#pragma once
// One message of HTML Tidy (the XHTML conversion or the code cleaner), as the Messages list of
// the extras panel shows it.
#include <QString>

struct TidyMessageRow {
    int row = 0;    // the message's line minus 1, at least 0
    int column = 0; // its column minus 1, at least 0
    QString text;
    // The list's picture by the message's level: 0 information, 1 warning or accessibility,
    // 2 error or bad document, 3 fatal, 4 configuration.
    int picture = 0;
};
