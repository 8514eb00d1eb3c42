"""The stand list through Dask's distributed scheduler, on a LocalCluster of worker processes:
the merged partitions are the stand database grove-batch --stands writes, table by table, and
grove-batch adds runs to it."""

import os
import sqlite3

import pytest

from conftest import EXAMPLES, batch, database_table, first_difference

distributed = pytest.importorskip("distributed")
import grove  # noqa: E402
import grove.cluster  # noqa: E402

STAND_LIST = os.path.join(EXAMPLES, "stands", "stands.csv")
# Filled in by the run: its times, its command and its jobs.
RUN_COLUMNS_OF_THE_RUN = ("started_utc", "finished_utc", "command_line", "jobs")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                                       dashboard_address=None)
    with distributed.Client(cluster) as client:
        yield client
    cluster.close()


@pytest.fixture(scope="module")
def batch_outputs(tmp_path_factory):
    """grove-batch --stands on the example list: its database and its CSV folder."""
    folder = tmp_path_factory.mktemp("batch")
    batch("--stands", STAND_LIST, "--database", str(folder / "stands.sqlite"),
          "--csv-dir", str(folder / "csv"), "--quiet")
    return str(folder / "stands.sqlite"), str(folder / "csv")


def schema(path):
    with sqlite3.connect(path) as db:
        marks = [db.execute(f"PRAGMA {p}").fetchone()[0]
                 for p in ("application_id", "user_version", "page_size")]
        return marks, db.execute("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                 "ORDER BY type, name").fetchall()


def rows(path, table, where=""):
    """Every row of a table or view, in its stored order."""
    with sqlite3.connect(path) as db:
        return db.execute(f'SELECT * FROM "{table}" {where}').fetchall()


def run_rows(path, table, run_id):
    """The rows of one run in their stored order, as if it were the database's only run: run_id
    1, its stands' keys from 1. Tables of no run (the result's rows, classes, units) whole."""
    with sqlite3.connect(path) as db:
        first_key = db.execute("SELECT min(stand_key) FROM result_stand WHERE run_id = ?",
                               (run_id,)).fetchone()[0] or 1
        columns = [row[1] for row in db.execute(f'PRAGMA table_info("{table}")')]
        if table == "result_cell":
            found = db.execute("SELECT c.* FROM result_cell AS c JOIN result_stand AS s "
                               "USING (stand_key) WHERE s.run_id = ? ORDER BY c.stand_key, "
                               "c.table_key, c.row_number, c.class_number", (run_id,)).fetchall()
        elif table == "result":  # the view: no stored order
            found = sorted(db.execute('SELECT * FROM result WHERE run_id = ?', (run_id,)),
                           key=repr)
        elif "run_id" in columns:
            found = db.execute(f'SELECT * FROM "{table}" WHERE run_id = ? ORDER BY rowid',
                               (run_id,)).fetchall()
        else:
            return db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
    renumbered = []
    for row in found:
        row = dict(zip(columns, row))
        if "run_id" in row:
            row["run_id"] = 1
        if "stand_key" in row:
            row["stand_key"] -= first_key - 1
        renumbered.append(tuple(row.values()))
    return renumbered


def assert_same_tables(ours, theirs, run_id=1):
    """Every table and view of two stand databases holds the same rows of a run, bit for bit,
    but for the run row's own columns."""
    _, objects = schema(theirs)
    names = [name for kind, name, _, _ in objects if kind in ("table", "view")]
    assert "result_cell" in names and "unit" in names
    for name in names:
        if name == "run" or (name == "sqlite_stat1" and run_id != 1):
            continue  # the run's own row; the query planner's figures of every run
        assert run_rows(ours, name, run_id) == run_rows(theirs, name, 1), name


def test_partitions_cover_the_list_in_order():
    cases = [(8, 3, [(0, 3), (3, 3), (6, 2)]), (2, 5, [(0, 1), (1, 1)]), (7, 1, [(0, 7)])]
    for stands, partitions, expected in cases:
        assert grove.cluster.partition_ranges(stands, partitions) == expected


def test_the_merged_partitions_are_the_batch_database(client, tmp_path, batch_outputs):
    database, _ = batch_outputs
    combined = grove.cluster.run_stand_list(client, STAND_LIST, str(tmp_path), partitions=3,
                                            jobs=1)
    assert combined == str(tmp_path / "stands.sqlite")
    # Every partition ran in a worker process, each into a stand database of its own.
    workers = set(client.run(os.getpid).values())
    assert len(workers) == 3 and os.getpid() not in workers
    parts = sorted(os.listdir(tmp_path / "partitions"))
    assert [rows(tmp_path / "partitions" / p / "stands.sqlite", "run")[0][9] for p in parts] \
        == [4, 4, 3]

    assert schema(combined) == schema(database)
    with sqlite3.connect(combined) as db:
        assert db.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
    assert_same_tables(combined, database)
    # One run row: the whole list, by the cluster.
    ours, = database_table(combined, "run").to_dict("records")
    theirs, = database_table(database, "run").to_dict("records")
    assert ours["command_line"].startswith("grove.cluster.run_stand_list(")
    assert "partitions=3" in ours["command_line"] and ours["input"] == STAND_LIST
    assert ours["started_utc"] <= ours["finished_utc"]
    for column in theirs:
        if column not in RUN_COLUMNS_OF_THE_RUN + ("input",):
            a, b = database_table(combined, "run")[column], database_table(database, "run")[column]
            assert first_difference(a, b) is None, column

    # grove-batch adds a run to it, as to its own database: the new run's rows are those of
    # the cluster's run.
    batch("--stands", STAND_LIST, "--database", combined, "--append", "--quiet")
    assert [r[0] for r in rows(combined, "run")] == [1, 2]
    assert_same_tables(combined, database, run_id=2)
    assert len(rows(combined, "result", "WHERE run_id = 1")) == \
        len(rows(database, "result"))


def test_a_summary_run_and_its_csv_folder_are_those_of_grove_batch(client, tmp_path,
                                                                   batch_outputs):
    database, csv_folder = batch_outputs
    folder = grove.cluster.run_stand_list(client, STAND_LIST, str(tmp_path), partitions=2,
                                          form="csv")
    assert folder == str(tmp_path / "stands")
    assert sorted(os.listdir(folder)) == sorted(os.listdir(csv_folder))
    for name in grove.cluster.CSV_TABLES:
        ours = grove.cluster.read_csv_table(folder, name)
        theirs = grove.cluster.read_csv_table(csv_folder, name)
        assert list(ours.columns) == list(theirs.columns), name
        assert len(ours) == len(theirs), name
        for column in theirs.columns:
            if name == "run" and column in RUN_COLUMNS_OF_THE_RUN + ("input",):
                continue
            assert first_difference(ours[column], theirs[column]) is None, f"{name}.{column}"

    summary = grove.cluster.run_stand_list(client, STAND_LIST, str(tmp_path / "summary"),
                                           partitions=2, results="summary")
    assert rows(summary, "result") == []
    assert rows(summary, "stand_summary") == rows(database, "stand_summary")
    assert rows(summary, "run")[0][7] == "summary"


def _inventory_database(path):
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE TREE (CN INTEGER)")


@pytest.mark.parametrize("make,message", [
    (_inventory_database, "is not a stand database of GROVe: it holds the table TREE"),
    (lambda path: path.write_text("stand,trees\n"), "exists and is not an SQLite database"),
])
def test_a_file_that_is_no_stand_database_is_left_as_it_is(client, tmp_path, make, message):
    target = tmp_path / "stands.sqlite"
    make(target)
    before = target.read_bytes()
    with pytest.raises(grove.GroveError, match=message):
        grove.cluster.run_stand_list(client, STAND_LIST, str(tmp_path), partitions=2)
    assert target.read_bytes() == before
    assert not os.path.exists(tmp_path / "partitions")
