// Makes the program's folder the working directory, hands the level editor to the shell
// (which knows it only by this hook), then runs the game.
#include <unistd.h>

#include <climits>
#include <string>

#include "editor/editor.h"
#include "shell/shell.h"
#include "shell/shell_state.h"

int main(int, char**) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n > 0) {
    std::string dir(path, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    if (!dir.empty() && chdir(dir.c_str()) != 0) return 1;
  }
  Shell.RunEditor = RunEditor;   // the title's editor entry and state 32
  RunGame();
  return 0;
}
