#pragma once
// The program's built-in pictures, compiled in under ":/pictures/" (ABOUTIMAGE, HELPGLYPH, ...).

// Registers the pictures; cheap after the first call. Whatever loads a picture calls it first.
void InitPictureResources();
