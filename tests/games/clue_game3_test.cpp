// Filled in by the game's tests.
