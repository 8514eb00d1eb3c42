#include "input/regular_file.h"

#include <sys/stat.h>

namespace grove {

std::string NonRegularFileReason(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
    return {};
  const char* kind = "a special file";
  if (S_ISFIFO(status.st_mode)) kind = "a pipe";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) kind = "a device";
  if (S_ISSOCK(status.st_mode)) kind = "a socket";
  return std::string("is ") + kind + ", not a regular file";
}

}  // namespace grove
