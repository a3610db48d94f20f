// Makes the program's folder the working directory, then runs the game.
#include <unistd.h>

#include <climits>
#include <string>

#include "shell/shell.h"

int main(int, char**) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n > 0) {
    std::string dir(path, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    if (!dir.empty() && chdir(dir.c_str()) != 0) return 1;
  }
  RunGame();
  return 0;
}
