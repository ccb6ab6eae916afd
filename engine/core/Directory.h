#pragma once
// Making a directory that the program keeps its own files in.
#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Creates `dir` and its missing parents; `dir` itself, when made here, gets mode 0700 (an
// existing one keeps the mode its owner gave it). The failure says why, without the name, for
// the caller to put after it: the system's reason, or that `dir` is a link to a place that does
// not exist (which the system would call "File exists").
Status CreatePrivateDirectory(const std::filesystem::path& dir);

}  // namespace engine
