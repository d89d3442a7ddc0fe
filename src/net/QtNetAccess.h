#pragma once
// The web fetches and uploads on Qt Network. RegisterQtNetAccess puts the transport in the network
// registry; the program's network module does so when it is loaded, the test programs when they
// start.
void RegisterQtNetAccess();
