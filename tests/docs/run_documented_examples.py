#!/usr/bin/python3
"""Runs the code blocks of the README, the sample stand's README and the user guide as a user
would: read from the files themselves, run as written in a scratch folder, in the order a
reader meets them.

- Shell blocks: each command runs under bash with `grove-batch` and `build/bin/grove-batch`
  being the program just built. It must exit 0. A `# 139 stands` comment after a command is the
  figure it prints; the lines shown under a query after a blank line are its output, compared
  line by line; a SELECT that the page does not say may come back empty must return rows.
  Every option of a grove-batch command, run or not, must be one `grove-batch --help` lists,
  and every option a page names anywhere one of grove-batch's or grove's (or in
  OTHER_PROGRAMS_OPTIONS).
- SQL blocks: run by sqlite3 on the database the page queried last.
- Python blocks (Debian's /usr/bin/python3) and R blocks (Rscript): must run without an error,
  and every data frame they leave behind must have rows.
- Figures stated in the text (STATED_FIGURES): counted on the databases the pages' runs made.
- Sample input files (SAMPLE_FILES): saved as shown and run; the program must take them whole.
A block that shows a file's contents or a report is not run. Commands that cannot run as
written are in SKIPPED with the reason, and every entry there must still match a command.

Usage: run_documented_examples.py SOURCE_DIR GROVE_BATCH SCRATCH_DIR (the window program grove
beside GROVE_BATCH)
"""
import html
import os
import re
import shutil
import subprocess
import sys
import textwrap
from dataclasses import dataclass, field
from pathlib import Path

# The pages, in the order they are run: the READMEs, then every page of the user guide. The
# README comes first: its runs make the stands.sqlite and ri.sqlite that the guide's queries read.
READMES = ["README.md", "examples/README.md"]
HELP_PAGES = "assets/help/*.html"

# The folder a page's commands run in, where it is not the scratch folder itself (which
# holds build/bin/grove-batch and a copy of examples/, as the repository does).
FOLDERS = {
    "examples/README.md": "examples",
    "assets/help/batch.html": "examples",     # its loop runs over stands/*_trees.txt
}

# (page, text in the command, why it is not run as written)
SKIPPED = [
    ("README.md", "scripts/run.sh", "starts the desktop program, which waits for its user"),
    ("README.md", "scripts/test.sh", "is the test suite this test is part of"),
    ("README.md", "--stand-trees trees.txt", "trees.txt and repro.txt stand for the user's "
     "files; examples/README.md runs the same command on the sample stand tables"),
    ("README.md", "R CMD INSTALL r", "installs into the system's R library; the R package's "
     "own tests build and check it"),
    ("README.md", "-m venv --system-site-packages", "installs into the home folder, and pip "
     "builds the engine once more (minutes)"),
    ("README.md", "--component python", "installs into /usr/local; the Python module's own "
     "tests install it into a folder of their own"),
    ("README.md", "--prefix /usr/local", "installs into /usr/local; the install tests install "
     "into a folder of their own"),
    ("assets/help/python.html", "-m venv --system-site-packages", "as in the README"),
    ("assets/help/python.html", "~/grove-env/bin/pip", "as in the README"),
    ("assets/help/python.html", "--component python", "as in the README"),
    ("assets/help/python.html", "distributed.cli.dask_scheduler", "runs until it is stopped; "
     "python/tests/cluster_recipe_test.sh runs the page's recipe with a scheduler and a worker "
     "of its own"),
    ("assets/help/python.html", "tcp://SCHEDULER:8786", "as the scheduler's line"),
    ("assets/help/stand_runs.html", "--stands LIST.csv", "LIST.csv and OUT.sqlite are "
     "placeholders; the README runs the same command on examples/stands"),
    ("assets/help/stand_runs.html", "--stand-trees FILE", "FILE and OUT.sqlite are placeholders"),
    ("assets/help/fia_tables.html", "--fia DIR", "DIR and OUT.sqlite are placeholders; the "
     "page runs the same command on examples/fia_ri"),
    ("assets/help/fia_tables.html", "--fia-db FILE", "FILE and OUT.sqlite are placeholders"),
    ("assets/help/batch.html", "[--trees FILE]", "the synopsis of the options"),
]

# (page, text in the query): queries that may rightly return no rows on the sample stands.
MAY_BE_EMPTY = [
    ("README.md", "WHERE status = 'error'"),        # no sample stand fails
    ("assets/help/stand_runs.html", "WHERE status = 'error'"),
]

# Figures the pages state in their text: (page, the sentence as a pattern whose groups are
# the figures, the database, the query that counts each figure). A group named `command` is a
# command of the sentence, run first in the page's folder. Checked after every page ran,
# so the databases are those the pages' commands made.
STATED_FIGURES = [
    ("examples/README.md",
     r"`(?P<command>grove-batch --fia fia_ri --database ri\.sqlite --default-site-index 60)` "
     r"makes a stand of each of their (\d+) forested conditions",
     "examples/ri.sqlite", ["SELECT count(*) FROM stand"]),
    ("assets/help/fia_tables.html", r"(\d+) forested conditions, (\d+) of them without a site index",
     "examples/ri.sqlite",
     ["SELECT count(*) FROM stand", "SELECT count(*) FROM stand WHERE site_index_default = 1"]),
    ("assets/help/fia_tables.html", r"This makes (\d+) stands \((\d+) of them cover their whole plot",
     "ri.sqlite",
     ["SELECT count(*) FROM stand",
      "SELECT count(*) FROM stand_attribute WHERE name = 'CONDPROP_UNADJ' AND value_number = 1"]),
    ("assets/help/fia_tables.html",
     r"(\d+) of the (\d+) stands lose more than a quarter of their basal area", "ri.sqlite",
     ["SELECT count(*) FROM stand_summary WHERE year = 0 AND basal_area_left_out_percent > 25",
      "SELECT count(*) FROM stand"]),
]

# Sample files the pages show, given to the program as they are: (page, the first line of
# the block, the file it is saved as in the scratch folder, the command run in that file's
# folder, which must exit 0, so every stand of it ran; None where a later entry reads it).
SAMPLE_FILES = [
    ("assets/help/tree_file.html", "TREE AGE SI PLOT ACRES SPCD DBH", "sample_trees.txt", None),
    ("assets/help/repro_file.html", "LINE C2 C3 PLOT ACRES K  L  SPCD X   Y", "sample_repro.txt",
     "grove-batch --trees sample_trees.txt --repro sample_repro.txt --year21 sample_year21.txt"
     " --year21-sprout --year21-repro --year21-combined"),
    ("assets/help/stand_runs.html", "STAND TREE AGE SI PLOT ACRES SPCD DBH",
     "examples/sample_stand_trees.txt",
     "grove-batch --stand-trees sample_stand_trees.txt --database sample_stand_trees.sqlite"),
    ("assets/help/stand_runs.html", "stand,trees,repro,region,owner,compartment",
     "examples/stands/sample_list.csv",
     "grove-batch --stands sample_list.csv --database ../sample_list.sqlite"),
]

# Options the pages name that belong to other programs: the option, and whose it is. Every
# other --option on a page must be one that grove-batch --help or grove --help lists.
OTHER_PROGRAMS_OPTIONS = {
    "--install": "cmake", "--component": "cmake --install", "--prefix": "cmake --install",
    "--system-site-packages": "python3 -m venv",
    "--port": "dask-scheduler", "--nworkers": "dask-worker", "--nthreads": "dask-worker",
}

PROGRAMS = ("grove-batch", "build/bin/grove-batch", "sqlite3", "scripts/", "cmake", "R ",
            "/usr/bin/python3", "~/", "for ", "ogrinfo ")


@dataclass
class Block:
    page: str
    number: int
    text: str
    language: str = ""


@dataclass
class Command:
    text: str
    expected_output: list = field(default_factory=list)

    def figure(self):
        """The figure a trailing `# 139 stands` comment says the command prints."""
        match = re.search(r"#\s*([\d,]+)\s+\w+\s*$", self.text.splitlines()[-1])
        return match.group(1).replace(",", "") if match else None


def markdown_blocks(page, text):
    blocks = []
    for match in re.finditer(r"^```([\w]*)\n(.*?)^```", text, re.S | re.M):
        blocks.append(Block(page, len(blocks) + 1, match.group(2), match.group(1)))
    return blocks


def html_blocks(page, text):
    blocks = []
    for match in re.finditer(r"<pre[^>]*>(.*?)</pre>", text, re.S):
        body = html.unescape(re.sub(r"<[^>]+>", "", match.group(1))).strip("\n") + "\n"
        blocks.append(Block(page, len(blocks) + 1, body))
    return blocks


def kind_of(block):
    first = next((line.strip() for line in block.text.splitlines()
                  if line.strip() and not line.strip().startswith("#")), "")
    if block.language == "r" or "<-" in block.text or first.startswith("library("):
        return "r"
    if first.startswith(("import ", "from ")):
        return "python"
    if first.upper().startswith("SELECT "):
        return "sql"
    if first.startswith(PROGRAMS):
        return "shell"
    return "shown"   # a file's contents, a report, a format: not run


def is_complete(text):
    """Whether the lines so far make a whole command: quotes closed, no continuation, every
    `for ... do` closed by its `done`."""
    if text.rstrip().endswith("\\"):
        return False
    unquoted = re.sub(r"#[^\n'\"]*$", "", text, flags=re.M)
    if unquoted.count('"') % 2 or unquoted.count("'") % 2:
        return False
    opened = len(re.findall(r"^\s*(for|while)\b", text, re.M))
    closed = len(re.findall(r"^\s*done\b", text, re.M))
    return opened == closed


def shell_commands(block):
    """The block's commands, each with the output the page shows under it (the lines after a
    blank line that follows a query, up to the next blank line)."""
    commands, lines, current, in_output = [], block.text.splitlines(), "", False
    for line in lines:
        if in_output and not line.startswith(PROGRAMS):
            if line.strip():
                commands[-1].expected_output.append(line.rstrip())
            else:
                in_output = False
            continue
        in_output = False
        if not current and (not line.strip() or line.lstrip().startswith("#")):
            if not line.strip() and commands and commands[-1].text.startswith("sqlite3"):
                in_output = not commands[-1].expected_output
            continue
        if not current and line[:1].isspace() and commands:
            commands[-1].text += "\n" + line     # the next line of a synopsis
            continue
        current += line + "\n"
        if is_complete(current):
            commands.append(Command(current.rstrip("\n")))
            current = ""
    if current:
        raise AssertionError(f"{block.page} block {block.number}: unfinished command:\n{current}")
    return commands


def without_optional_parts(command):
    """A synopsis as a command: its [optional parts] and `...` dropped."""
    command = re.sub(r"\\\n\s*", " ", command)
    while True:
        shorter = re.sub(r"\s*\[[^\[\]]*\]", "", command)
        if shorter == command:
            break
        command = shorter
    return re.sub(r"\s*\.\.\.", "", command).strip()


def options_in(text):
    return re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", text)


class Run:
    def __init__(self, source, batch, scratch):
        self.source, self.scratch = source, scratch
        self.failures, self.ran, self.skips_used = [], [], set()
        self.database_of, self.help_options, self.r_packages = {}, {}, {}
        bin_dir = scratch / "build" / "bin"
        bin_dir.mkdir(parents=True)
        (bin_dir / "grove-batch").symlink_to(batch)
        (bin_dir / "grove").symlink_to(batch.parent / "grove")
        shutil.copytree(source / "examples", scratch / "examples")
        self.env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", LC_ALL="C.UTF-8")

    def fail(self, where, message):
        self.failures.append(f"{where}: {message}")

    def skipped(self, page, command):
        for number, (doc, text, _) in enumerate(SKIPPED):
            if doc == page and text in command:
                self.skips_used.add(number)
                return True
        return False

    def shell(self, command, cwd):
        return subprocess.run(["bash", "-c", command], cwd=cwd, env=self.env, text=True,
                              capture_output=True, timeout=300)

    def run_shell(self, block, cwd):
        for command in shell_commands(block):
            where = f"{block.page} block {block.number}: {command.text.splitlines()[0]}"
            self.check_options(where, command.text)
            if self.skipped(block.page, command.text):
                continue
            text = without_optional_parts(command.text) if "[--" in command.text else command.text
            if not text:
                self.fail(where, "a synopsis with nothing to run once its [options] are dropped")
                continue
            done = self.shell(text, cwd)
            self.ran.append(where)
            if done.returncode != 0:
                self.fail(where, f"exit status {done.returncode}\n{done.stderr}{done.stdout}")
                continue
            database = re.match(r"sqlite3\s+(?:-\S+\s+)*(\S+\.sqlite)", text)
            if not database:
                continue
            self.database_of[block.page] = database.group(1)
            self.check_query_output(block.page, where, command, done.stdout)

    def check_query_output(self, page, where, command, output):
        lines = [line.rstrip() for line in output.splitlines()]
        if command.figure() is not None and output.strip() != command.figure():
            self.fail(where, f"prints {output.strip()!r}, the page says {command.figure()}")
        if command.expected_output and lines != command.expected_output:
            self.fail(where, "prints\n" + "\n".join(lines) + "\nthe page shows\n"
                      + "\n".join(command.expected_output))
        may_be_empty = any(doc == page and text in command.text for doc, text in MAY_BE_EMPTY)
        if "SELECT" in command.text and not output.strip() and not may_be_empty:
            self.fail(where, "returns no rows")

    def run_sql(self, block, cwd):
        where = f"{block.page} block {block.number} (SQL)"
        database = self.database_of.get(block.page)
        if database is None:
            self.fail(where, "no sqlite3 command on the page before it names a database")
            return
        done = subprocess.run(["sqlite3", database], input=block.text, cwd=cwd, env=self.env,
                              text=True, capture_output=True, timeout=300)
        self.ran.append(where)
        if done.returncode != 0 or done.stderr:
            self.fail(where, f"exit status {done.returncode}\n{done.stderr}")
        elif not done.stdout.strip():
            self.fail(where, "returns no rows")

    def run_python(self, block, cwd):
        where = f"{block.page} block {block.number} (Python)"
        if self.skipped(block.page, block.text):
            return
        script = textwrap.dedent("""\
            import sys
            snippet = open(sys.argv[1]).read()
            names = {"__name__": "__main__"}
            exec(compile(snippet, "snippet", "exec"), names)
            import pandas
            empty = [name for name, value in names.items()
                     if isinstance(value, pandas.DataFrame) and value.empty]
            if empty:
                sys.exit("no rows in " + ", ".join(empty))
            """)
        self.run_interpreter(where, ["/usr/bin/python3", "-c", script], block.text, cwd, "py")

    def has_r_package(self, name):
        if name not in self.r_packages:
            done = subprocess.run(["Rscript", "-e", f"quit(status = !requireNamespace('{name}', "
                                   "quietly = TRUE))"], env=self.env, capture_output=True)
            self.r_packages[name] = done.returncode == 0
        return self.r_packages[name]

    def run_r(self, block, cwd):
        where = f"{block.page} block {block.number} (R)"
        # rFIA comes from the peer packages beside the checkout (scripts/install_rfia.sh); a
        # clone without them skips what needs it, as the R tests do.
        if "rFIA" in block.text and not self.has_r_package("rFIA"):
            print(f"skipped {where}: it needs rFIA, which is not installed (no shared/peers/ "
                  "beside the checkout: see scripts/install_rfia.sh)")
            return
        runner = textwrap.dedent("""\
            snippet <- new.env()
            sys.source(commandArgs(trailingOnly = TRUE)[1], envir = snippet)
            frames <- Filter(function(name) is.data.frame(snippet[[name]]), ls(snippet))
            empty <- Filter(function(name) nrow(snippet[[name]]) == 0, frames)
            if (length(empty) > 0) stop("no rows in ", paste(empty, collapse = ", "))
            """)
        self.run_interpreter(where, ["Rscript", "-e", runner], block.text, cwd, "R")

    def run_interpreter(self, where, command, snippet, cwd, suffix):
        path = self.scratch / f"snippet_{len(self.ran)}.{suffix}"
        path.write_text(snippet)
        done = subprocess.run(command + [str(path)], cwd=cwd, env=self.env, text=True,
                              capture_output=True, timeout=300)
        self.ran.append(where)
        if done.returncode != 0:
            self.fail(where, f"exit status {done.returncode}\n{done.stderr}")

    def run_page(self, page):
        text = (self.source / page).read_text(encoding="utf-8")
        blocks = markdown_blocks(page, text) if page.endswith(".md") \
            else html_blocks(page, text)
        self.check_options_in_text(page, html.unescape(text))
        cwd = self.scratch / FOLDERS.get(page, ".")
        runners = {"shell": self.run_shell, "sql": self.run_sql,
                   "python": self.run_python, "r": self.run_r}
        for block in blocks:
            runner = runners.get(kind_of(block))
            if runner:
                runner(block, cwd)

    def options_of(self, program):
        if program not in self.help_options:
            done = self.shell(f"{program} --help", self.scratch)
            self.help_options[program] = set(re.findall(r"--[a-z][a-z0-9-]*", done.stdout))
        return self.help_options[program]

    def check_options(self, where, command):
        """Every option of a grove-batch command is one the program knows."""
        if "grove-batch" not in command:
            return
        for option in options_in(command):
            if option not in self.options_of("grove-batch"):
                self.fail(where, f"{option} is not an option of grove-batch --help")

    def check_options_in_text(self, page, text):
        """Every option the page names, in its text too, is one of the programs'."""
        known = self.options_of("grove-batch") | self.options_of("grove")
        for option in sorted(set(options_in(text)) - known - set(OTHER_PROGRAMS_OPTIONS)):
            self.fail(page, f"{option} is an option of neither grove-batch nor grove")

    def check_stated_figures(self):
        for page, pattern, database, queries in STATED_FIGURES:
            where = f"{page}: {pattern}"
            text = (self.source / page).read_text(encoding="utf-8")
            if page.endswith(".html"):
                text = html.unescape(re.sub(r"<[^>]+>", "", text))
            sentence = re.search(pattern, " ".join(text.split()))
            if not sentence:
                self.fail(where, "the sentence is no longer on the page")
                continue
            if "command" in sentence.groupdict():
                folder = self.scratch / FOLDERS.get(page, ".")
                done = self.shell(sentence.group("command"), folder)
                self.ran.append(f"{page}: {sentence.group('command')}")
                if done.returncode != 0:
                    self.fail(where, f"exit status {done.returncode}\n{done.stderr}")
                    continue
            figures = list(sentence.groups())
            if "command" in sentence.groupdict():
                figures.remove(sentence.group("command"))
            for query, figure in zip(queries, figures):
                done = subprocess.run(["sqlite3", str(self.scratch / database), query], text=True,
                                      capture_output=True, timeout=60)
                self.ran.append(f"{page}: {query}")
                if done.stdout.strip() != figure:
                    self.fail(where, f"{query} gives {done.stdout.strip()!r}{done.stderr}, "
                              f"the page says {figure}")

    def run_sample_files(self):
        for page, first_line, name, command in SAMPLE_FILES:
            where = f"{page}: the sample starting {first_line!r}"
            text = (self.source / page).read_text(encoding="utf-8")
            blocks = [block for block in html_blocks(page, text)
                      if block.text.splitlines()[0] == first_line]
            if len(blocks) != 1:
                self.fail(where, f"{len(blocks)} blocks start with it, not one")
                continue
            path = self.scratch / name
            path.write_text(blocks[0].text)
            if command is None:
                continue
            done = self.shell(command, path.parent)
            self.ran.append(f"{where}: {command}")
            if done.returncode != 0:
                self.fail(where, f"{command}: exit status {done.returncode}\n{done.stderr}")

    def unused_skips(self):
        return [SKIPPED[n] for n in range(len(SKIPPED)) if n not in self.skips_used]


def main():
    source, batch, scratch = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    shutil.rmtree(scratch, ignore_errors=True)
    run = Run(source, batch.resolve(), scratch)
    pages = sorted(str(page.relative_to(source)) for page in source.glob(HELP_PAGES))
    for page in READMES + pages:
        run.run_page(page)
    run.check_stated_figures()
    run.run_sample_files()
    for doc, text, _ in run.unused_skips():
        run.fail(doc, f"skipped command {text!r} is no longer on the page")
    for where in run.ran:
        print("ran", where)
    if run.failures:
        print("\n\n".join(run.failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
