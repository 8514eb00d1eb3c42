#!/usr/bin/python3
"""A state through R and Python against grove-batch: the Rhode Island FIA tables of
examples/fia_ri copied COPIES times (100: 23,300 stands, 29 million result cells), every cell.

What runs, each in a process of its own, timed from spawn to exit on the steady clock, its peak
memory the kernel's count (ru_maxrss from wait4):
  batch      grove-batch --fia DIR --database OUT --default-site-index 60 (every cell)
  python-db  grove.run_fia(DIR, default_site_index=60, database=OUT): the same job
  r-db       grove_fia(tables, default_site_index=60, database = OUT) on the tables read into
             R first (read.csv, keys as text, as readFIA leaves them)
  python-mem, r-mem  every cell in memory instead (the compact result: categoricals/factors)
The R and Python processes also print the seconds of the call alone (without starting the
interpreter and, for R, reading the tables). Targets (the database runs): peak at most 2 GB,
the call at most 2 times grove-batch's time.

Then Ctrl-C: an in-memory run of every cell is interrupted three times in one process (Python
and R), each once it has run for 3 s; printed are the seconds from the interrupt to the
language's interrupt, and the process's resident memory after each (the run's memory is
freed: it does not grow with each interrupt). Target: each stop within 1 s.

Usage (from the repository, after the build and the R package's check):
    /usr/bin/python3 bench/bench_languages_state.py [BUILD] [COPIES]
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from bench_python_fia import copy_tables  # noqa: E402

GIB = 2 ** 30


def measured(command, env=None):
    """(seconds, peak bytes, stdout) of one process."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=env)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode not in (0, 1):
        raise SystemExit(f"{command[0]} failed ({process.returncode}): {out}")
    return seconds, usage.ru_maxrss * 1024, out


PYTHON_CALL = """
import sys, time, grove
start = time.monotonic()
out = grove.run_fia(sys.argv[1], default_site_index=60, {extra})
print(f"call {{time.monotonic() - start:.2f}} s, {{len(out.stand)}} stands, {{len(out.result)}} result rows")
"""

R_READ = """
args <- commandArgs(trailingOnly = TRUE)
library(grove)
read <- function(name) {
  file <- file.path(args[[1]], paste0("RI_", name, ".csv"))
  header <- names(utils::read.csv(file, nrows = 1, check.names = FALSE))
  utils::read.csv(file, colClasses = ifelse(header %in% c("CN", "PLT_CN"), "character", NA),
                  check.names = FALSE)
}
tables <- lapply(c(PLOT = "PLOT", COND = "COND", TREE = "TREE", SEEDLING = "SEEDLING"), read)
"""

R_CALL = R_READ + """
start <- Sys.time()
out <- grove_fia(tables, default_site_index = 60EXTRA)
cat(sprintf("call %.2f s, %d stands, %d result rows\n", as.numeric(Sys.time() - start, units = "secs"),
            nrow(out$stand), nrow(out$result)))
"""

PYTHON_INTERRUPTS = """
import os, sys, time, grove
def resident():
    return int(open("/proc/self/statm").read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
for attempt in range(3):
    print("started", flush=True)
    try:
        grove.run_fia(sys.argv[1], default_site_index=60)
        raise SystemExit("the run was not interrupted")
    except KeyboardInterrupt:
        stopped = time.time()
    sent = float(sys.stdin.readline())
    print(f"stopped {stopped - sent:.3f} s after the interrupt; resident {resident() / 2 ** 30:.2f} GB", flush=True)
"""

R_INTERRUPTS = R_READ + """
resident <- function() as.numeric(strsplit(readLines("/proc/self/statm"), " ")[[1]][[2]]) * 4096
for (attempt in 1:3) {
  cat("started\\n"); flush(stdout())
  start <- Sys.time()
  ended <- tryCatch({ grove_fia(tables, default_site_index = 60); "completed" },
                    interrupt = function(e) Sys.time())
  if (is.character(ended)) stop("the run was not interrupted")
  sent <- as.numeric(readLines(file("stdin"), n = 1))
  cat(sprintf("stopped %.3f s after the interrupt; resident %.2f GB\\n",
              as.numeric(ended) - sent, resident() / 2^30)); flush(stdout())
}
"""


def interrupts(command):
    """Interrupts three runs in one process, each 3 s after it started."""
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    lines = []
    for _ in range(3):
        while process.stdout.readline().strip() != "started":
            pass
        time.sleep(3)
        sent = time.time()
        process.send_signal(signal.SIGINT)
        process.stdin.write(f"{sent}\n")
        process.stdin.flush()
        lines.append(process.stdout.readline().strip())
    process.wait()
    return lines


def script_file(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as file:
        file.write(text)
    return path


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build"))
    copies = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"),
               R_LIBS=os.path.join(build, "r", "package", "grove.Rcheck"))
    python, rscript = "/usr/bin/python3", "Rscript"
    print(f"load average before: {os.getloadavg()}; {os.cpu_count()} cores; {copies} copies")
    with tempfile.TemporaryDirectory(prefix="grove-bench-languages-") as scratch:
        tables = os.path.join(scratch, "tables")
        os.mkdir(tables)
        copy_tables(tables, copies)
        for name in os.listdir(tables):  # the DataMart's names
            os.rename(os.path.join(tables, name), os.path.join(tables, "RI_" + name))
        database = os.path.join(scratch, "out.sqlite")

        def fresh():
            if os.path.exists(database):
                os.remove(database)
            return database

        runs = [
            ("batch", [os.path.join(build, "bin", "grove-batch"), "--fia", tables, "--database",
                       fresh(), "--default-site-index", "60", "--quiet"]),
            ("python-db", [python, "-c", PYTHON_CALL.format(extra=f"database={database!r}"), tables]),
            ("r-db", [rscript, script_file(scratch, "r_db.R", R_CALL.replace("EXTRA", f", database = {database!r}")), tables]),
            ("python-mem", [python, "-c", PYTHON_CALL.format(extra=""), tables]),
            ("r-mem", [rscript, script_file(scratch, "r_mem.R", R_CALL.replace("EXTRA", "")), tables]),
        ]
        results = {}
        only = os.environ.get("GROVE_BENCH_ONLY", "").split(",")
        for name, command in runs:
            if only != [""] and name not in only:
                continue
            fresh()
            seconds, peak, out = measured(command, env)
            size = os.path.getsize(database) / 1e9 if os.path.exists(database) else 0
            results[name] = (seconds, peak)
            print(f"{name:10s} {seconds:7.2f} s  peak {peak / GIB:5.2f} GiB  database {size:5.2f} GB  {out.strip()}  (load {os.getloadavg()[0]:.1f})", flush=True)
        batch = results.get("batch", (float("nan"),))[0]
        for name in [n for n in ("python-db", "r-db") if n in results]:
            seconds, peak = results[name]
            print(f"{name}: {seconds / batch:.2f} times grove-batch's time (whole process), peak "
                  f"{peak / GIB:.2f} GiB (target 2 GB)")
        os.environ.update(env)
        for name, command in (("python", [python, "-c", PYTHON_INTERRUPTS, tables]),
                              ("R", [rscript, script_file(scratch, "r_interrupts.R", R_INTERRUPTS), tables])):
            for line in interrupts(command):
                print(f"{name} Ctrl-C: {line}", flush=True)
    print(f"load average after: {os.getloadavg()}")


if __name__ == "__main__":
    main()
