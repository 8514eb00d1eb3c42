"""What the module takes: tables by name or position, files, and the refusals of the readers."""

import os
import warnings
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pandas as pd
import pytest

import grove
from conftest import EXAMPLES, assert_same_cells

TREES = os.path.join(EXAMPLES, "oak_hickory_trees.txt")
REPRO = os.path.join(EXAMPLES, "oak_hickory_repro.txt")


def sample(path, columns):
    return pd.read_csv(path, sep=r"\s+", skiprows=1, header=None, names=columns)


@pytest.fixture(scope="module")
def from_files():
    return grove.read(TREES, REPRO)


def test_data_frames_equal_the_files(from_files):
    ours = grove.run_stand(sample(TREES, grove.TREE_COLUMNS), sample(REPRO, grove.REPRO_COLUMNS))
    assert len(ours.result) > 1000
    assert_same_cells(ours.result, from_files.result, "result")
    assert_same_cells(ours.summary, from_files.summary, "stand_summary")


def test_columns_by_position_when_the_names_are_others(from_files):
    trees = sample(TREES, [f"field{i}" for i in range(7)])
    repro = sample(REPRO, [f"field{i}" for i in range(10)]).astype(float)
    with pytest.warns(UserWarning, match="taken by position"):
        ours = grove.run_stand(trees, repro)
    assert_same_cells(ours.result, from_files.result, "result")


def test_columns_of_python_objects_and_text_read_as_numbers(from_files):
    trees = sample(TREES, grove.TREE_COLUMNS).astype(object)
    repro = sample(REPRO, grove.REPRO_COLUMNS).astype(str)
    assert_same_cells(grove.run_stand(trees, repro).result, from_files.result, "result")


def with_value(frame, column, row, value):
    frame = frame.copy()
    if isinstance(value, str):
        frame[column] = frame[column].astype(object)
    elif isinstance(value, float) and frame[column].dtype.kind == "i":
        frame[column] = frame[column].astype(float)
    frame.loc[row, column] = value
    return frame


BAD_TREES = [
    ("dbh", 0, 0.0, "trees: record 1: dbh: 0 is not greater than 0"),
    ("plot_size", 3, -1.0, "trees: record 4: plot size: -1 is not greater than 0"),
    ("species", 2, 802.5, "trees: record 3: species code: 802.5 is not a whole number"),
    ("dbh", 4, np.nan, "trees: record 5: dbh: is missing"),
    ("plot", 0, "one", "trees: record 1: plot number: \"one\" is not a number"),
    ("dbh", 0, "0x10", "trees: record 1: dbh: \"0x10\" is not a number"),
    ("plot_size", 0, "0x1p-2", "trees: record 1: plot size: \"0x1p-2\" is not a number"),
]


@pytest.mark.parametrize("column,row,value,message", BAD_TREES)
def test_values_the_reader_refuses_name_record_and_field(column, row, value, message):
    trees = with_value(sample(TREES, grove.TREE_COLUMNS), column, row, value)
    with pytest.raises(grove.GroveError) as raised:
        grove.run_stand(trees)
    assert str(raised.value) == message


def test_a_failed_stand_of_many_is_a_row_and_the_others_run():
    trees = sample(TREES, grove.TREE_COLUMNS)
    bad = with_value(trees, "dbh", 0, 0.0)
    tables = grove.run_stands([{"stand": "good", "trees": trees}, {"stand": "bad", "trees": bad}])
    status = dict(zip(tables.stand.stand, tables.stand.status))
    assert status == {"good": "ok", "bad": "error"}
    assert set(tables.result.stand) == {"good"}


def test_a_file_that_cannot_be_read_is_named(tmp_path):
    missing = str(tmp_path / "no_such_trees.txt")
    with pytest.raises(grove.GroveError, match="no_such_trees.txt"):
        grove.read(missing, REPRO)


def test_plots_of_almost_no_area_give_finite_results():
    trees = sample(TREES, grove.TREE_COLUMNS)
    trees["plot_size"] = 1e-307
    summary = grove.run_stand(trees).summary
    for column in ("stems_per_acre", "basal_area_per_acre", "stocking_percent",
                   "oak_share_percent"):
        values = summary[column].dropna()
        assert np.isfinite(values).all(), column
    assert (summary.oak_share_percent.dropna() <= 100.000001).all()


def test_duplicate_column_names_are_named():
    trees = sample(TREES, grove.TREE_COLUMNS)
    same = pd.DataFrame(trees.to_numpy(), columns=["dbh"] * 7)
    with pytest.raises(grove.GroveError) as raised:
        grove.run_stand(same, None)
    assert str(raised.value) == ("trees: the column name 'dbh' is given to 7 columns; "
                                 "each column needs a name of its own")


@pytest.mark.parametrize("call,error", [
    (lambda: grove.read(), grove.GroveError),
    (lambda: grove.run_stand(), grove.GroveError),
    (lambda: grove.read(TREES, results="some"), ValueError),
    (lambda: grove.run_fia({"PLOT": pd.DataFrame()}), grove.GroveError),
    (lambda: grove.run_stand(trees=[1, 2, 3]), TypeError),
    (lambda: grove.read(TREES, cells={"year": 20}), grove.GroveError),
    (lambda: grove.read(TREES, cells={"years": 21}), ValueError),
])
def test_wrong_calls_raise(call, error):
    with pytest.raises(error):
        call()


def test_stands_run_from_several_python_threads_give_each_its_own_tables(from_files):
    trees = sample(TREES, grove.TREE_COLUMNS)
    repro = sample(REPRO, grove.REPRO_COLUMNS)
    # Stands of one tree fewer each: different tables, run side by side.
    stands = [(trees.iloc[i:].reset_index(drop=True), repro) for i in range(8)]
    with ThreadPoolExecutor(max_workers=4) as pool:
        side_by_side = list(pool.map(lambda s: grove.run_stand(*s), stands))
    for (t, r), tables in zip(stands, side_by_side):
        assert_same_cells(tables.result, grove.run_stand(t, r).result, "result")
    assert_same_cells(side_by_side[0].result, from_files.result, "result")


def test_missing_values_are_missing_in_pandas(from_files):
    stand = from_files.stand.iloc[0]
    assert stand.message is None
    assert from_files.summary.stocking_percent.isna().sum() > 0  # year 5 has stems only
    midpoints = from_files.result.class_midpoint
    assert midpoints.isna().sum() == (from_files.result.class_number ==
                                      from_files.result.groupby(
                                          ["year", "origin", "metric", "grouping"])
                                      .class_number.transform("max")).sum()


TREE_HEADER = ["TREE", "AGE", "SI", "PLOT", "ACRES", "SPCD", "DBH"]
REPRO_HEADER = ["LINE", "C2", "C3", "PLOT", "ACRES", "K", "L", "SPCD", "X", "Y"]


@pytest.mark.parametrize("tree_names,repro_names,order", [
    (grove.TREE_COLUMNS, grove.REPRO_COLUMNS, "reversed"),
    (TREE_HEADER, REPRO_HEADER, "shuffled"),
    ([n.lower() for n in TREE_HEADER], [n.upper() for n in grove.REPRO_COLUMNS], "shuffled"),
])
def test_named_columns_are_matched_in_any_order_and_letter_case(from_files, tree_names,
                                                                 repro_names, order):
    trees = sample(TREES, tree_names)
    repro = sample(REPRO, repro_names)
    tree_order, repro_order = {"reversed": ([6, 5, 4, 3, 2, 1, 0], [9, 8, 7, 6, 5, 4, 3, 2, 1, 0]),
                               "shuffled": ([2, 0, 6, 1, 5, 3, 4], [9, 2, 1, 7, 5, 6, 0, 3, 8, 4])}[order]
    trees, repro = trees.iloc[:, tree_order], repro.iloc[:, repro_order]
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # taken by name: nothing to say
        ours = grove.run_stand(trees, repro)
    assert_same_cells(ours.result, from_files.result, "result")


def test_a_misspelt_name_among_known_ones_is_named_with_the_names_expected():
    trees = sample(TREES, ["TREE", "AGE", "SIx", "PLOT", "ACRES", "SPCD", "DBH"])
    trees = trees[["SIx", "AGE", "TREE", "PLOT", "ACRES", "SPCD", "DBH"]]
    with pytest.raises(grove.GroveError) as raised:
        grove.run_stand(trees)
    message = str(raised.value)
    assert message.startswith('trees: no column site_index (or SI); the columns "SIx" are not known')
    assert "stand_age, site_index" in message


def test_tables_taken_by_position_are_said_once_per_table():
    stands = [{"stand": str(i), "trees": sample(TREES, [f"f{i}" for i in range(7)]),
               "repro": sample(REPRO, [f"f{i}" for i in range(10)])} for i in range(3)]
    with pytest.warns(UserWarning) as said:
        grove.run_stands(stands, jobs=1)
    assert [str(w.message) for w in said] == [
        "trees: no column has a known name, so the columns are taken by position as "
        + ", ".join(grove.TREE_COLUMNS),
        "repro: no column has a known name, so the columns are taken by position as "
        + ", ".join(grove.REPRO_COLUMNS)]


def test_a_stand_of_neither_inventory_is_an_error_row_and_the_others_run():
    trees = sample(TREES, grove.TREE_COLUMNS)
    tables = grove.run_stands([{"stand": "empty"}, {"stand": "good", "trees": trees}])
    stands = tables.stand.set_index("stand")
    assert stands.status.to_dict() == {"empty": "error", "good": "ok"}
    assert stands.message["empty"] == "stand empty: neither trees nor repro was given"
    assert set(tables.result.stand) == {"good"}
