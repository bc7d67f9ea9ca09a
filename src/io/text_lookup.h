#pragma once
// The translation files as the core's text lookup: both programs install it
// at start, so the texts the core makes read in the operator's language.

namespace wall {

// Loads the compiled translation files from the program's resources (once)
// and hands them to the core. Safe to call more than once.
void installTextLookup();

}  // namespace wall
