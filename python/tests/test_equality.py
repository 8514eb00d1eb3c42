"""Every cell from the module equals grove-batch's database, to the last bit."""

import os

import pandas as pd
import pytest

import grove
from conftest import (EXAMPLES, FIA_ARGUMENTS, FIA_OPTIONS, assert_same_cells, batch,
                      database_table, database_tables, read_fia_csv)

TABLES = [("result", "result"), ("summary", "stand_summary"), ("stand", "stand"),
          ("attribute", "stand_attribute"), ("warning", "warning")]


def compare(tables, database, skip_stand=()):
    present = database_tables(database)
    for ours, theirs in TABLES:
        if theirs == "warning" and theirs not in present:
            continue  # databases of before the warning table
        skip = skip_stand if theirs == "stand" else ()
        # A warning's message names the inventory as the stand's message does.
        if theirs == "warning" and "message" in skip_stand:
            skip = ("message",)
        assert_same_cells(getattr(tables, ours), database_table(database, theirs), theirs, skip)


def test_stand_list_equals_the_batch_database(stands_database):
    compare(grove.run_stands(os.path.join(EXAMPLES, "stands", "stands.csv")), stands_database)


@pytest.mark.parametrize("jobs", [1, 3])
def test_stand_list_in_slices_equals_the_whole(stands_database, jobs):
    stand_list = os.path.join(EXAMPLES, "stands", "stands.csv")
    stands = len(database_table(stands_database, "stand"))
    parts = [grove.run_stands(stand_list, first=first, count=2, jobs=jobs)
             for first in range(0, stands, 2)]
    whole = database_table(stands_database, "result")
    assert_same_cells(pd.concat([p.result for p in parts], ignore_index=True), whole, "result")
    assert sum(len(p.stand) for p in parts) == stands


def read_inventory(path, columns):
    """An inventory file as a user would load it into pandas."""
    return pd.read_csv(path, sep=r"\s+", skiprows=1, header=None, names=columns)


def test_stands_from_data_frames_equal_the_batch_database(stands_database):
    stand_list = pd.read_csv(os.path.join(EXAMPLES, "stands", "stands.csv"), dtype=str,
                             keep_default_na=False)
    folder = os.path.join(EXAMPLES, "stands")
    stands = []
    for row in stand_list.to_dict("records"):
        trees = os.path.normpath(os.path.join(folder, row["trees"])) if row["trees"] else None
        repro = os.path.normpath(os.path.join(folder, row["repro"])) if row["repro"] else None
        stands.append({
            "stand": row["stand"],
            "trees": None if trees is None else read_inventory(trees, grove.TREE_COLUMNS),
            "repro": None if repro is None else read_inventory(repro, grove.REPRO_COLUMNS),
            "attributes": {k: v for k, v in row.items() if k not in ("stand", "trees", "repro")},
        })
    # The tables in memory have no file names: everything else is the same.
    compare(grove.run_stands(stands, jobs=4), stands_database,
            skip_stand=("trees_file", "repro_file", "message"))


def test_fia_folder_equals_the_batch_database(fia_database):
    tables = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), **FIA_OPTIONS)
    assert len(tables.stand) == 139
    compare(tables, fia_database)


def test_fia_data_frames_equal_the_batch_database(fia_database):
    frames = {name: read_fia_csv(name) for name in ("PLOT", "COND", "TREE", "SEEDLING")}
    tables = grove.run_fia(frames, **FIA_OPTIONS)
    # The stand's file columns and messages name the tables as given ("TREE", not TREE.csv).
    compare(tables, fia_database, skip_stand=("trees_file", "repro_file", "message"))


def test_fia_database_file_equals_the_folder(tmp_path, fia_database):
    path = str(tmp_path / "FIADB_RI.db")
    import sqlite3
    with sqlite3.connect(path) as db:
        for name in ("PLOT", "COND", "TREE", "SEEDLING"):
            read_fia_csv(name).to_sql(name, db, index=False)
    tables = grove.run_fia(path, **FIA_OPTIONS)
    compare(tables, fia_database, skip_stand=("trees_file", "repro_file", "message"))


def test_summary_only_has_the_same_summary(fia_database):
    tables = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), results="summary", **FIA_OPTIONS)
    assert len(tables.result) == 0
    assert_same_cells(tables.summary, database_table(fia_database, "stand_summary"), "stand_summary")


def test_a_year_and_table_at_a_time_are_the_database_rows_of_it(fia_database):
    cells = {"year": 21, "origin": "combined", "metric": ["stk"], "grouping": "oak"}
    tables = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), cells=cells, **FIA_OPTIONS)
    result = database_table(fia_database, "result")
    wanted = result[(result.year == 21) & (result.origin == "combined") & (result.metric == "stk")
                    & (result.grouping == "oak")]
    assert len(wanted) > 0
    assert_same_cells(tables.result, wanted, "result")


def test_the_unit_table_is_the_database_s(fia_database):
    tables = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), results="summary", **FIA_OPTIONS)
    theirs = database_table(fia_database, "unit")
    pd.testing.assert_frame_equal(tables.unit.sort_values("metric").reset_index(drop=True),
                                  theirs.sort_values("metric").reset_index(drop=True))


def test_a_run_into_a_database_writes_the_batch_database(tmp_path, fia_database):
    path = str(tmp_path / "ri.sqlite")
    tables = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), database=path, **FIA_OPTIONS)
    # The cells went to the file, not to memory; the other tables came back as well.
    assert len(tables.result) == 0
    compare(grove.Tables(database_table(path, "result"), tables.summary, tables.stand,
                         tables.warning, tables.attribute, tables.run, tables.unit), fia_database)
    assert database_tables(path) == database_tables(fia_database)
    for table in ("result_cell", "result_row", "result_class", "result_table", "unit"):
        pd.testing.assert_frame_equal(database_table(path, table),
                                      database_table(fia_database, table), obj=table)
    # Added to, as grove-batch --append adds: the same stands again under run 2.
    again = grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), database=path, append=True,
                          results="summary", label="summary, again", **FIA_OPTIONS)
    assert list(again.run.run_id) == [2]  # the run's key in the database
    assert list(again.run.label) == ["summary, again"]
    runs = database_table(path, "run")
    assert list(runs.run_id) == [1, 2] and list(runs.results) == ["all", "summary"]
    assert list(runs.label) == [None, "summary, again"]
    summaries = database_table(path, "stand_summary")
    assert (summaries.groupby("run_id").size() == len(tables.summary)).all()


# The design's tables beside the four: the module estimates as grove-batch does.
DESIGN = ("POP_EVAL", "POP_EVAL_TYP", "POP_ESTN_UNIT", "POP_STRATUM", "POP_PLOT_STRATUM_ASSGN",
          "PLOTGEOM")


@pytest.fixture(scope="module")
def estimate_database(tmp_path_factory):
    path = str(tmp_path_factory.mktemp("batch") / "estimate.sqlite")
    batch("--fia", os.path.join(EXAMPLES, "fia_ri"), "--database", path, *FIA_ARGUMENTS,
          "--estimate-by", "COUNTYCD", "--estimate-by", "ECOSUBCD", "--oak-goal", "10", "--quiet")
    return path


@pytest.mark.parametrize("source", ["folder", "data frames"])
def test_estimates_equal_the_batch_database(estimate_database, source):
    frames = os.path.join(EXAMPLES, "fia_ri")
    if source == "data frames":
        frames = {name: read_fia_csv(name) for name in ("PLOT", "COND", "TREE", "SEEDLING") + DESIGN}
    estimate = grove.estimate(frames, estimate_by=["COUNTYCD", "ECOSUBCD"], oak_goal=10,
                              **FIA_OPTIONS)
    assert len(estimate) > 100
    assert_same_cells(estimate, database_table(estimate_database, "estimate"), "estimate")
    whole = estimate[(estimate.domain == "") & (estimate.variable == "area_acres")]
    assert round(float(whole.estimate.iloc[0])) == 222933


def test_dense_tables_hold_every_row_and_class_zeros_included_and_the_sparse_cells():
    trees = os.path.join(EXAMPLES, "oak_hickory_trees.txt")
    repro = os.path.join(EXAMPLES, "oak_hickory_repro.txt")
    sparse = grove.read(trees, repro).result
    dense = grove.read(trees, repro, dense=True).result
    key = ["year", "origin", "metric", "grouping", "row_number", "class_number"]
    as_text = {c: str for c in ("origin", "metric", "grouping")}
    merged = dense.astype(as_text).merge(sparse.astype(as_text), on=key, how="left",
                                         suffixes=("", "_sparse"), indicator=True)
    found = merged._merge == "both"
    assert found.sum() == len(sparse)
    assert (merged.value[found] == merged.value_sparse[found]).all()
    assert (merged.value[~found] == 0).all() and (~found).sum() > 0
    # Each table is every row by every class.
    tables = dense.groupby(["year", "origin", "metric", "grouping"], observed=True)
    shape = tables.agg(cells=("value", "size"), rows=("row_number", "nunique"),
                       classes=("class_number", "nunique"))
    assert (shape.cells == shape.rows * shape.classes).all()
    # The mean of a row's classes counts its zeros only in the dense form.
    members = dense[(dense.is_total_row == 0) & (dense.is_total_class == 0)]
    assert len(members) > len(sparse[(sparse.is_total_row == 0) & (sparse.is_total_class == 0)])


def test_dense_is_refused_for_a_run_into_a_database(tmp_path):
    with pytest.raises(grove.GroveError, match="dense"):
        grove.run_fia(os.path.join(EXAMPLES, "fia_ri"), database=str(tmp_path / "d.sqlite"),
                      dense=True, **FIA_OPTIONS)
