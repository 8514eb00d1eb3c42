#pragma once
// Why a report file could not be written, as the user reads it.

#include <string>

namespace grove {

// The system's reason for `error`, except where it misleads: a file in a folder that does not
// exist ("nosuchdir/x", and "nosuchdir/", which the system calls a directory) says that the
// folder does not exist, and a name of a folder says that it is a folder.
std::string WhyNotWritten(const std::string& path, int error);

}  // namespace grove
