#pragma once

// Registers the compiled-in resources (pictures, style sheet, icon font, catalogues). They live
// in a static library, so the program and every test that reads a ":/" path calls this first;
// calling it again does nothing.
void zelInitResources();
