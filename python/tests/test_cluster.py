"""The stand list through Dask's distributed scheduler, on a LocalCluster of worker processes:
the combined partitions hold the cells of grove-batch --stands."""

import os

import pytest

from conftest import EXAMPLES, assert_same_cells, database_table, database_tables

distributed = pytest.importorskip("distributed")
import grove.cluster  # noqa: E402

STAND_LIST = os.path.join(EXAMPLES, "stands", "stands.csv")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                                       dashboard_address=None)
    with distributed.Client(cluster) as client:
        yield client
    cluster.close()


@pytest.mark.parametrize("stands,partitions,expected", [
    (8, 3, [(0, 3), (3, 3), (6, 2)]),
    (2, 5, [(0, 1), (1, 1)]),
    (7, 1, [(0, 7)]),
])
def test_partitions_cover_the_list_in_order(stands, partitions, expected):
    assert grove.cluster.partition_ranges(stands, partitions) == expected


@pytest.mark.parametrize("form", ["sqlite", "csv"])
def test_partitions_on_workers_combine_into_the_batch_database(client, tmp_path, form,
                                                               stands_database):
    combined = grove.cluster.run_stand_list(client, STAND_LIST, str(tmp_path), partitions=3,
                                            form=form, jobs=1)
    parts = sorted(os.listdir(tmp_path / "partitions"))
    assert len([p for p in parts if not p.endswith(".partial")]) == 3
    # Every partition ran in a worker process, not in this one.
    workers = set(client.run(os.getpid).values())
    assert len(workers) == 3 and os.getpid() not in workers
    for table in ("result", "stand_summary", "stand", "stand_attribute", "warning"):
        if table not in database_tables(stands_database):
            continue  # databases of before the warning table
        theirs = database_table(stands_database, table)
        if form == "sqlite":
            ours = database_table(combined, table)
        else:
            ours = grove.cluster.read_csv_table(combined, table)
            # In CSV files, as in the stand database's, an empty field is NULL.
            theirs = theirs.replace("", None)
        assert_same_cells(ours, theirs, table)
    runs = database_table(combined, "run") if form == "sqlite" else \
        grove.cluster.read_csv_table(combined, "run")
    stands = len(database_table(stands_database, "stand"))
    assert runs.stands.tolist() == [c for _, c in grove.cluster.partition_ranges(stands, 3)]
