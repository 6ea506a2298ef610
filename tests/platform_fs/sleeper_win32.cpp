// A stand-in for a POS program: it only runs, until the test ends it.
#include <windows.h>

int main() {
  Sleep(120000);
  return 0;
}
