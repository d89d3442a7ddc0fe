#pragma once
// A small animated GIF for tests of what happens to the frames after the first.
#include <QByteArray>

// A 1 by 1 GIF of two frames (black, then white), looping.
inline QByteArray TwoFrameGif()
{
    static const unsigned char bytes[] = {
        'G',  'I',  'F', '8',  '9',  'a',  1,   0,   1,   0,   0x80, 0,   0, // screen, two-colour table
        0,    0,    0,   0xFF, 0xFF, 0xFF,                                   // black, white
        0x21, 0xFF, 11,  'N',  'E',  'T',  'S', 'C', 'A', 'P', 'E',  '2', '.',  '0',  3, 1,
        0,    0,    0,   0x21, 0xF9, 4,    0,   10,  0,   0,   0, // frame 1: colour 0
        0x2C, 0,    0,   0,    0,    1,    0,   1,   0,   0,   2,    2,   0x44, 0x01, 0, 0x21,
        0xF9, 4,    0,   10,   0,    0,    0, // frame 2: colour 1
        0x2C, 0,    0,   0,    0,    1,    0,   1,   0,   0,   2,    2,   0x4C, 0x01, 0, 0x3B,
    };
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}
