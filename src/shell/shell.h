// The game's main body: start-up, then the main state loop. Does not return.
#pragma once

void RunGame();
