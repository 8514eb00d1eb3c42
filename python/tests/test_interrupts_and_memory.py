"""A long run stops on Ctrl-C and a run that runs out of memory raises MemoryError; either way
the interpreter goes on and its next run gives the right tables. Each case runs in an
interpreter of its own, which the test interrupts or limits."""

import csv
import os
import signal
import subprocess
import sys
import textwrap

import pytest

from conftest import EXAMPLES, batch, database_table

COPIES = 40  # of the Rhode Island tables: 9,320 stands, 12 million result cells


@pytest.fixture(scope="module")
def state_folder(tmp_path_factory):
    """The Rhode Island tables copied COPIES times, each copy plots of its own."""
    folder = tmp_path_factory.mktemp("state")
    for table in ("PLOT", "COND", "TREE", "SEEDLING"):
        with open(os.path.join(EXAMPLES, "fia_ri", "RI_" + table + ".csv"), newline="") as file:
            header, *rows = list(csv.reader(file))
        keys = [header.index(k) for k in ("CN", "PLT_CN") if k in header]
        plot = header.index("PLOT") if table == "PLOT" else None
        with open(folder / ("RI_" + table + ".csv"), "w", newline="") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(header)
            for copy in range(COPIES):
                for row in rows:
                    row = list(row)
                    for k in keys:
                        if row[k]:
                            row[k] = str(int(row[k]) + copy * 10 ** 16)
                    if plot is not None:
                        row[plot] = str(int(row[plot]) + copy * 100000)
                    writer.writerow(row)
    return str(folder)


@pytest.fixture(scope="module")
def batch_stands(tmp_path_factory):
    path = str(tmp_path_factory.mktemp("batch") / "ri.sqlite")
    batch("--fia", os.path.join(EXAMPLES, "fia_ri"), "--database", path,
          "--default-site-index", "60", "--quiet")
    return len(database_table(path, "stand"))


# Runs `call` on the state's tables after `before`, says how it ended, then prints the number
# of stands of one more run on the original tables. `started(x)` prints "started" and gives x:
# the call's last argument, read just before the run.
CHILD = textwrap.dedent("""
    import os, resource
    import grove
    def started(value):
        print("started", flush=True)
        return value
    {before}
    try:
        {call}
        print("completed", flush=True)
    except KeyboardInterrupt:
        print("KeyboardInterrupt", flush=True)
    except MemoryError:
        print("MemoryError", flush=True)
    {after}
    print(len(grove.run_fia({original!r}, default_site_index=60).stand), flush=True)
""")


def child(call, before="", after=""):
    script = CHILD.format(call=call, before=before, after=after,
                          original=os.path.join(EXAMPLES, "fia_ri"))
    return subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True)


def test_ctrl_c_stops_a_long_run_and_the_next_run_works(state_folder, batch_stands, tmp_path):
    # Into a database, which a run that is not stopped puts in place at its end.
    database = str(tmp_path / "state.sqlite")
    process = child(f"grove.run_fia({state_folder!r}, default_site_index=60, jobs=1, "
                    f"results='summary', database=started({database!r}))")
    assert process.stdout.readline().strip() == "started"
    process.send_signal(signal.SIGINT)
    out, _ = process.communicate(timeout=300)
    assert process.returncode == 0, out
    assert out.split() == ["KeyboardInterrupt", str(batch_stands)]
    assert os.listdir(tmp_path) == []  # neither the database nor a part of it


def test_memory_that_runs_out_raises_memory_error_and_the_next_run_works(state_folder,
                                                                         batch_stands):
    # Every cell in memory, in 300 MB more than the interpreter holds.
    limit = ('held = int(open("/proc/self/statm").read().split()[0]) * os.sysconf("SC_PAGE_SIZE")\n'
             'resource.setrlimit(resource.RLIMIT_AS, (held + 300 * 2 ** 20, resource.RLIM_INFINITY))')
    unlimit = "resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY,) * 2)"
    process = child(f"grove.run_fia({state_folder!r}, default_site_index=60, jobs=started(2))",
                    before=limit, after=unlimit)
    out, _ = process.communicate(timeout=300)
    assert process.returncode == 0, out
    assert out.split() == ["started", "MemoryError", str(batch_stands)]
