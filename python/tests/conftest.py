"""Where the tests find the repository's examples and grove-batch, and the database reader the
equality tests compare with."""

import os
import sqlite3
import subprocess

import numpy as np
import pandas as pd
import pytest

SOURCE_DIR = os.environ.get("GROVE_SOURCE_DIR",
                            os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
EXAMPLES = os.path.join(SOURCE_DIR, "examples")
GROVE_BATCH = os.environ.get("GROVE_BATCH", os.path.join(SOURCE_DIR, "build", "bin", "grove-batch"))

# Each table's key, by which rows of two runs are put side by side.
KEYS = {
    "stand": ["stand"],
    "stand_attribute": ["stand", "name"],
    "result": ["stand", "year", "origin", "metric", "grouping", "row_number", "class_number"],
    "stand_summary": ["stand", "year", "origin"],
    "warning": ["stand", "kind", "code"],
    "estimate": ["evalid", "domain", "domain_value", "variable", "year", "origin"],
}


def batch(*arguments, cwd=None):
    """grove-batch with `arguments`; its exit status must be 0."""
    done = subprocess.run([GROVE_BATCH, *arguments], capture_output=True, text=True, cwd=cwd)
    assert done.returncode == 0, done.stderr
    return done


def database_tables(path):
    with sqlite3.connect(path) as db:
        return {row[0] for row in db.execute("SELECT name FROM sqlite_master")}


def database_table(path, name):
    with sqlite3.connect(path) as db:
        return pd.read_sql(f'SELECT * FROM "{name}"', db)


def first_difference(a, b):
    """The first row where two columns differ (to the last bit; two missing values are
    equal), or None."""
    a_missing = a.isna().to_numpy()
    b_missing = b.isna().to_numpy()
    if pd.api.types.is_float_dtype(a.dtype) or pd.api.types.is_float_dtype(b.dtype):
        # Whole numbers too: the database's integers with a NULL come as floats.
        a_bits = a.astype("float64").to_numpy(na_value=np.nan).view(np.int64)
        b_bits = b.astype("float64").to_numpy(na_value=np.nan).view(np.int64)
        same = (a_bits == b_bits) | (a_missing & b_missing)
    else:
        # Value by value: == of arrays that hold missing values (pd.NA) is no boolean.
        same = np.array([am or bm or bool(x == y) for x, y, am, bm in
                         zip(a.astype(object), b.astype(object), a_missing, b_missing)], dtype=bool)
    same &= a_missing == b_missing
    rows = np.flatnonzero(~same)
    return rows[0] if len(rows) else None


def assert_same_cells(ours, theirs, table, skip=()):
    """Every cell of `ours` equals the database table's, rows matched by the table's key."""
    columns = [c for c in theirs.columns if c not in skip]
    assert [c for c in ours.columns if c not in skip] == columns, table
    assert len(ours) == len(theirs), f"{table}: {len(ours)} rows vs {len(theirs)}"
    key = KEYS[table]
    # Categoricals sort by their categories' order; the database's texts by their letters.
    ours, theirs = ((frame.astype({c: object for c in frame.columns if frame[c].dtype == "category"})
                     .sort_values(key, kind="stable").reset_index(drop=True))
                    for frame in (ours, theirs))
    for column in columns:
        row = first_difference(ours[column], theirs[column])
        assert row is None, \
            f"{table}.{column} row {row}: {ours[column][row]!r} vs {theirs[column][row]!r}"


@pytest.fixture(scope="session")
def stands_database(tmp_path_factory):
    """grove-batch --stands on the example stand list."""
    path = str(tmp_path_factory.mktemp("batch") / "stands.sqlite")
    batch("--stands", os.path.join(EXAMPLES, "stands", "stands.csv"), "--database", path,
          "--quiet")
    return path


# The Rhode Island oak/hickory run of the README.
FIA_OPTIONS = {"forest_types": "501-520", "default_site_index": 60}
FIA_ARGUMENTS = ["--forest-types", "501-520", "--default-site-index", "60"]


@pytest.fixture(scope="session")
def fia_database(tmp_path_factory):
    path = str(tmp_path_factory.mktemp("batch") / "ri.sqlite")
    batch("--fia", os.path.join(EXAMPLES, "fia_ri"), "--database", path, *FIA_ARGUMENTS, "--quiet")
    return path


def read_fia_csv(name):
    """An FIA table as pandas reads the DataMart's CSV: keys kept as exact 64-bit integers."""
    frame = pd.read_csv(os.path.join(EXAMPLES, "fia_ri", "RI_" + name + ".csv"),
                        dtype={"CN": "Int64", "PLT_CN": "Int64"}, low_memory=False)
    return frame
