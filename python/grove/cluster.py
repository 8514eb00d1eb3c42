"""A stand list over many machines through Dask's distributed scheduler.

The list is cut into partitions of consecutive stands; each partition is run by this module on
a worker (its stands on the worker's threads) and written as a stand database of its own, as
grove-batch writes one. When every partition is written, a worker merges them in list order
into one stand database with the tables, keys and marks of grove-batch's and one run row for
the whole run: grove-batch --append adds runs to it. The workers read the inventory files and
write the partitions themselves, so the list, its files and `out_dir` must be on a file system
that every worker sees (on one machine: any folder).

    from dask.distributed import Client
    import grove.cluster
    client = Client("tcp://scheduler:8786")
    grove.cluster.run_stand_list(client, "/shared/stands.csv", "/shared/out", partitions=200)
"""

import csv
import datetime
import os
import shutil
import sqlite3
from typing import Any, List, Mapping, Optional, Sequence, Tuple, Union

import pandas as pd

PathLike = Union[str, "os.PathLike[str]"]

# The tables of a stand's rows, copied as they are; result_stand and result_cell get the keys
# of the merged database.
_STAND_TABLES = ("stand", "stand_attribute", "stand_summary", "warning")

# The tables of grove-batch --csv-dir, in its order.
CSV_TABLES = ("run", "stand", "stand_attribute", "result", "stand_summary", "warning", "unit")


def count_stands(stand_list: PathLike) -> int:
    """The stands of a list, read and checked as a run reads it."""
    from grove import GroveError, _grove
    count, error = _grove.count_listed_stands(os.fspath(stand_list))
    if error:
        raise GroveError(error)
    return count


def partition_ranges(stands: int, partitions: int) -> List[Tuple[int, int]]:
    """(first, count) of each partition: consecutive stands, sizes differing by one at most."""
    partitions = max(1, min(partitions, stands))
    size, extra = divmod(stands, partitions)
    ranges, first = [], 0
    for number in range(partitions):
        count = size + (1 if number < extra else 0)
        ranges.append((first, count))
        first += count
    return ranges


def run_partition(stand_list: PathLike, first: int, count: int, out_path: str,
                  results: str = "all", jobs: int = 0) -> str:
    """One partition on a worker: stands first .. first+count-1 of the list, written into the
    stand database `out_path` (in a folder of its own: a run waits for another writing in its
    folder). Returns `out_path`."""
    import grove
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    grove.run_stands(stand_list, first=first, count=count, results=results, jobs=jobs,
                     database=out_path)
    return out_path


def utc_now() -> str:
    """The time as the run table writes it: "2027-01-03T02:53:18Z"."""
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def check_replaceable(path: str) -> None:
    """Raises GroveError unless a run may replace `path` with its stand database, as
    grove-batch --database decides: any other file, or one in use, is left as it is."""
    from grove import GroveError, _grove
    problem = _grove.stand_database_replace_problem(os.fspath(path))
    if problem:
        raise GroveError(problem)


def _fsync(path):
    descriptor = os.open(path, os.O_RDONLY)
    try:
        os.fsync(descriptor)
    finally:
        os.close(descriptor)


def merge_databases(parts: Sequence[str], path: str, run: Mapping[str, Any]) -> str:
    """The partitions' stand databases as one at `path`, in partition order, with the one run
    row `run` (a dict of the run table's columns other than run_id, finished_utc and the counts
    of stands, which are the partitions' sums). Built beside `path` and put in place when
    complete."""
    check_replaceable(path)
    target = os.path.realpath(path)  # a link stays a link: the file it names is replaced
    partial = f"{target}.partial-{os.getpid()}"
    shutil.copyfile(parts[0], partial)
    db = sqlite3.connect(partial, isolation_level=None)
    try:
        # The file is only put in place once complete: no journal, no syncs on the way.
        db.executescript("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                         "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -65536;")
        counts = db.execute("SELECT stands, stands_failed FROM run").fetchall()
        for part in parts[1:]:
            db.execute("ATTACH DATABASE ? AS part", (part,))
            db.execute("BEGIN")
            counts += db.execute("SELECT stands, stands_failed FROM part.run").fetchall()
            # Stand keys follow those of the partitions before; the cells go in at the end
            # of result_cell, read in its key's order.
            offset = db.execute("SELECT coalesce(max(stand_key), 0) FROM main.result_stand"
                                ).fetchone()[0]
            db.execute("INSERT INTO main.result_stand SELECT stand_key + ?1, run_id, stand "
                       "FROM part.result_stand ORDER BY stand_key", (offset,))
            db.execute("INSERT INTO main.result_cell SELECT stand_key + ?1, table_key, "
                       "row_number, class_number, value FROM part.result_cell "
                       "ORDER BY stand_key, table_key, row_number, class_number", (offset,))
            db.execute("INSERT OR IGNORE INTO main.result_class SELECT * FROM part.result_class")
            for table in _STAND_TABLES:
                db.execute(f"INSERT INTO main.{table} SELECT * FROM part.{table}")
            db.execute("COMMIT")
            db.execute("DETACH DATABASE part")
        db.execute("BEGIN")
        columns = [row[1] for row in db.execute("PRAGMA table_info(run)")]
        first = dict(zip(columns, db.execute("SELECT * FROM run").fetchone()))
        row = {**first, **run, "run_id": 1, "finished_utc": utc_now(),
               "stands": sum(c[0] for c in counts), "stands_failed": sum(c[1] for c in counts)}
        db.execute("DELETE FROM run")
        db.execute(f"INSERT INTO run VALUES ({', '.join('?' * len(columns))})",
                   [row[c] for c in columns])
        # The query planner's figures, as grove-batch takes them.
        db.execute("PRAGMA analysis_limit = 1000")
        db.execute("ANALYZE")
        db.execute("COMMIT")
        db.close()
        _fsync(partial)
        os.replace(partial, target)
    except BaseException:
        db.close()
        if os.path.exists(partial):
            os.remove(partial)
        raise
    return path


def _csv_field(value):
    if value is None:
        return ""
    return repr(value) if isinstance(value, float) else value


def write_csv_tables(database: str, folder: str) -> str:
    """The stand database's tables as FOLDER/<table>.csv, the files of grove-batch --csv-dir:
    every real with the digits that read back to its bits, NULL as an empty field. Built beside
    `folder` and put in place when complete."""
    partial = f"{folder}.partial-{os.getpid()}"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        for table in CSV_TABLES:
            cursor = db.execute(f'SELECT * FROM "{table}"')
            with open(os.path.join(partial, table + ".csv"), "w", newline="",
                      encoding="utf-8") as out:
                writer = csv.writer(out, lineterminator="\n")
                writer.writerow([column[0] for column in cursor.description])
                for row in cursor:
                    writer.writerow([_csv_field(value) for value in row])
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.replace(partial, folder)
    return folder


def read_csv_table(folder: PathLike, name: str) -> pd.DataFrame:
    """A table of a CSV folder, its reals read back to the last bit."""
    return pd.read_csv(os.path.join(folder, name + ".csv"), float_precision="round_trip",
                       keep_default_na=False, na_values=[""])


def _merge_on_worker(parts, path, run, form):
    merge_databases(parts, path, run)
    if form == "csv":
        return write_csv_tables(path, os.path.join(os.path.dirname(path), "stands"))
    return path


def run_stand_list(client: Any, stand_list: PathLike, out_dir: PathLike, *,
                   partitions: Optional[int] = None, form: str = "sqlite",
                   results: str = "all", jobs: int = 0) -> str:
    """Runs a stand list on the cluster of `client` and returns the combined output:
    the stand database OUT_DIR/stands.sqlite, and with form "csv" also its tables as the CSV
    folder OUT_DIR/stands (which is returned). The partitions stay beside it in
    OUT_DIR/partitions. `partitions` defaults to four per worker; `jobs` is the threads per
    partition on its worker (0: one per core); `results` is that of grove.run_stands."""
    if form not in ("sqlite", "csv"):
        raise ValueError(f"form must be 'sqlite' or 'csv', not {form!r}")
    if results not in ("all", "summary"):
        raise ValueError(f"results must be 'all' or 'summary', not {results!r}")
    started = utc_now()
    stand_list = os.path.abspath(stand_list)
    out_dir = os.path.abspath(out_dir)
    combined = os.path.join(out_dir, "stands.sqlite")
    check_replaceable(combined)
    workers = max(1, len(client.scheduler_info()["workers"]))
    if partitions is None:
        partitions = 4 * workers
    ranges = partition_ranges(count_stands(stand_list), partitions)
    parts_dir = os.path.join(out_dir, "partitions")
    futures = [client.submit(run_partition, stand_list, first, count,
                             os.path.join(parts_dir, f"part-{number:05d}", "stands.sqlite"),
                             results, jobs, pure=False)
               for number, (first, count) in enumerate(ranges)]
    run = {"started_utc": started, "input": stand_list, "jobs": jobs,
           "command_line": f"grove.cluster.run_stand_list({stand_list!r}, {out_dir!r}, "
                           f"partitions={len(ranges)}, form={form!r}, results={results!r}, "
                           f"jobs={jobs}) on {workers} workers"}
    # The merge runs on a worker too, once every partition is written (futures as an
    # argument are waited for and passed as their results).
    return client.submit(_merge_on_worker, futures, combined, run, form, pure=False).result()
