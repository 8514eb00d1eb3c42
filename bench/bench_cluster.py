#!/usr/bin/python3
"""A stand list on a cluster against grove-batch: the example stand list copied 300 times
(3,300 stands, every result cell) through grove.cluster.run_stand_list on a LocalCluster of 4
worker processes, from the cut into partitions to the merged stand database in place, against
`grove-batch --stands LIST --database OUT` on the same list (best of three runs each). The
cluster's run must take at most 3 times grove-batch's.

Usage (from the repository, after the build):
    PYTHONPATH=build/python /usr/bin/python3 bench/bench_cluster.py [build/bin/grove-batch] [copies]
"""

import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
STAND_LIST = os.path.join(HERE, "..", "examples", "stands", "stands.csv")
WORKERS = 4
TARGET = 3.0


def copy_list(path, copies):
    """The example list `copies` times, each stand with an id of its own and its files by
    their whole path."""
    folder = os.path.dirname(os.path.abspath(STAND_LIST))
    with open(STAND_LIST, newline="") as file:
        rows = list(csv.reader(file))
    header, rows = rows[0], rows[1:]
    files = [header.index("trees"), header.index("repro")]
    with open(path, "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(header)
        for copy in range(copies):
            for row in rows:
                row = list(row)
                row[0] = f"{row[0]}-{copy:04d}"
                for column in files:
                    if row[column]:
                        row[column] = os.path.normpath(os.path.join(folder, row[column]))
                writer.writerow(row)
    return copies * len(rows)


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    batch = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "bin", "grove-batch")
    copies = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    import distributed
    import grove.cluster

    with tempfile.TemporaryDirectory(prefix="grove-bench-cluster-") as scratch:
        stand_list = os.path.join(scratch, "stands.csv")
        stands = copy_list(stand_list, copies)
        database = os.path.join(scratch, "batch", "stands.sqlite")
        os.makedirs(os.path.dirname(database))
        out_dir = os.path.join(scratch, "cluster")

        def run_batch():
            if os.path.exists(database):
                os.remove(database)
            subprocess.run([batch, "--stands", stand_list, "--database", database, "--quiet"],
                           check=True)

        def run_cluster():
            shutil.rmtree(out_dir, ignore_errors=True)
            grove.cluster.run_stand_list(client, stand_list, out_dir)

        batch_seconds = best_of(3, run_batch)
        with distributed.LocalCluster(n_workers=WORKERS, threads_per_worker=1, processes=True,
                                      dashboard_address=None) as cluster, \
                distributed.Client(cluster) as client:
            client.run(lambda: __import__("grove.cluster"))  # the workers have the module
            cluster_seconds = best_of(3, run_cluster)
        batch_size = os.path.getsize(database)
        cluster_size = os.path.getsize(os.path.join(out_dir, "stands.sqlite"))
    print(f"{stands} stands ({copies} copies of the example list), {os.cpu_count()} cores, "
          f"load {os.getloadavg()[0]:.1f}")
    print(f"grove-batch --stands: {batch_seconds:7.2f} s, {batch_size / 1e6:.0f} MB")
    print(f"run_stand_list on {WORKERS} workers: {cluster_seconds:7.2f} s, "
          f"{cluster_size / 1e6:.0f} MB")
    ratio = cluster_seconds / batch_seconds
    print(f"ratio {ratio:.2f} (target at most {TARGET:g}): "
          f"{'met' if ratio <= TARGET else 'NOT met'}")
    return 0 if ratio <= TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
