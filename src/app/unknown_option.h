// An option the command line does not know, named with the nearest one it does: "--secnds: no such option
// (did you mean --seconds?)".
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace app {

// The first argument of the form --NAME (or --NAME=VALUE) that is no option of `app` or its commands,
// with the nearest known option when one is within a few letters; empty when every option is known.
std::string unknownOption(const CLI::App& app, int argc, char** argv);

}  // namespace app
