#!/usr/bin/python3
"""Fails when a source file includes a header of a floor above its own.

Each folder may include its own headers and those of the folders listed for it below, and no
other folder of the program. A folder that is not listed may include nothing of the program:
a new folder gets its line here when it is made.
"""
import pathlib
import re
import sys

# folder: the folders below it that it may include
ALLOWED = {
    "files": [],
    "input": [],
    "model": ["input"],
    "report": ["files", "model", "input"],
    "run": ["files", "report", "model", "input"],
    "graphs/core": ["model", "input"],
    "fia": ["input"],
    "export": ["files", "graphs/core", "report", "model", "input"],
    "stands": ["files", "export", "fia", "run", "report", "model", "input"],
    "batch": ["files", "stands", "export", "fia", "run", "report", "model", "input"],
    # The engine's public header stands on its own; behind it, the many-stand run.
    "engine/include/grove": [],
    "engine/src": ["files", "stands", "export", "fia", "run", "report", "model", "input"],
    "graphs/wx_charts": ["graphs/core"],
    "graphs": ["graphs/wx_charts", "graphs/core", "model", "input"],
    "viewer": ["run", "report", "model", "input"],
    "ui": ["files", "viewer", "graphs", "graphs/wx_charts", "graphs/core", "stands", "export", "fia",
           "run", "report", "model", "input"],
    "app": ["ui"],
}

# Folders that are not floors of the program: tests, benchmarks and the language packages may
# include any floor.
NOT_FLOORS = {"tests", "bench", "scripts", "examples", "assets", "r", "python", ".git"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The longest listed folder that holds path (graphs/core before graphs)."""
    best = None
    for folder in ALLOWED:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main(root):
    root = pathlib.Path(root)
    faults = []
    for folder in sorted(p.parent.relative_to(root).as_posix() for p in root.glob("*/**/*.[ch]*")
                         if p.suffix in (".h", ".cpp")):
        top = folder.split("/")[0]
        if top in NOT_FLOORS or top.startswith("build") or folder_of(folder) is not None:
            continue
        faults.append(f"{folder}/ holds sources but has no line in the table of floors")
    for folder in ALLOWED:
        for source in sorted((root / folder).glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                included = match.group(1).rsplit("/", 1)[0]
                target = folder_of(included)
                if target is None:
                    if (root / included).is_dir() and included.split("/")[0] not in NOT_FLOORS:
                        faults.append(f"{source.relative_to(root)}:{number}: includes "
                                      f"\"{match.group(1)}\" of {included}/, a folder with no "
                                      f"line in the table of floors")
                    continue
                if target == folder or target in ALLOWED[folder]:
                    continue
                faults.append(f"{source.relative_to(root)}:{number}: {folder}/ includes "
                              f"\"{match.group(1)}\" of {target}/, which is not below it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
