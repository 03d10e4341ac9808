// The executable's command line: options common to every command, the commands, and what each runs.
#pragma once

namespace app {

// Parses the arguments and runs what they ask for; the exit status (see exit_codes.h).
int runCli(int argc, char** argv);

}  // namespace app
