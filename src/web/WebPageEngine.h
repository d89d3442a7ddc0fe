#pragma once
// The page engine of the page views, on the web engine. RegisterWebPageEngine puts its factory in
// the page engine registry; the program's web module does so when it is loaded, the test programs
// when they start.
void RegisterWebPageEngine();
