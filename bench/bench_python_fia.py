#!/usr/bin/python3
"""The Python module against grove-batch on a state-sized run: the Rhode Island FIA tables of
examples/fia_ri copied 100 times (45,000 plot visits; each copy's CN and PLOT numbers moved so
that every copy is plots of its own), summary only. grove.run_fia() must take at most 1.5 times
`grove-batch --fia DIR --database OUT --results summary` (best of three runs each).

Usage (from the repository, after the build):
    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python_fia.py [build/bin/grove-batch] [copies]
"""

import csv
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "examples", "fia_ri")
KEYS = ("CN", "PLT_CN")  # moved by a multiple of 10^16 per copy
CN_STEP = 10 ** 16
PLOT_STEP = 100000
OPTIONS = {"default_site_index": 60}
ARGUMENTS = ["--default-site-index", "60"]
BATCH_RESULTS = ["--results", "summary"]


def copy_tables(folder, copies):
    for table in ("PLOT", "COND", "TREE", "SEEDLING"):
        with open(os.path.join(SOURCE, "RI_" + table + ".csv"), newline="") as file:
            rows = list(csv.reader(file))
        header, rows = rows[0], rows[1:]
        keys = [header.index(k) for k in KEYS if k in header]
        plot = header.index("PLOT") if table == "PLOT" else None
        with open(os.path.join(folder, table + ".csv"), "w", newline="") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(header)
            for copy in range(copies):
                for row in rows:
                    row = list(row)
                    for k in keys:
                        if row[k]:
                            row[k] = str(int(row[k]) + copy * CN_STEP)
                    if plot is not None:
                        row[plot] = str(int(row[plot]) + copy * PLOT_STEP)
                    writer.writerow(row)


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    batch = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "bin", "grove-batch")
    copies = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    import grove

    with tempfile.TemporaryDirectory(prefix="grove-bench-python-") as scratch:
        tables = os.path.join(scratch, "tables")
        os.mkdir(tables)
        copy_tables(tables, copies)
        database = os.path.join(scratch, "out.sqlite")

        def run_batch():
            if os.path.exists(database):
                os.remove(database)
            subprocess.run([batch, "--fia", tables, "--database", database, *BATCH_RESULTS,
                            "--quiet", *ARGUMENTS], check=True)

        stands = {}

        def run_python():
            out = grove.run_fia(tables, results="summary", **OPTIONS)
            stands["count"] = len(out.stand)
            stands["summary"] = len(out.summary)

        batch_seconds = best_of(3, run_batch)
        python_seconds = best_of(3, run_python)
    print(f"{stands['count']} stands ({copies} copies of the Rhode Island tables), "
          f"{stands['summary']} summary rows, {os.cpu_count()} cores")
    print(f"grove-batch --results summary: {batch_seconds:7.2f} s")
    print(f"grove.run_fia(results='summary'): {python_seconds:7.2f} s")
    ratio = python_seconds / batch_seconds
    print(f"ratio {ratio:.2f} (target at most 1.5): {'met' if ratio <= 1.5 else 'NOT met'}")
    return 0 if ratio <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())
