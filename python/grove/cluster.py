"""A stand list over many machines through Dask's distributed scheduler.

The list is cut into partitions of consecutive stands; each partition is run by this module on
a worker (its stands on the worker's threads) and written as one SQLite database or one folder
of CSV tables of its own; when every partition is written they are combined into one. The
workers read the inventory files and write the partitions themselves, so the list, its files
and `out_dir` must be on a file system that every worker sees (on one machine: any folder).

    from dask.distributed import Client
    import grove.cluster
    client = Client("tcp://scheduler:8786")
    grove.cluster.run_stand_list(client, "/shared/stands.csv", "/shared/out", partitions=200)
"""

import os
import sqlite3

import pandas as pd

# The tables each partition writes, by the names of the stand database.
TABLES = ("run", "stand", "stand_attribute", "result", "stand_summary", "warning")


def count_stands(stand_list):
    """The stands of a list, read and checked as a run reads it."""
    from grove import GroveError, _grove
    count, error = _grove.count_listed_stands(os.fspath(stand_list))
    if error:
        raise GroveError(error)
    return count


def partition_ranges(stands, partitions):
    """(first, count) of each partition: consecutive stands, sizes differing by one at most."""
    partitions = max(1, min(partitions, stands))
    size, extra = divmod(stands, partitions)
    ranges, first = [], 0
    for number in range(partitions):
        count = size + (1 if number < extra else 0)
        ranges.append((first, count))
        first += count
    return ranges


def _frames(tables):
    return {"run": tables.run, "stand": tables.stand, "stand_attribute": tables.attribute,
            "result": tables.result, "stand_summary": tables.summary, "warning": tables.warning}


def write_sqlite(tables, path):
    """The tables into a new SQLite database at `path`, put in place only when complete."""
    partial = path + ".partial"
    if os.path.exists(partial):
        os.remove(partial)
    with sqlite3.connect(partial) as db:
        for name, frame in _frames(tables).items():
            frame.to_sql(name, db, index=False)
    db.close()
    os.replace(partial, path)
    return path


def write_csv(tables, folder):
    """The tables as FOLDER/<table>.csv, every real at full precision."""
    partial = folder + ".partial"
    os.makedirs(partial, exist_ok=True)
    for name, frame in _frames(tables).items():
        frame.to_csv(os.path.join(partial, name + ".csv"), index=False)
    if os.path.exists(folder):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    os.replace(partial, folder)
    return folder


def run_partition(stand_list, first, count, out_path, form="sqlite", results="all", jobs=0,
                  cells=None):
    """One partition on a worker: stands first .. first+count-1 of the list, written to
    `out_path` (a database, or a folder of CSV files). Returns `out_path`."""
    import grove
    tables = grove.run_stands(stand_list, first=first, count=count, results=results, jobs=jobs,
                              cells=cells)
    return write_sqlite(tables, out_path) if form == "sqlite" else write_csv(tables, out_path)


def read_csv_table(folder, name):
    """A table written by write_csv, its reals read back to the last bit."""
    return pd.read_csv(os.path.join(folder, name + ".csv"), float_precision="round_trip",
                       keep_default_na=False, na_values=[""])


def combine_sqlite(parts, path):
    """The partitions' databases as one, in partition order."""
    partial = path + ".partial"
    if os.path.exists(partial):
        os.remove(partial)
    db = sqlite3.connect(partial)
    for number, part in enumerate(parts):
        db.execute("ATTACH DATABASE ? AS part", (part,))
        for name in TABLES:
            if number == 0:
                db.execute(f'CREATE TABLE "{name}" AS SELECT * FROM part."{name}"')
            else:
                db.execute(f'INSERT INTO "{name}" SELECT * FROM part."{name}"')
        db.commit()
        db.execute("DETACH DATABASE part")
    db.execute("CREATE INDEX result_stand_table ON result (stand, year, origin, metric, grouping)")
    db.commit()
    db.close()
    os.replace(partial, path)
    return path


def combine_csv(parts, folder):
    """The partitions' CSV tables as one folder: each table's files one after the other."""
    partial = folder + ".partial"
    os.makedirs(partial, exist_ok=True)
    for name in TABLES:
        with open(os.path.join(partial, name + ".csv"), "w", newline="", encoding="utf-8") as out:
            for number, part in enumerate(parts):
                with open(os.path.join(part, name + ".csv"), newline="", encoding="utf-8") as file:
                    header = file.readline()
                    if number == 0:
                        out.write(header)
                    for line in file:
                        out.write(line)
    os.replace(partial, folder)
    return folder


def run_stand_list(client, stand_list, out_dir, *, partitions=None, form="sqlite",
                   results="all", jobs=0, cells=None):
    """Runs a stand list on the cluster of `client` and returns the combined output:
    OUT_DIR/stands.sqlite (form "sqlite") or the folder OUT_DIR/stands (form "csv"); the
    partitions stay beside it in OUT_DIR/partitions. `partitions` defaults to four per
    worker; `jobs` is the threads per partition on its worker (0: one per core); `results`
    and `cells` are those of grove.run_stands."""
    if form not in ("sqlite", "csv"):
        raise ValueError(f"form must be 'sqlite' or 'csv', not {form!r}")
    stand_list = os.path.abspath(stand_list)
    out_dir = os.path.abspath(out_dir)
    parts_dir = os.path.join(out_dir, "partitions")
    os.makedirs(parts_dir, exist_ok=True)
    if partitions is None:
        partitions = 4 * max(1, len(client.scheduler_info()["workers"]))
    ranges = partition_ranges(count_stands(stand_list), partitions)
    suffix = ".sqlite" if form == "sqlite" else ""
    futures = [client.submit(run_partition, stand_list, first, count,
                             os.path.join(parts_dir, f"part-{number:05d}{suffix}"), form,
                             results, jobs, cells, pure=False)
               for number, (first, count) in enumerate(ranges)]
    parts = client.gather(futures)
    if form == "sqlite":
        return combine_sqlite(parts, os.path.join(out_dir, "stands.sqlite"))
    return combine_csv(parts, os.path.join(out_dir, "stands"))
