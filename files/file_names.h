#pragma once
// Names of the files that replace others: where a name leads once its links are followed, and
// the temporary name under which the replacement is written.

#include <cstddef>
#include <string>

namespace grove {

// The folder part of `path` ("." when it has none) and its last part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The file that `name` stands for: a link is followed to the file it points to, also when that
// file is not made yet, so that writing replaces the file and the link stays. A name that is not
// a link is returned as it is (made absolute and without links in its folders when it exists).
std::string ResolveLinks(const std::string& name);

// The descriptor of this process that `name` stands for when it names one of its open streams
// ("/dev/stdout", "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N", or a link to one of them);
// -1 when it names a file. Such a name is written in place, through the descriptor: the file,
// pipe or terminal behind it is what the user's shell opened (perhaps for appending), and a
// file renamed over it would wipe what it held.
int StreamDescriptor(const std::string& name);

// The part of a target's name that its temporary name holds: a name of at most 255 bytes
// leaves room for the dot and the suffix.
constexpr std::size_t kLongestTemporaryNamePart = 200;

// A new temporary name beside `target`, in its folder, so that the rename at the end stays on
// one file system: ".NAME.grove-PID-SERIAL.tmp". The process id lets a later run tell the
// leftovers of a killed run from the files of a run still writing.
std::string TemporaryName(const std::string& target);

}  // namespace grove
