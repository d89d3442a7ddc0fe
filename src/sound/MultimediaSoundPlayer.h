#pragma once
// The program's sounds on Qt Multimedia. RegisterMultimediaSoundPlayer puts them in the sound
// registry; the program's sound module does so when it is loaded, the test programs when they
// start.
void RegisterMultimediaSoundPlayer();
