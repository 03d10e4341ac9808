#include <exception>
#include <iostream>

#include "app/cli.h"
#include "app/exit_codes.h"

int main(int argc, char** argv) {
  // The last boundary: whatever escaped still ends with one line saying why.
  try {
    return app::runCli(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "roadcrew: " << e.what() << '\n';
    return app::kExitFailed;
  }
}
