#pragma once
#include <string>

#include "host/Host.h"

// `mimbelo --restore FILE`: restores a backup into the data folder without a
// window, through the same steps as the Info screen's row. Prints the outcome
// in German and returns the exit status (0 when restored).
int runRestore(const HostOptions& options, const std::string& archive);
